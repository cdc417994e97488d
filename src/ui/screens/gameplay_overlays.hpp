// The four cards the gameplay screen lays over its play area: "How to play", the pause card
// with the settings, the tip card of levels 2 and 3, and the retry card after three strikes.
// Each sits on a dim layer that takes every touch, so nothing beneath reacts.
#pragma once

#include <QSize>
#include <QString>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include <QPointer>
#include <QWidget>

namespace tw {

class FingerScroll;
class Panel;
class Services;
class UiContext;

// A dim fill over its whole parent with a card centred on it. Added as the parent's newest
// child, above everything already there. While it is open the keyboard stays in it: Tab
// cycles its buttons, Esc (Back on Android) runs its cancel action, Page Up and Page Down
// scroll its list, and no other key reaches the screen beneath.
class OverlayLayer : public QWidget {
    Q_OBJECT

  public:
    // `card_min` is the card's minimum size; the card grows only when its content needs it.
    OverlayLayer(QWidget* screen, QSize card_min);

    Panel* card() const { return _card; }
    // Gives `first` the focus, remembering where it was so closing hands it back, and makes
    // Esc run `on_cancel`.
    void set_keys(QWidget* first, std::function<void()> on_cancel);
    // Hides the layer at once and deletes it with everything in it.
    void close_layer();
    // The newest open layer on `screen`, or null.
    static OverlayLayer* top_of(const QWidget* screen);
    // Gives the focus back to the widget set_keys named, when it is still there.
    void focus_first();
    // Runs the cancel action; false when there is none.
    bool cancel();
    bool closing() const { return _closing; }

  Q_SIGNALS:
    void closed();

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void _place_card();

    Panel* _card;
    bool _closing = false;
    QPointer<QWidget> _focus_before;
    QPointer<QWidget> _first;
    std::function<void()> _on_cancel;
};

// Builders of the four cards. Each returns the open layer; the callbacks run on the card's
// buttons. Names of the parts tests and tools look up: "overlay_title", "overlay_text",
// "rules_close", "rules_scroll", "pause_resume", "pause_home", "pause_scroll",
// "pause_foot", "settings_panel", "tip_ok", "retry_try_again", "retry_home".
class GameplayOverlays {
  public:
    using SettingChanged = std::function<void(const std::string& key, const nlohmann::json& value)>;

    static inline const QString RULES_TITLE =
        QStringLiteral(QT_TRANSLATE_NOOP("GameplayOverlays", "How to play"));
    static inline const QString PAUSE_TITLE =
        QStringLiteral(QT_TRANSLATE_NOOP("GameplayOverlays", "Paused"));
    static inline const QString TIP_TITLE =
        QStringLiteral(QT_TRANSLATE_NOOP("GameplayOverlays", "A quick tip"));
    static inline const QString RETRY_TITLE =
        QStringLiteral(QT_TRANSLATE_NOOP("GameplayOverlays", "Want to try again?"));
    static inline const QString RETRY_TEXT = QStringLiteral(QT_TRANSLATE_NOOP(
        "GameplayOverlays", "Three slips on this meadow. Your other levels stay unlocked."));
    static inline const QSize RETRY_CARD{300, 280};
    static constexpr int TIP_CARD_H = 220;
    static constexpr int PAUSE_PANEL_MIN_W = 220;

    static QSize rules_card_size(QSize screen);
    static QSize pause_card_size(QSize screen);
    static QSize tip_card_size(QSize screen);

    static OverlayLayer* rules(const UiContext& ui, QWidget* screen,
                               std::function<void()> on_close);
    // The pause card with the whole settings panel. "Replay Tutorial" in it starts level 1
    // and calls `open_gameplay` to put a fresh gameplay screen up. The replay and the version
    // line sit at the card's foot, outside the scrolling list, so they stay in sight however
    // many rows the list holds.
    static OverlayLayer* pause(const UiContext& ui, QWidget* screen, Services& services,
                               std::function<void()> on_resume, std::function<void()> on_home,
                               SettingChanged on_change, std::function<void()> open_gameplay = {});
    static OverlayLayer* tip(const UiContext& ui, QWidget* screen, const QString& text,
                             std::function<void()> on_ok);
    static OverlayLayer* retry(const UiContext& ui, QWidget* screen,
                               std::function<void()> on_try_again, std::function<void()> on_home);
};

}  // namespace tw
