// UiFactory: every screen's backgrounds, labels, logo, buttons, safe-area margins, bottom
// navigation, setting rows and modal dialogs, so all screens share one look and one feel.
//
// Usage:
//   UiContext ui{services.audio, platform, services.game};   // references; must outlive widgets
//   UiFactory::garden_background(ui, screen);                // first, so it lies behind
//   MarginBox* margin = UiFactory::safe_margin(ui, screen);
//   margin->box()->addWidget(UiFactory::title_label("Levels"));
//   KitButton* play = UiFactory::primary_button(ui, "Play");
//   QObject::connect(play, &QAbstractButton::clicked, screen, [] { /* the action */ });
//   UiFactory::bottom_nav(ui, screen, "levels", [](const QString& id) { /* open id */ });
//   UiFactory::modal(ui, screen, "Paused", UiFactory::body_label("..."),
//                    {{"Resume", "primary", [] {}}, {"Home", "secondary", go_home}});
// Button actions go on `clicked`; the press sound, haptic and shrink come by themselves when
// the finger goes down. Buttons paint their text themselves and hold no child widgets, so a
// finger-scrolled list (FingerScroll) can find them under the finger.
#pragma once

#include <QAbstractButton>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "ui/kit/panel_style.hpp"
#include "ui/kit/ui_context.hpp"

class QHBoxLayout;
class QScrollArea;
class QVariantAnimation;
class QVBoxLayout;

namespace tw {

class PlatformInfo;

// A label that, when word wrap is on, breaks at word boundaries and breaks a single word
// that is wider than the line.
class KitLabel : public QLabel {
    Q_OBJECT

  public:
    explicit KitLabel(const QString& text = {}, QWidget* parent = nullptr);

    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    double _text_height(double width) const;
};

// A picture that takes no input, drawn with smooth filtering, either covering its box (the
// overflow cropped) or fitted inside it and centred, both keeping the aspect ratio.
class ImageBox : public QWidget {
    Q_OBJECT

  public:
    enum class Mode { COVER, FIT };
    ImageBox(const QPixmap& pixmap, Mode mode, QWidget* parent = nullptr);
    const QPixmap& pixmap() const { return _pixmap; }
    Mode mode() const { return _mode; }
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QPixmap _pixmap;
    Mode _mode;
};

// The looks of a painted button. A missing disabled look means the normal one.
struct ButtonLooks {
    PanelStyle normal;
    PanelStyle hover;
    PanelStyle pressed;
    std::optional<PanelStyle> disabled;
    QColor text;
    QColor text_disabled;
};

// The kit's button: a custom-painted QAbstractButton that takes no keyboard focus and
// answers touch as well as the mouse. With press feedback set it plays the button sound and
// haptic when it goes down and, unless motion is reduced, shrinks to 0.97 about its centre.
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

  private:
    void _went_down();
    void _came_up();
    void _tween_scale(double to, int ms);
    void _set_scale(double scale);

    ButtonLooks _looks;
    std::optional<UiContext> _feedback;
    PanelShadow* _shadow = nullptr;
    QVariantAnimation* _tween = nullptr;
    double _scale = 1.0;
    bool _held = false;  // went down with feedback and has not come up
};

// A full-screen container whose margins are the safe-area insets; content goes in box().
class MarginBox : public QWidget {
    Q_OBJECT

  public:
    explicit MarginBox(QWidget* parent = nullptr);
    QVBoxLayout* box() const { return _box; }
    QMargins margins() const;
    void set_margins(const QMargins& margins);

  private:
    QVBoxLayout* _box;
};

// One settings row: title, optional hint and the On/Off toggle.
class SettingRow : public Panel {
    Q_OBJECT

  public:
    SettingRow(const UiContext& ui, const QString& title, const QString& hint, bool on,
               std::function<void(bool)> on_toggle, QWidget* parent = nullptr);
    KitButton* toggle() const { return _toggle; }
    KitLabel* title() const { return _title; }
    KitLabel* hint() const { return _hint; }  // null when the row has no hint

  private:
    KitButton* _toggle = nullptr;
    KitLabel* _title = nullptr;
    KitLabel* _hint = nullptr;
};

// One button of a modal dialog. Kind "secondary" or "mint"; anything else is primary.
struct ModalAction {
    QString label = QStringLiteral("OK");
    QString kind = QStringLiteral("primary");
    std::function<void()> cb;
};

// The dim layer of a modal dialog, covering its parent and taking every press. A press
// outside the panel closes the dialog without running any action.
class ModalLayer : public QWidget {
    Q_OBJECT

