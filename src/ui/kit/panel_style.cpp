// Painting of panel styles: the per-corner rounded shape, the soft drop shadow, the fill and
// the per-side borders; the shadow sibling; and the Panel container.
#include "ui/kit/panel_style.hpp"

#include <QBoxLayout>
#include <QEvent>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <array>
#include <cmath>

#include "ui/kit/theme.hpp"

namespace tw {

// Computes and paints the look described by a PanelStyle. rounded_path builds the outlines, from
// which paint_panel_shadow and paint_panel_body draw the two layers, the shadow first. Panel
// paints just its body and leaves the shadow to a PanelShadow, a separate widget that watches its
// owner's events and realigns itself in _follow. A new style enters through
// Panel::set_panel_style, which keeps the margins, the shadow and the painting in step. Both
// widgets keep the style as it was set and ask Theme::shown for the one to draw at each paint.
void PanelStyle::set_radius_all(int radius) {
    radius_top_left = radius_top_right = radius_bottom_right = radius_bottom_left = radius;
}

void PanelStyle::set_margins_all(int margin) {
    margin_left = margin_right = margin_top = margin_bottom = margin;
}

void PanelStyle::set_border_all(const QColor& color, int width) {
    border_left = border_top = border_right = border_bottom = BorderSide{color, width};
}

QMargins PanelStyle::content_margins() const {
    return {margin_left, margin_top, margin_right, margin_bottom};
}

void PanelStyle::set_content_margins(const QMargins& m) {
    margin_left = m.left();
    margin_top = m.top();
    margin_right = m.right();
    margin_bottom = m.bottom();
}

bool PanelStyle::has_border() const {
    return border_left.width > 0 || border_top.width > 0 || border_right.width > 0 ||
           border_bottom.width > 0;
}

QMargins PanelStyle::shadow_extent() const {
    if (!has_shadow()) return {};
    const double dx = shadow_offset.x();
    const double dy = shadow_offset.y();
    // The offset lengthens the reach on the side it points to and shortens it on the opposite one:
    // size 10 with offset (0, 4) gives left 10, top 6, right 10, bottom 14. An offset larger than
    // the size would turn a side negative, so it stops at 0; fractions round up so that no part of
    // the edge is cut.
    auto reach = [this](double toward) {
        return std::max(0, static_cast<int>(std::ceil(shadow_size + toward)));
    };
    return {reach(-dx), reach(-dy), reach(dx), reach(dy)};
}

QPainterPath rounded_path(const QRectF& rect, double top_left, double top_right,
                          double bottom_right, double bottom_left) {
    const double w = rect.width();
    const double h = rect.height();
    double tl = std::max(0.0, top_left);
    double tr = std::max(0.0, top_right);
    double br = std::max(0.0, bottom_right);
    double bl = std::max(0.0, bottom_left);
    // Radii that do not fit shrink together, keeping their proportions.
    double scale = 1.0;
    // Two corners sharing a side may not need more than its length. In a 100 by 40 rectangle with
    // four radii of 30, the height allows 40 of 60, so the scale is 2/3 and each radius becomes
    // 20. The scale starts at 1, so radii never grow.
    auto fit = [&scale](double a, double b, double side) {
        if (a + b > side && a + b > 0) scale = std::min(scale, side / (a + b));
    };
    fit(tl, tr, w);
    fit(bl, br, w);
    fit(tl, bl, h);
    fit(tr, br, h);
    tl *= scale;
    tr *= scale;
    br *= scale;
    bl *= scale;

    const double x = rect.x();
    const double y = rect.y();
    QPainterPath path;
    // Runs clockwise from the end of the top-left corner. arcTo takes the box of the whole circle,
    // twice the radius across, and counts angles counter-clockwise from three o'clock, hence the
    // sweeps of -90.
    path.moveTo(x + tl, y);
    path.lineTo(x + w - tr, y);
    path.arcTo(QRectF(x + w - 2 * tr, y, 2 * tr, 2 * tr), 90, -90);
    path.lineTo(x + w, y + h - br);
    path.arcTo(QRectF(x + w - 2 * br, y + h - 2 * br, 2 * br, 2 * br), 0, -90);
    path.lineTo(x + bl, y + h);
    path.arcTo(QRectF(x, y + h - 2 * bl, 2 * bl, 2 * bl), 270, -90);
    path.lineTo(x, y + tl);
    path.arcTo(QRectF(x, y, 2 * tl, 2 * tl), 180, -90);
    path.closeSubpath();
    return path;
}

QPainterPath rounded_path(const QRectF& rect, const PanelStyle& s) {
    return rounded_path(rect, s.radius_top_left, s.radius_top_right, s.radius_bottom_right,
                        s.radius_bottom_left);
}

QMargins shadow_room(std::initializer_list<PanelStyle> styles) {
    QMargins room;
    for (const PanelStyle& style : styles) {
        const QMargins reach = style.shadow_extent();
        // Each side is compared on its own, so the result may mix styles: reaches of 10, 6, 10, 14
        // and of 12 all round give 12, 12, 12, 14. An empty list gives zero margins.
        room = QMargins(std::max(room.left(), reach.left()), std::max(room.top(), reach.top()),
                        std::max(room.right(), reach.right()),
                        std::max(room.bottom(), reach.bottom()));
    }
    return room;
}

void paint_panel_shadow(QPainter& painter, const QRectF& rect, const PanelStyle& s) {
    if (!s.has_shadow() || rect.isEmpty()) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF base = rect.translated(s.shadow_offset);
    // The shifted shape is filled whole, also where the panel will lie, so a translucent panel
    // painted over it lets the shadow colour through.
    painter.fillPath(rounded_path(base, s), s.shadow_color);
    // The soft edge: rings fading outwards, each one pixel wide.
    painter.setBrush(Qt::NoBrush);
    const double alpha = s.shadow_color.alphaF();
    for (int i = 0; i < s.shadow_size; ++i) {
        // Half a pixel puts the middle of the pen between two pixel steps, so ring i covers the
        // distance from i to i + 1 and neighbouring rings meet without overlapping.
        const double grow = i + 0.5;
        const double t = grow / s.shadow_size;
        QColor ring = s.shadow_color;
        // The fade is quadratic: with size 4, t runs 0.125, 0.375, 0.625, 0.875 and the rings keep
        // about 77, 39, 14 and 2 percent of the shadow's alpha.
        ring.setAlphaF(static_cast<float>(alpha * (1.0 - t) * (1.0 - t)));
        painter.setPen(QPen(ring, 1.0));
        // The radii grow with the rectangle to keep the rings concentric; even a square corner
        // gets a rounded shadow edge.
        painter.drawPath(rounded_path(base.adjusted(-grow, -grow, grow, grow),
                                      s.radius_top_left + grow, s.radius_top_right + grow,
                                      s.radius_bottom_right + grow, s.radius_bottom_left + grow));
    }
    painter.restore();
}

void paint_panel_body(QPainter& painter, const QRectF& rect, const PanelStyle& s) {
    if (rect.isEmpty()) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath outer = rounded_path(rect, s);
    if (!s.has_border()) {
        painter.fillPath(outer, s.fill);
        painter.restore();
        return;
    }
    const int wl = s.border_left.width;
    const int wt = s.border_top.width;
    const int wr = s.border_right.width;
    const int wb = s.border_bottom.width;
    const QRectF inner_rect = rect.adjusted(wl, wt, -wr, -wb);
    QPainterPath inner;
    if (inner_rect.width() > 0 && inner_rect.height() > 0) {
        // The inner corner loses the thicker of its two borders: radius 12 with a left border of 2
        // and a top border of 4 leaves 8. When the borders use up the whole rectangle, this is
        // skipped, no fill is painted and the ring becomes the full outer shape.
        inner = rounded_path(inner_rect, std::max(0, s.radius_top_left - std::max(wl, wt)),
                             std::max(0, s.radius_top_right - std::max(wr, wt)),
                             std::max(0, s.radius_bottom_right - std::max(wr, wb)),
                             std::max(0, s.radius_bottom_left - std::max(wl, wb)));
        painter.fillPath(inner, s.fill);
    }
    // The ring between the two shapes carries the borders, so a translucent fill never shows
    // a border colour beneath it.
    const QPainterPath ring = inner.isEmpty() ? outer : outer.subtracted(inner);
    const std::array<const BorderSide*, 4> sides = {&s.border_left, &s.border_top, &s.border_right,
                                                    &s.border_bottom};
    const BorderSide* first = nullptr;
    bool one_colour = true;
    for (const BorderSide* side : sides) {
        // Sides without width do not count, so their unused colour cannot force the slower path by
        // wedges. At least one side has width, as has_border was true above, so `first` is set
        // after the loop.
        if (side->width <= 0) continue;
        if (!first) first = side;
        if (side->color != first->color) one_colour = false;
    }
    if (one_colour) {
        painter.fillPath(ring, first->color);
    } else {
        // Each side owns the wedge between the outer and inner corners next to it.
        const QPointF o_tl = rect.topLeft(), o_tr = rect.topRight();
        const QPointF o_br = rect.bottomRight(), o_bl = rect.bottomLeft();
        const QPointF i_tl = inner_rect.topLeft(), i_tr = inner_rect.topRight();
        const QPointF i_br = inner_rect.bottomRight(), i_bl = inner_rect.bottomLeft();
        // The order must match `sides`: left, top, right, bottom.
        const std::array<QPolygonF, 4> wedges = {
            QPolygonF({o_tl, i_tl, i_bl, o_bl}), QPolygonF({o_tl, o_tr, i_tr, i_tl}),
            QPolygonF({o_tr, o_br, i_br, i_tr}), QPolygonF({o_bl, i_bl, i_br, o_br})};
        for (size_t i = 0; i < sides.size(); ++i) {
            if (sides[i]->width <= 0) continue;
            QPainterPath wedge;
            wedge.addPolygon(wedges[i]);
            wedge.closeSubpath();
            // The wedges have straight edges; intersecting them with the ring gives the borders
            // their rounded corners.
            painter.fillPath(ring.intersected(wedge), sides[i]->color);
        }
    }
    painter.restore();
}

void paint_panel(QPainter& painter, const QRectF& rect, const PanelStyle& style) {
    paint_panel_shadow(painter, rect, style);
    paint_panel_body(painter, rect, style);
}

// --- PanelShadow ---------------------------------------------------------------------------

PanelShadow::PanelShadow(QWidget* owner)
    : QWidget(owner && owner->parentWidget() ? owner->parentWidget() : owner), _owner(owner) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // An explicit hide keeps the shadow from appearing along with its parent before _follow has
    // placed it.
    hide();
    if (owner) {
        owner->installEventFilter(this);
        // The shadow is usually the child of the owner's parent, so the owner's end would not
        // delete it by itself.
        connect(owner, &QObject::destroyed, this, [this] {
            hide();
            deleteLater();
        });
    }
}

