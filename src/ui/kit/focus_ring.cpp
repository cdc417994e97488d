// Painting the focus ring, and Tab order inside one card.
#include "ui/kit/focus_ring.hpp"

#include <QPainter>
#include <QPainterPath>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace tw {
namespace {

bool takes_tab(const QWidget* w) {
    // Being visible requires every ancestor to be shown too, so a card that is still hidden yields
    // no stops.
    return (w->focusPolicy() & Qt::TabFocus) != 0 && w->isVisible() && w->isEnabled() &&
           w->focusProxy() == nullptr;
}

// The focusable widgets inside `scope`, in the window's Tab order.
std::vector<QWidget*> chain_within(QWidget* scope) {
    std::vector<QWidget*> out;
    QWidget* w = scope;
    // The focus chain is a ring through the whole window, so the walk starts after `scope` and
    // ends on coming back to it; `scope` itself is never listed.
    do {
        w = w->nextInFocusChain();
        if (w != scope && scope->isAncestorOf(w) && takes_tab(w)) out.push_back(w);
    } while (w != scope && w != nullptr);
    return out;
}

}  // namespace

void FocusRing::paint(QPainter& painter, const QRectF& rect, double radius, double strength,
                      double width) {
    if (strength <= 0.0 || rect.width() < 4 * width || rect.height() < 4 * width) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setOpacity(painter.opacity() * std::min(1.0, strength));
    painter.setBrush(Qt::NoBrush);
    // A pen straddles its path, so moving the path in by half the width keeps the stroke inside
    // `rect`. The radius shrinks equally to keep the corners concentric.
    const double half = width / 2.0;
    const QRectF band = rect.adjusted(half, half, -half, -half);
    const double r = std::max(0.0, radius - half);
    painter.setPen(QPen(INK, width));
    painter.drawRoundedRect(band, r, r);
    // Places the second stroke directly against the inner side of the first: with a width of 4,
    // the band covers 0 to 4 and the edge starts at 4.
    const double inner = width + EDGE / 2.0;
    const QRectF edge = rect.adjusted(inner, inner, -inner, -inner);
    const double er = std::max(0.0, radius - inner);
    painter.setPen(QPen(EDGE_INK, EDGE));
    painter.drawRoundedRect(edge, er, er);
    painter.restore();
}

QWidget* FocusRing::first_within(QWidget* scope) {
    if (!scope) return nullptr;
    const std::vector<QWidget*> chain = chain_within(scope);
    return chain.empty() ? nullptr : chain.front();
}

bool FocusRing::move_within(QWidget* scope, bool next) {
    if (!scope) return false;
    const std::vector<QWidget*> chain = chain_within(scope);
    if (chain.empty()) return false;
    const QWidget* current = scope->window()->focusWidget();
    const auto here = std::find(chain.begin(), chain.end(), current);
    const auto count = static_cast<std::ptrdiff_t>(chain.size());
    // With the focus outside the chain, the start lies just before the first entry or just past
    // the last, so a step forward lands on the first and a step back on the last.
    std::ptrdiff_t at = here == chain.end() ? (next ? -1 : count) : here - chain.begin();
    // Adding count before the second remainder is needed because % keeps a negative sign: stepping
    // back from 0 of 3 gives -1, then 2, the last entry.
    at = ((next ? at + 1 : at - 1) % count + count) % count;
    chain[static_cast<size_t>(at)]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

}  // namespace tw
