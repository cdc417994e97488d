// UiFactory: every screen's backgrounds, labels, logo, buttons, safe-area margins, bottom
// navigation, setting rows and modal dialogs, so all screens share one look and one feel.
// The widgets themselves live one to a file beside it (kit_label, image_box, kit_button,
// margin_box, setting_row, modal_layer, bottom_nav); this header brings them all.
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

#include <QLabel>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "ui/kit/bottom_nav.hpp"
#include "ui/kit/image_box.hpp"
#include "ui/kit/kit_button.hpp"
#include "ui/kit/kit_label.hpp"
#include "ui/kit/margin_box.hpp"
#include "ui/kit/modal_layer.hpp"
#include "ui/kit/panel_style.hpp"
#include "ui/kit/setting_row.hpp"
#include "ui/kit/ui_context.hpp"

class QScrollArea;

namespace tw {

class PlatformInfo;

class UiFactory {
  public:
    static constexpr int MAX_BAR = SafeInsets::MAX_BAR;
    static constexpr int NAV_BAR_HEIGHT = BottomNav::BAR_HEIGHT;
    static constexpr int SCROLL_DEAD_ZONE = 18;
    // A phone's lists scroll by finger with no bar. A desktop's show one whenever there is
    // more to see, since a mouse gives no hint that a list goes on.
#if defined(Q_OS_ANDROID) || defined(Q_OS_IOS)
    static constexpr Qt::ScrollBarPolicy SCROLL_BAR = Qt::ScrollBarAlwaysOff;
#else
    static constexpr Qt::ScrollBarPolicy SCROLL_BAR = Qt::ScrollBarAsNeeded;
#endif
    static inline const QColor DISABLED_FILL{0xD8, 0xCF, 0xC4};
    static inline const QColor WHITE_PRESSED{0xF0, 0xE6, 0xDA};
    static inline const QColor TOGGLE_OFF = SettingRow::TOGGLE_OFF;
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
    // The round icon button of the top bars ("⚙", "←"). Its glyph says nothing to a screen
    // reader, so it takes the name readers say ("Settings", "Back").
    static KitButton* ghost_button(const UiContext& ui, const QString& text,
                                   const QString& spoken_name);

    // The top row of a list screen: a "←" ghost button ("back_button", read as "Back") and the
    // screen's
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
    // Sets a scrolling container up for the finger (and, on a desktop, its bar for the
    // mouse); the drag itself is FingerScroll's.
    static QScrollArea* touch_scroll(QScrollArea* scroll);

    // The bar across the bottom of `parent` with "Home", "Levels" and "Animals"; `active` is
    // "home", "levels" or "animals". Pressing an entry, the active one too, calls `open`
    // with its id. Returns the row of entries (named "nav_home", ...), which lies in the bar
    // (BottomNav::bar_of).
    static QWidget* bottom_nav(const UiContext& ui, QWidget* parent, const QString& active,
                               const std::function<void(const QString& id)>& open);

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
