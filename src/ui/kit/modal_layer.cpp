// The modal dim layer: it takes every touch, and a press outside the card closes it.
#include "ui/kit/modal_layer.hpp"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTouchEvent>

#include "ui/kit/app_theme.hpp"
#include "ui/kit/focus_ring.hpp"
#include "ui/kit/parent_anchor.hpp"
#include "ui/kit/ui_factory.hpp"

namespace tw {

ModalLayer::ModalLayer(QWidget* parent, QSize panel_size) : QWidget(parent) {
    setAttribute(Qt::WA_AcceptTouchEvents);
    _panel = new Panel(AppTheme::card_style(), this);
    _panel->setFixedSize(panel_size);
    fill_parent(this);
    // A parent that is not on screen yet delivers no resize event until it is.
    _centre_panel();
}

void ModalLayer::_centre_panel() {
    _panel->move((width() - _panel->width()) / 2, (height() - _panel->height()) / 2);
}

void ModalLayer::take_focus(QWidget* first) {
    QWidget* before = window()->focusWidget();
    if (before && !isAncestorOf(before)) _focus_before = before;
    if (!first) first = FocusRing::first_within(_panel);
    if (!first) return;
    // Added to the panel on show, it would be shown by a queued call; the focus needs it now.
    if (!first->testAttribute(Qt::WA_WState_ExplicitShowHide)) first->show();
    first->setFocus(Qt::OtherFocusReason);
}

void ModalLayer::close_modal() {
    if (_closing) return;
    _closing = true;
    const bool had_focus = isAncestorOf(window()->focusWidget());
    hide();
    if (had_focus) {
        if (_focus_before && _focus_before->isVisible()) {
            _focus_before->setFocus(Qt::OtherFocusReason);
        } else if (parentWidget()) {
            parentWidget()->setFocus(Qt::OtherFocusReason);
        }
    }
    Q_EMIT closed();
    deleteLater();
}

bool ModalLayer::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            event->accept();
            _press_at(static_cast<QMouseEvent*>(event)->position());
            return true;
        case QEvent::TouchBegin: {
            event->accept();
            const auto& points = static_cast<QTouchEvent*>(event)->points();
            if (!points.isEmpty()) _press_at(points.first().position());
            return true;
        }
        // Nothing behind the layer may be touched, scrolled or hovered.
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
        case QEvent::Wheel:
            event->accept();
            return true;
        default:
            return QWidget::event(event);
    }
}

bool ModalLayer::focusNextPrevChild(bool next) {
    FocusRing::move_within(this, next);
    return true;
}

void ModalLayer::keyPressEvent(QKeyEvent* event) {
    event->accept();  // nothing beneath the dialog hears the keyboard
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) close_modal();
}

void ModalLayer::_press_at(const QPointF& pos) {
    if (!_panel->geometry().contains(pos.toPoint())) close_modal();
}

void ModalLayer::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), UiFactory::DIM);
}

void ModalLayer::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    _centre_panel();
}

}  // namespace tw