  public:
    ModalLayer(QWidget* parent, QSize panel_size);
    Panel* panel() const { return _panel; }
    // Removes the layer and everything in it.
    void close_modal();
    bool closing() const { return _closing; }

  Q_SIGNALS:
    void closed();

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void _press_at(const QPointF& pos);
    void _centre_panel();

    Panel* _panel;
    bool _closing = false;
};

struct Insets {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const Insets&) const = default;
};

class UiFactory {
  public:
    static constexpr int MAX_BAR = 200;
    static constexpr int NAV_BAR_HEIGHT = 72;
    static constexpr int SCROLL_DEAD_ZONE = 18;
    static inline const QColor DISABLED_FILL{0xD8, 0xCF, 0xC4};
    static inline const QColor WHITE_PRESSED{0xF0, 0xE6, 0xDA};
    static inline const QColor TOGGLE_OFF{0xE6, 0xD8, 0xC8};
    static inline const QColor DIM = QColor::fromRgbF(0.22f, 0.14f, 0.1f, 0.62f);

    // A full-screen garden picture covering `parent`, or, without the picture, a CREAM
    // fill and a null result. Neither takes input.
    static ImageBox* garden_background(const UiContext& ui, QWidget* parent);

    static QLabel* title_label(const UiContext& ui, const QString& text, int size = 42);
    static KitLabel* body_label(const UiContext& ui, const QString& text, int size = 16);
    static KitLabel* caption_label(const UiContext& ui, const QString& text, int size = 12);
    // The logo picture, or the name over the subtitle when there is none.
    static QWidget* wordmark(const UiContext& ui, double height = 72.0);

    static KitButton* paint_button(const UiContext& ui, const QString& text, const QColor& bg,
                                   const QColor& pressed_bg, const QColor& fg, int min_h,
                                   int font_size, double radius);
    static KitButton* primary_button(const UiContext& ui, const QString& text, int min_h = 58);
    static KitButton* secondary_button(const UiContext& ui, const QString& text);
    static KitButton* mint_button(const UiContext& ui, const QString& text);
    static KitButton* white_pill_button(const UiContext& ui, const QString& text);
    // The round icon button of the top bars ("⚙", "←").
    static KitButton* ghost_button(const UiContext& ui, const QString& text);

    // The top row of a list screen: a "←" ghost button ("back_button") and the screen's
    // title ("title", 28 px) filling the rest of the row ("top_row").
    struct TitleRow {
        QWidget* row = nullptr;
        KitButton* back = nullptr;
        QLabel* title = nullptr;
    };
    static TitleRow back_title_row(const UiContext& ui, const QString& title, int gap,
                                   std::function<void()> on_back);

    // Computed afresh on every call from the window and the display's safe area; the bottom
    // inset is at least `extra_bottom` (the context's QA override).
    static Insets safe_insets(const PlatformInfo& platform, int extra_bottom = 0);
    static Insets safe_insets(const UiContext& ui) {
        return safe_insets(ui.platform, ui.qa_extra_bottom);
    }
    static int nav_height(const PlatformInfo& platform, int extra_bottom = 0);
    static int nav_height(const UiContext& ui) {
        return nav_height(ui.platform, ui.qa_extra_bottom);
    }
    static MarginBox* safe_margin(const UiContext& ui, QWidget* parent);
    // Sets a scrolling container up for the finger; the drag itself is FingerScroll's.
    static QScrollArea* touch_scroll(QScrollArea* scroll);

    // The bar across the bottom of `parent` with "Home", "Levels" and "Animals"; `active` is
    // "home", "levels" or "animals". Pressing an entry, the active one too, calls `open`
    // with its id. Returns the row of entries (named "nav_home", ...); the bar is its parent.
    static QWidget* bottom_nav(const UiContext& ui, QWidget* parent, const QString& active,
                               std::function<void(const QString& id)> open);

    // `on_toggle` gets the new state after the toggle has repainted for it.
    static SettingRow* setting_row(const UiContext& ui, const QString& title, const QString& hint,
                                   bool on, std::function<void(bool)> on_toggle);

    // Shows a dialog over `parent`, which takes `body`. Pressing an action runs its `cb` and
    // then closes the dialog. Returns the dim layer.
    static ModalLayer* modal(const UiContext& ui, QWidget* parent, const QString& title,
                             QWidget* body, const std::vector<ModalAction>& actions = {});
    static QSize modal_size(QSize parent_size);

    // Keeps `child` covering its parent as the parent resizes.
    static void fill_parent(QWidget* child);
};

}  // namespace tw
