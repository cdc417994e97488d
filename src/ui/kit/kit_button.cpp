// The kit button: painting, touch as a mouse, and the press feedback.
#include "ui/kit/kit_button.hpp"

#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTouchEvent>
#include <QVariantAnimation>

#include "services/audio_manager.hpp"
#include "services/game_state.hpp"
#include "ui/kit/focus_ring.hpp"

#include "ui/kit/theme.hpp"

namespace tw {

KitButton::KitButton(const QString& text, QWidget* parent) : QAbstractButton(parent) {
    setText(text);
    // Tab reaches every button; a press by finger or mouse leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_AcceptTouchEvents);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    _shadow = new PanelShadow(this);
}

void KitButton::set_looks(const ButtonLooks& looks) {
    _looks = looks;
    // Every look of a button shares one shadow.
    _shadow->set_style(looks.normal);
    updateGeometry();
    update();
}

const PanelStyle& KitButton::current_look() const {
    if (!isEnabled()) return _looks.disabled ? *_looks.disabled : _looks.normal;
    if (isDown()) return _looks.pressed;
    if (underMouse()) return _looks.hover;
    return _looks.normal;
}

QColor KitButton::current_text_color() const {
    if (!isEnabled() && _looks.text_disabled.isValid()) return _looks.text_disabled;
    return _looks.text;
}

void KitButton::set_press_feedback(const UiContext& ui) {
    _feedback.emplace(ui);
}

QSize KitButton::sizeHint() const {
    const PanelStyle& s = _looks.normal;
    const QFontMetrics metrics(font());
    const QSize content(metrics.horizontalAdvance(text()) + s.margin_left + s.margin_right,
                        metrics.height() + s.margin_top + s.margin_bottom);
    return content.expandedTo(minimumSize());
}

QSize KitButton::minimumSizeHint() const {
    return sizeHint();
}

bool KitButton::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd: {
            // A finger works the button as the left mouse button would.
            auto* touch = static_cast<QTouchEvent*>(event);
            event->accept();
            if (touch->points().isEmpty()) return true;
            const QEventPoint& point = touch->points().first();
            const QEvent::Type type = event->type() == QEvent::TouchBegin ? QEvent::MouseButtonPress
                                      : event->type() == QEvent::TouchEnd
                                          ? QEvent::MouseButtonRelease
                                          : QEvent::MouseMove;
            const Qt::MouseButton button =
                type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
            const Qt::MouseButtons held =
                type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
            QMouseEvent mouse(type, point.position(), point.scenePosition(), point.globalPosition(),
                              button, held, touch->modifiers(), touch->pointingDevice());
            // The handlers may delete this button; nothing of it is touched afterwards.
            if (type == QEvent::MouseButtonPress) {
                mousePressEvent(&mouse);
            } else if (type == QEvent::MouseButtonRelease) {
                mouseReleaseEvent(&mouse);
            } else {
                mouseMoveEvent(&mouse);
            }
            return true;
        }
        case QEvent::TouchCancel:
            event->accept();
            _came_up();
            setDown(false);
            return true;
        default:
            return QAbstractButton::event(event);
    }
}

void KitButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && hitButton(event->position().toPoint())) _went_down();
    QAbstractButton::mousePressEvent(event);
}

void KitButton::mouseReleaseEvent(QMouseEvent* event) {
    // Before the base class, whose click may remove the button.
    const bool answered = event->button() == Qt::LeftButton && _held;
    if (event->button() == Qt::LeftButton) _came_up();
    if (!answered) {
        QAbstractButton::mouseReleaseEvent(event);
        return;
    }
    // The press was heard and felt as it went down: the click's action adds no second click
    // or buzz. The scope holds only the service, which outlives a button the click removes.
    AudioManager::PressedAction pressed(_feedback->audio);
    QAbstractButton::mouseReleaseEvent(event);
}

void KitButton::enterEvent(QEnterEvent* event) {
    update();
    QAbstractButton::enterEvent(event);
}

void KitButton::leaveEvent(QEvent* event) {
    update();
    QAbstractButton::leaveEvent(event);
}

void KitButton::hideEvent(QHideEvent* event) {
    _held = false;
    if (_tween) _tween->stop();
    _set_scale(1.0);
    QAbstractButton::hideEvent(event);
}

