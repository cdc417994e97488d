// KitButton: the kit's painted button and its looks.
#pragma once

#include <QAbstractButton>
#include <QColor>
#include <optional>

#include "ui/kit/panel_style.hpp"
#include "ui/kit/ui_context.hpp"

class QVariantAnimation;

namespace tw {

// The looks of a painted button. A missing disabled look means the normal one.
struct ButtonLooks {
    PanelStyle normal;
    PanelStyle hover;
    PanelStyle pressed;
    std::optional<PanelStyle> disabled;
    QColor text;
    QColor text_disabled;
};

// The kit's button: a custom-painted QAbstractButton that answers touch as well as the mouse.
// Tab reaches it (a click does not move the focus), it draws the focus ring while it has the
// focus, and Enter, Return or Space presses it. With press feedback set it plays the button
// sound and haptic when it goes down (the action its click runs adds no second click or buzz)
// and, unless motion is reduced, shrinks to 0.97 about its centre; its ring then fades in
// instead of appearing at once.
class KitButton : public QAbstractButton {
    Q_OBJECT

  public:
    static constexpr double PRESSED_SCALE = 0.97;
    static constexpr int SHRINK_MS = 60;
    static constexpr int GROW_MS = 80;

    explicit KitButton(const QString& text = {}, QWidget* parent = nullptr);

    void set_looks(const ButtonLooks& looks);
    const ButtonLooks& looks() const { return _looks; }
    // The look painted now: disabled, pressed, hover or normal.
    const PanelStyle& current_look() const;
    QColor current_text_color() const;

    void set_press_feedback(const UiContext& ui);
    bool has_press_feedback() const { return _feedback.has_value(); }
    double paint_scale() const { return _scale; }
    // How much of the focus ring is drawn now, 0..1.
    double focus_ring() const { return _ring; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    void _went_down();
    void _came_up();
    void _tween_scale(double to, int ms);
    void _set_scale(double scale);
    void _set_ring(double ring);
    bool _reduced_motion() const;

    ButtonLooks _looks;
    std::optional<UiContext> _feedback;
    PanelShadow* _shadow = nullptr;
    QVariantAnimation* _tween = nullptr;
    QVariantAnimation* _ring_tween = nullptr;
    double _scale = 1.0;
    double _ring = 0.0;
    bool _held = false;  // went down with feedback and has not come up
};

// Sets the inner margins of every look of `button` (its text's room inside the pill).
void set_pill_margins(KitButton* button, int horizontal, int vertical);

}  // namespace tw
