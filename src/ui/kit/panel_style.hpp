// PanelStyle, the rounded look every kit panel and button is drawn with, its painter, and
// Panel, a widget that paints a style and lays its content out inside the style's margins.
#pragma once

#include <QColor>
#include <QMargins>
#include <QPainterPath>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QWidget>
#include <initializer_list>

class QPainter;
class QHBoxLayout;
class QVBoxLayout;

namespace tw {

struct BorderSide {
    QColor color = Qt::transparent;
    int width = 0;
    bool operator==(const BorderSide&) const = default;
};

// A plain value: copying it and changing the copy never affects another widget.
struct PanelStyle {
    QColor fill = Qt::transparent;
    int radius_top_left = 0;
    int radius_top_right = 0;
    int radius_bottom_right = 0;
    int radius_bottom_left = 0;
    // The inner space between the panel's edge and its content.
    int margin_left = 0;
    int margin_right = 0;
    int margin_top = 0;
    int margin_bottom = 0;
    QColor shadow_color = Qt::transparent;
    int shadow_size = 0;
    QPointF shadow_offset;
    // Borders lie inside the panel's rectangle.
    BorderSide border_left;
    BorderSide border_top;
    BorderSide border_right;
    BorderSide border_bottom;

    void set_radius_all(int radius);
    void set_margins_all(int margin);
    void set_border_all(const QColor& color, int width);
    QMargins content_margins() const;  // Qt's order: left, top, right, bottom
    void set_content_margins(const QMargins& m);
    bool has_shadow() const { return shadow_size > 0 && shadow_color.alpha() > 0; }
    bool has_border() const;
    // How far the shadow reaches past each edge of the panel.
    QMargins shadow_extent() const;

    bool operator==(const PanelStyle&) const = default;
};

// A rounded rectangle with its own radius per corner; radii too large for the rectangle
// shrink together, so 999 gives a capsule or a circle.
QPainterPath rounded_path(const QRectF& rect, double top_left, double top_right,
                          double bottom_right, double bottom_left);
QPainterPath rounded_path(const QRectF& rect, const PanelStyle& style);

// The drop shadow of a panel occupying `rect`; it spreads outside `rect`.
// The margins a row needs around panels of these styles to hold their shadows, which the
// row would otherwise cut off: on each side, the largest of their shadows' reach.
QMargins shadow_room(std::initializer_list<PanelStyle> styles);

void paint_panel_shadow(QPainter& painter, const QRectF& rect, const PanelStyle& style);
// The fill and the borders, inside `rect`.
void paint_panel_body(QPainter& painter, const QRectF& rect, const PanelStyle& style);
// Shadow, then fill and borders: for drawing a style inside a widget of one's own.
void paint_panel(QPainter& painter, const QRectF& rect, const PanelStyle& style);

// Widgets are clipped to their own rectangle, so a panel's shadow is painted by this sibling
// that sits just beneath its owner in the owner's parent and follows the owner's geometry,
// visibility and stacking. It takes no input and goes away with its owner.
class PanelShadow : public QWidget {
    Q_OBJECT

  public:
    explicit PanelShadow(QWidget* owner);

    void set_style(const PanelStyle& style);
    // The owner's paint scale about its centre (pressed buttons shrink).
    void set_scale(double scale);
    QWidget* owner() const { return _owner; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void _follow();

    QPointer<QWidget> _owner;
    PanelStyle _style;
    double _scale = 1.0;
};

// A widget painted with a PanelStyle. Its contents margins follow the style's margins, so a
// layout made with column() or row() places the content inside them. A layout installed by
// hand should have zero margins of its own.
class Panel : public QWidget {
    Q_OBJECT

  public:
    explicit Panel(const PanelStyle& style = {}, QWidget* parent = nullptr);

    const PanelStyle& panel_style() const { return _style; }
    void set_panel_style(const PanelStyle& style);

    // The panel's layout (made on first call, margin-free, with `gap` between items).
    QVBoxLayout* column(int gap = 0);
    QHBoxLayout* row(int gap = 0);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    PanelStyle _style;
    PanelShadow* _shadow = nullptr;
};

}  // namespace tw