// Enter and Return press the button as Space does; the button's own handling of Space
// (down on press, click on release) stays, with the press feedback added.
void KitButton::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if ((enter || key == Qt::Key_Space) && event->modifiers() == Qt::NoModifier) {
        event->accept();
        if (event->isAutoRepeat() || !isEnabled()) return;
        if (key == Qt::Key_Space) {
            _went_down();
            QAbstractButton::keyPressEvent(event);
            return;
        }
        _went_down();
        _came_up();
        click();  // may remove the button; nothing of it is touched afterwards
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void KitButton::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) _came_up();
    QAbstractButton::keyReleaseEvent(event);
}

void KitButton::focusInEvent(QFocusEvent* event) {
    QAbstractButton::focusInEvent(event);
    if (_reduced_motion()) {
        _set_ring(1.0);
        return;
    }
    if (!_ring_tween) {
        _ring_tween = new QVariantAnimation(this);
        connect(_ring_tween, &QVariantAnimation::valueChanged, this,
                [this](const QVariant& value) { _set_ring(value.toDouble()); });
    }
    _ring_tween->stop();
    _ring_tween->setStartValue(_ring);
    _ring_tween->setEndValue(1.0);
    _ring_tween->setDuration(FocusRing::GROW_MS);
    _ring_tween->start();
}

void KitButton::focusOutEvent(QFocusEvent* event) {
    if (_ring_tween) _ring_tween->stop();
    _set_ring(0.0);
    QAbstractButton::focusOutEvent(event);
}

bool KitButton::_reduced_motion() const {
    return !_feedback || _feedback->game.settings().reduced_motion;
}

void KitButton::_set_ring(double ring) {
    if (ring == _ring) return;
    _ring = ring;
    update();
}

void KitButton::_went_down() {
    if (!_feedback) return;
    _held = true;
    // Given now, before the press is confirmed; the action waits for the click.
    _feedback->audio.play_button();
    _feedback->audio.haptic_for("button");
    if (!_feedback->game.settings().reduced_motion) _tween_scale(PRESSED_SCALE, SHRINK_MS);
}

void KitButton::_came_up() {
    if (!_held) return;
    _held = false;
    if (!_feedback->game.settings().reduced_motion) {
        _tween_scale(1.0, GROW_MS);
    } else if (_scale != 1.0) {
        // Motion was reduced mid-press: no tween, but no button left shrunk either.
        if (_tween) _tween->stop();
        _set_scale(1.0);
    }
}

void KitButton::_tween_scale(double to, int ms) {
    if (!_tween) {
        _tween = new QVariantAnimation(this);
        connect(_tween, &QVariantAnimation::valueChanged, this,
                [this](const QVariant& value) { _set_scale(value.toDouble()); });
    }
    _tween->stop();
    _tween->setStartValue(_scale);
    _tween->setEndValue(to);
    _tween->setDuration(ms);
    _tween->start();
}

void KitButton::_set_scale(double scale) {
    if (scale == _scale) return;
    _scale = scale;
    _shadow->set_scale(scale);
    update();
}

void KitButton::paintEvent(QPaintEvent*) {
    const ThemeMode mode = Theme::mode_at(this);
    const PanelStyle look = Theme::shown(mode, current_look());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    if (_scale != 1.0) {
        const QPointF centre = QRectF(rect()).center();
        painter.translate(centre);
        painter.scale(_scale, _scale);
        painter.translate(-centre);
    }
    paint_panel_body(painter, QRectF(rect()), look);
    const QRectF content = QRectF(rect()).marginsRemoved(QMarginsF(look.content_margins()));
    painter.setFont(font());
    painter.setPen(Theme::ink(mode, current_text_color()));
    painter.drawText(content, Qt::AlignCenter | Qt::TextSingleLine, text());
    // A flat button (no fill) gets a ring of its own shape; a pill follows its corners.
    const int radius = look.fill.alpha() > 0 ? look.radius_top_left : 12;
    FocusRing::paint(painter, QRectF(rect()), radius, _ring);
}

void set_pill_margins(KitButton* button, int horizontal, int vertical) {
    ButtonLooks looks = button->looks();
    const QMargins margins(horizontal, vertical, horizontal, vertical);
    for (PanelStyle* style : {&looks.normal, &looks.hover, &looks.pressed})
        style->set_content_margins(margins);
    if (looks.disabled) looks.disabled->set_content_margins(margins);
    button->set_looks(looks);
}

}  // namespace tw
