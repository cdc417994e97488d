// The widget factory and the kit widgets it builds: wrapping labels, pictures, painted
// buttons with their press feedback, margins, the bottom navigation, setting rows and modals.
#include "ui/kit/ui_factory.hpp"

#include <QBoxLayout>
#include <QEnterEvent>
#include <QFrame>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QTextLayout>
#include <QTouchEvent>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>

#include "platform/platform_info.hpp"
#include "services/audio_manager.hpp"
#include "services/brand.hpp"
#include "services/game_state.hpp"
#include "ui/kit/app_theme.hpp"
#include "ui/kit/smooth_picture.hpp"
#include "ui/kit/theme_colors.hpp"

namespace tw {
namespace {

// Keeps a child where `place` puts it for its parent's size, as the parent resizes. Owned
// by the child, so it goes away with it.
class ParentAnchor : public QObject {
  public:
    ParentAnchor(QWidget* child, std::function<QRect(QSize)> place)
        : QObject(child), _child(child), _place(std::move(place)) {
        if (QWidget* parent = child->parentWidget()) {
            parent->installEventFilter(this);
            child->setGeometry(_place(parent->size()));
        }
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize && _child && watched == _child->parentWidget()) {
            _child->setGeometry(_place(_child->parentWidget()->size()));
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    QPointer<QWidget> _child;
    std::function<QRect(QSize)> _place;
};

// A full-screen fill that takes no input.
QWidget* plain_fill(QWidget* parent, const QColor& colour) {
    auto* fill = new QWidget(parent);
    fill->setAttribute(Qt::WA_TransparentForMouseEvents);
    fill->setAutoFillBackground(true);
    QPalette palette = fill->palette();
    palette.setColor(QPalette::Window, colour);
    fill->setPalette(palette);
    return fill;
}

KitLabel* wrapping_label(const UiContext& ui, const QString& text, int size) {
    auto* label = new KitLabel(text);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    AppTheme::apply_label(ui, label, size, ThemeColors::COCOA_SOFT);
    return label;
}

void style_toggle(KitButton* toggle, bool on) {
    PanelStyle look = AppTheme::pill_style(on ? ThemeColors::ORANGE : UiFactory::TOGGLE_OFF, 18);
    look.set_content_margins(QMargins(12, 6, 12, 6));
    const QColor text = on ? ThemeColors::WHITE : ThemeColors::COCOA;
    toggle->set_looks({look, look, look, std::nullopt, text, text});
    toggle->setText(on ? QStringLiteral("On") : QStringLiteral("Off"));
}

}  // namespace

// --- KitLabel ------------------------------------------------------------------------------

KitLabel::KitLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setTextFormat(Qt::PlainText);
}

double KitLabel::_text_height(double width) const {
    // QTextLayout breaks lines only at Unicode line separators, not at "\n".
    QString shown = text();
    shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(shown, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    double height = 0.0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max(1.0, width));
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    return std::max(height, static_cast<double>(fontMetrics().height()));
}

bool KitLabel::hasHeightForWidth() const {
    return wordWrap();
}

int KitLabel::heightForWidth(int width) const {
    if (!wordWrap()) return QLabel::heightForWidth(width);
    const QMargins m = contentsMargins();
    const double inner = width - m.left() - m.right();
    return static_cast<int>(std::ceil(_text_height(inner))) + m.top() + m.bottom();
}

QSize KitLabel::sizeHint() const {
    if (!wordWrap()) return QLabel::sizeHint();
    const QMargins m = contentsMargins();
    int natural = 0;
    for (const QString& line : text().split(QLatin1Char('\n'))) {
        natural = std::max(natural, fontMetrics().horizontalAdvance(line));
    }
    const int width = natural + 1 + m.left() + m.right();
    return {width, heightForWidth(width)};
}

QSize KitLabel::minimumSizeHint() const {
    if (!wordWrap()) return QLabel::minimumSizeHint();
    // Any width will do: words that do not fit are broken.
    const QMargins m = contentsMargins();
    return {fontMetrics().averageCharWidth() + m.left() + m.right(),
            fontMetrics().height() + m.top() + m.bottom()};
}

void KitLabel::paintEvent(QPaintEvent* event) {
    if (!wordWrap()) {
        QLabel::paintEvent(event);
        return;
    }
    const QRectF area = contentsRect();
    // QTextLayout breaks lines only at Unicode line separators, not at "\n".
    QString shown = text();
    shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(shown, font());
    QTextOption option(alignment() & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    double height = 0.0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max(1.0, area.width()));
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    double top = area.top();
    if (alignment() & Qt::AlignVCenter) top += (area.height() - height) / 2;
    if (alignment() & Qt::AlignBottom) top += area.height() - height;
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    layout.draw(&painter, QPointF(area.left(), top));
}

// --- ImageBox ------------------------------------------------------------------------------

ImageBox::ImageBox(const QPixmap& pixmap, Mode mode, QWidget* parent)
    : QWidget(parent), _pixmap(pixmap), _mode(mode) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QSize ImageBox::sizeHint() const {
    if (_pixmap.isNull()) return {0, minimumHeight()};
    if (minimumHeight() <= 0) return _pixmap.size();
    const double aspect = static_cast<double>(_pixmap.width()) / _pixmap.height();
    return {static_cast<int>(std::ceil(aspect * minimumHeight())), minimumHeight()};
}

void ImageBox::paintEvent(QPaintEvent*) {
    if (_pixmap.isNull() || width() <= 0 || height() <= 0) return;
    const double sx = static_cast<double>(width()) / _pixmap.width();
    const double sy = static_cast<double>(height()) / _pixmap.height();
    const double scale = _mode == Mode::COVER ? std::max(sx, sy) : std::min(sx, sy);
    const QSizeF drawn(_pixmap.width() * scale, _pixmap.height() * scale);
    const QRectF target(QPointF((width() - drawn.width()) / 2, (height() - drawn.height()) / 2),
                        drawn);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    draw_smooth(painter, target, _pixmap);
}

// --- KitButton -----------------------------------------------------------------------------

KitButton::KitButton(const QString& text, QWidget* parent) : QAbstractButton(parent) {
    setText(text);
    setFocusPolicy(Qt::NoFocus);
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
    if (event->button() == Qt::LeftButton) _came_up();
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
    const PanelStyle& look = current_look();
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
    painter.setPen(current_text_color());
    painter.drawText(content, Qt::AlignCenter | Qt::TextSingleLine, text());
}

// --- MarginBox, SettingRow, ModalLayer ------------------------------------------------------

MarginBox::MarginBox(QWidget* parent) : QWidget(parent), _box(new QVBoxLayout(this)) {
    _box->setSpacing(0);
}

QMargins MarginBox::margins() const {
    return _box->contentsMargins();
}

void MarginBox::set_margins(const QMargins& margins) {
    _box->setContentsMargins(margins);
}

SettingRow::SettingRow(const UiContext& ui, const QString& title, const QString& hint, bool on,
                       std::function<void(bool)> on_toggle, QWidget* parent)
    : Panel({}, parent) {
    PanelStyle style = AppTheme::pill_style(ThemeColors::WHITE, 16);
    style.set_content_margins(QMargins(12, 8, 10, 8));
    set_panel_style(style);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

    auto* text = new QWidget(this);
    text->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* column = new QVBoxLayout(text);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    _title = new KitLabel(title, text);
    _title->setWordWrap(true);
    _title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    AppTheme::apply_label(ui, _title, 15, ThemeColors::COCOA, true);
    column->addWidget(_title);
    if (!hint.isEmpty()) {
        _hint = new KitLabel(hint, text);
        _hint->setWordWrap(true);
        _hint->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        AppTheme::apply_label(ui, _hint, 12, ThemeColors::COCOA_SOFT);
        column->addWidget(_hint);
    }

    _toggle = new KitButton(QString(), this);
    _toggle->setObjectName(QStringLiteral("setting_toggle"));
    _toggle->setCheckable(true);
    _toggle->setChecked(on);
    _toggle->setMinimumSize(76, 36);
    _toggle->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    AppTheme::apply_font(ui, _toggle, 14, true);
    style_toggle(_toggle, on);
    connect(_toggle, &QAbstractButton::toggled, this,
            [toggle = _toggle, on_toggle = std::move(on_toggle)](bool state) {
                style_toggle(toggle, state);
                if (on_toggle) on_toggle(state);
            });

    QHBoxLayout* line = row(10);
    line->addWidget(text, 1);
    line->addWidget(_toggle, 0, Qt::AlignVCenter);
}

ModalLayer::ModalLayer(QWidget* parent, QSize panel_size) : QWidget(parent) {
    setAttribute(Qt::WA_AcceptTouchEvents);
    _panel = new Panel(AppTheme::card_style(), this);
    _panel->setFixedSize(panel_size);
    UiFactory::fill_parent(this);
    // A parent that is not on screen yet delivers no resize event until it is.
    _centre_panel();
}

void ModalLayer::_centre_panel() {
    _panel->move((width() - _panel->width()) / 2, (height() - _panel->height()) / 2);
}

void ModalLayer::close_modal() {
    if (_closing) return;
    _closing = true;
    hide();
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

// --- UiFactory -----------------------------------------------------------------------------

void UiFactory::fill_parent(QWidget* child) {
    if (!child) return;
    new ParentAnchor(child, [](QSize size) { return QRect(QPoint(0, 0), size); });
}

ImageBox* UiFactory::garden_background(const UiContext& ui, QWidget* parent) {
    const QPixmap garden = ui.picture(QStringLiteral("assets/backgrounds/garden.png"));
    QWidget* layer = nullptr;
    ImageBox* picture = nullptr;
    if (!garden.isNull()) {
        picture = new ImageBox(garden, ImageBox::Mode::COVER, parent);
        layer = picture;
    } else {
        layer = plain_fill(parent, ThemeColors::CREAM);
    }
    layer->setObjectName(QStringLiteral("garden_background"));
    fill_parent(layer);
    layer->lower();
    layer->show();
    return picture;
}

QLabel* UiFactory::title_label(const UiContext& ui, const QString& text, int size) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    AppTheme::apply_label(ui, label, size, ThemeColors::COCOA, true);
    return label;
}

KitLabel* UiFactory::body_label(const UiContext& ui, const QString& text, int size) {
    return wrapping_label(ui, text, size);
}

KitLabel* UiFactory::caption_label(const UiContext& ui, const QString& text, int size) {
    return wrapping_label(ui, text, size);
}

QWidget* UiFactory::wordmark(const UiContext& ui, double height) {
    for (const char* path : {"assets/ui/logo_tumblewick.png", "assets/ui/logo_wordmark.png"}) {
        const QPixmap logo = ui.picture(QString::fromLatin1(path));
        if (logo.isNull()) continue;
        auto* picture = new ImageBox(logo, ImageBox::Mode::FIT);
        picture->setObjectName(QStringLiteral("wordmark"));
        picture->setMinimumHeight(static_cast<int>(std::ceil(height)));
        picture->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        return picture;
    }
    auto* column = new QWidget;
    column->setObjectName(QStringLiteral("wordmark"));
    auto* box = new QVBoxLayout(column);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(2);
    box->setAlignment(Qt::AlignCenter);
    box->addWidget(title_label(ui, QString::fromUtf8(Brand::PUBLIC_NAME), 30));
    box->addWidget(caption_label(ui, QString::fromUtf8(Brand::SUBTITLE), 13));
    return column;
}

KitButton* UiFactory::paint_button(const UiContext& ui, const QString& text, const QColor& bg,
                                   const QColor& pressed_bg, const QColor& fg, int min_h,
                                   int font_size, double radius) {
    auto* button = new KitButton(text);
    ButtonLooks looks;
    looks.normal = AppTheme::pill_style(bg, radius);
    looks.hover = AppTheme::pill_style(ThemeColors::lightened(bg, 0.08), radius);
    looks.pressed = AppTheme::pill_style(pressed_bg, radius);
    looks.disabled = AppTheme::pill_style(DISABLED_FILL, radius);
    looks.text = fg;
    looks.text_disabled = ThemeColors::NAV_IDLE;
    AppTheme::apply_font(ui, button, font_size, true);
    button->set_looks(looks);
    button->setMinimumHeight(min_h);
    button->set_press_feedback(ui);
    return button;
}

KitButton* UiFactory::primary_button(const UiContext& ui, const QString& text, int min_h) {
    return paint_button(ui, text, ThemeColors::ORANGE, ThemeColors::ORANGE_DEEP, ThemeColors::WHITE,
                        min_h, 22, 30);
}

KitButton* UiFactory::secondary_button(const UiContext& ui, const QString& text) {
    return paint_button(ui, text, ThemeColors::LAVENDER,
                        ThemeColors::darkened(ThemeColors::LAVENDER, 0.08), ThemeColors::WHITE, 50,
                        18, 28);
}

KitButton* UiFactory::mint_button(const UiContext& ui, const QString& text) {
    return paint_button(ui, text, ThemeColors::MINT, ThemeColors::darkened(ThemeColors::MINT, 0.08),
                        ThemeColors::WHITE, 56, 22, 30);
}

KitButton* UiFactory::white_pill_button(const UiContext& ui, const QString& text) {
    return paint_button(ui, text, ThemeColors::WHITE, WHITE_PRESSED, ThemeColors::COCOA, 52, 16,
                        28);
}

UiFactory::TitleRow UiFactory::back_title_row(const UiContext& ui, const QString& title, int gap,
                                              std::function<void()> on_back) {
    TitleRow out;
    out.row = new QWidget;
    out.row->setObjectName(QStringLiteral("top_row"));
    auto* line = new QHBoxLayout(out.row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(gap);
    out.back = ghost_button(ui, QStringLiteral("←"));
    out.back->setObjectName(QStringLiteral("back_button"));
    QObject::connect(out.back, &QAbstractButton::clicked, out.row, [on_back = std::move(on_back)] {
        if (on_back) on_back();
    });
    line->addWidget(out.back);
    out.title = title_label(ui, title, 28);
    out.title->setObjectName(QStringLiteral("title"));
    line->addWidget(out.title, 1);
    return out;
}

KitButton* UiFactory::ghost_button(const UiContext& ui, const QString& text) {
    auto* button = new KitButton(text);
    ButtonLooks looks;
    looks.normal = AppTheme::circle_style(ThemeColors::WHITE);
    looks.hover = looks.normal;
    looks.pressed = AppTheme::circle_style(WHITE_PRESSED);
    looks.text = ThemeColors::COCOA;
    looks.text_disabled = ThemeColors::COCOA;
    // Its symbols ("⚙", "←") come from the toolkit's default face.
    QFont font = button->font();
    font.setPixelSize(20);
    button->setFont(font);
    button->set_looks(looks);
    button->setMinimumSize(48, 48);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    button->set_press_feedback(ui);
    return button;
}

Insets UiFactory::safe_insets(const PlatformInfo& platform, int extra_bottom) {
    Insets out{16, 24, 16, 16};
    if (platform.kind() == PlatformKind::ANDROID) {
        out.top = 36;
        out.bottom = 48;
    }
    const WindowSize window = platform.window_size();
    const SafeAreaInsets safe = platform.safe_area();
    const double safe_width = window.width - safe.left - safe.right;
    const double safe_height = window.height - safe.top - safe.bottom;
    if (window.width > 0 && window.height > 0 && safe_width > 0 && safe_height > 0) {
        const int width = static_cast<int>(window.width);
        const int height = static_cast<int>(window.height);
        // Implausible bars (a bad report from the device) leave the default in place.
        auto take = [](int& inset, double raw, int limit) {
            const int bar = static_cast<int>(std::lround(raw));
            if (bar >= 0 && bar <= MAX_BAR && bar < limit) inset = std::max(inset, bar);
        };
        take(out.left, safe.left, width / 4);
        take(out.right, safe.right, width / 4);
        take(out.top, safe.top, height / 5);
        take(out.bottom, safe.bottom, height / 5);
    }
    out.bottom = std::max(out.bottom, extra_bottom);
    return out;
}

int UiFactory::nav_height(const PlatformInfo& platform, int extra_bottom) {
    return NAV_BAR_HEIGHT + safe_insets(platform, extra_bottom).bottom;
}

MarginBox* UiFactory::safe_margin(const UiContext& ui, QWidget* parent) {
    auto* margin = new MarginBox(parent);
    const Insets insets = safe_insets(ui);
    margin->set_margins(QMargins(insets.left, insets.top, insets.right, insets.bottom));
    fill_parent(margin);
    margin->show();
    return margin;
}

QScrollArea* UiFactory::touch_scroll(QScrollArea* scroll) {
    if (!scroll) return nullptr;
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Still scrolls; the bar is simply never drawn.
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    scroll->viewport()->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    return scroll;
}

QWidget* UiFactory::bottom_nav(const UiContext& ui, QWidget* parent, const QString& active,
                               std::function<void(const QString& id)> open) {
    const int inset = safe_insets(ui).bottom;
    PanelStyle style;
    style.fill = ThemeColors::WHITE;
    style.radius_top_left = 18;
    style.radius_top_right = 18;
    style.margin_top = 8;
    style.margin_bottom = 10 + inset;
    style.shadow_color = ThemeColors::SHADOW;
    style.shadow_size = 8;
    auto* bar = new Panel(style, parent);
    bar->setObjectName(QStringLiteral("bottom_nav"));
    const int bar_height = NAV_BAR_HEIGHT + inset;
    new ParentAnchor(bar, [bar_height](QSize size) {
        return QRect(0, size.height() - bar_height, size.width(), bar_height);
    });

    auto* row = new QWidget(bar);
    auto* entries = new QHBoxLayout(row);
    entries->setContentsMargins(0, 0, 0, 0);
    entries->setSpacing(8);
    bar->row()->addWidget(row, 1, Qt::AlignVCenter);

    struct Entry {
        const char* id;
        const char* label;
    };
    for (const Entry& entry :
         {Entry{"home", "Home"}, Entry{"levels", "Levels"}, Entry{"animals", "Animals"}}) {
        const QString id = QString::fromLatin1(entry.id);
        auto* button = new KitButton(QString::fromLatin1(entry.label), row);
        button->setObjectName(QStringLiteral("nav_") + id);
        ButtonLooks looks;  // flat: no fill, border or shadow
        looks.text = id == active ? ThemeColors::NAV_ACTIVE : ThemeColors::NAV_IDLE;
        looks.text_disabled = looks.text;
        button->set_looks(looks);
        AppTheme::apply_font(ui, button, 14, true);
        button->setMinimumHeight(44);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        entries->addWidget(button, 1);
        QObject::connect(button, &QAbstractButton::clicked, button, [open, id] {
            if (open) open(id);
        });
    }
    bar->show();
    bar->raise();
    return row;
}

SettingRow* UiFactory::setting_row(const UiContext& ui, const QString& title, const QString& hint,
                                   bool on, std::function<void(bool)> on_toggle) {
    return new SettingRow(ui, title, hint, on, std::move(on_toggle));
}

QSize UiFactory::modal_size(QSize parent_size) {
    int width = std::min(parent_size.width() - 24, 348);
    int height = std::min(parent_size.height() - 24, 720);
    if (width < 200) width = 320;
    if (height < 200) height = 520;
    return {width, height};
}

ModalLayer* UiFactory::modal(const UiContext& ui, QWidget* parent, const QString& title,
                             QWidget* body, const std::vector<ModalAction>& actions) {
    auto* layer = new ModalLayer(parent, modal_size(parent ? parent->size() : QSize()));
    QVBoxLayout* column = layer->panel()->column(10);
    column->addWidget(title_label(ui, title, 26));
    if (body) {
        body->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        column->addWidget(body, 1);
    }
    for (const ModalAction& action : actions) {
        KitButton* button =
            action.kind == QLatin1String("secondary") ? secondary_button(ui, action.label)
            : action.kind == QLatin1String("mint")    ? mint_button(ui, action.label)
                                                      : primary_button(ui, action.label);
        column->addWidget(button);
        QObject::connect(button, &QAbstractButton::clicked, layer,
                         [guard = QPointer<ModalLayer>(layer), cb = action.cb] {
                             // The action may leave the screen, taking the dialog with it.
                             if (cb) cb();
                             if (guard) guard->close_modal();
                         });
    }
    layer->show();
    layer->raise();
    return layer;
}

}  // namespace tw