void PanelShadow::set_style(const PanelStyle& style) {
    if (style == _style) return;
    _style = style;
    // The reach may have changed, and with it the geometry and whether there is a shadow to show.
    _follow();
    update();
}

void PanelShadow::set_scale(double scale) {
    if (scale == _scale) return;
    _scale = scale;
    // A repaint is enough: the geometry stays that of scale 1, which has room for a smaller
    // shadow.
    update();
}

bool PanelShadow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _owner) {
        switch (event->type()) {
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Show:
            case QEvent::Hide:
            case QEvent::ParentChange:
            case QEvent::ZOrderChange:
                _follow();
                break;
            default:
                break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void PanelShadow::_follow() {
    if (!_owner) return;
    QWidget* parent = _owner->parentWidget();
    // Until the owner has a parent the shadow waits, hidden, inside the owner.
    QWidget* home = parent ? parent : _owner.data();
    // setParent also hides the widget, so the show at the end is needed after each move to a new
    // parent.
    if (parentWidget() != home) setParent(home);
    // isHidden asks about the owner's own state; a parent that is not visible does not count.
    if (!parent || !_style.has_shadow() || _owner->isHidden()) {
        if (!isHidden()) hide();
        return;
    }
    // An owner at (50, 50) of 100 by 40 with reaches 10, 6, 10, 14 gives (40, 44) and 120 by 60.
    const QRect area = _owner->geometry().marginsAdded(_style.shadow_extent());
    if (geometry() != area) setGeometry(area);
    const QObjectList& siblings = parent->children();
    // The children's order is the stacking order, so the shadow belongs directly before its owner.
    if (siblings.indexOf(this) != siblings.indexOf(_owner.data()) - 1) stackUnder(_owner);
    if (isHidden()) show();
}

void PanelShadow::paintEvent(QPaintEvent*) {
    if (!_owner) return;
    const QMargins extent = _style.shadow_extent();
    // The owner's rectangle in the shadow's own coordinates, set in by the left and top reach.
    QRectF body(extent.left(), extent.top(), _owner->width(), _owner->height());
    QPainter painter(this);
    if (_scale != 1.0) {
        const QPointF centre = body.center();
        painter.translate(centre);
        painter.scale(_scale, _scale);
        painter.translate(-centre);
    }
    paint_panel_shadow(painter, body, Theme::shown(Theme::mode_at(this), _style));
}

// --- Panel ---------------------------------------------------------------------------------

Panel::Panel(const PanelStyle& style, QWidget* parent) : QWidget(parent) {
    // Must come before set_panel_style, which hands the style on to the shadow.
    _shadow = new PanelShadow(this);
    set_panel_style(style);
}

void Panel::set_panel_style(const PanelStyle& style) {
    _style = style;
    setContentsMargins(style.content_margins());
    _shadow->set_style(style);
    update();
}

QVBoxLayout* Panel::column(int gap) {
    // A later call gets the same layout, and its `gap` is ignored.
    if (auto* existing = qobject_cast<QVBoxLayout*>(layout())) return existing;
    auto* box = new QVBoxLayout(this);
    // The panel's contents margins already inset the layout; margins here would add to them.
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(gap);
    return box;
}

QHBoxLayout* Panel::row(int gap) {
    if (auto* existing = qobject_cast<QHBoxLayout*>(layout())) return existing;
    auto* box = new QHBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(gap);
    return box;
}

void Panel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paint_panel_body(painter, QRectF(rect()), Theme::shown(Theme::mode_at(this), _style));
}

}  // namespace tw
