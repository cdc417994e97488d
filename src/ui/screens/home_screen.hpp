// The home screen, the hub of the game: the star total, the daily streak card, the way into
// the campaign, the daily puzzle and endless play, the settings dialog and the bottom
// navigation. Built afresh on every visit, it shows what the save file holds at that moment.
#pragma once

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>

#include <nlohmann/json.hpp>

#include "ui/kit/ui_factory.hpp"
#include "ui/screens/save_notice_card.hpp"

class QLabel;

namespace tw {

class Clock;
class FingerScroll;
class LevelCatalog;
class Log;
class Panel;
class SaveManager;
class Services;

class HomeScreen : public QWidget {
    Q_OBJECT

  public:
    // Which start put a board in play before the screen hands over to the gameplay screen.
    enum class PlayStart { CAMPAIGN, DAILY, ENDLESS, TUTORIAL_REPLAY };

    static constexpr int ACCENT_HEIGHT = 4;
    static inline const QColor ACCENT_GOLD{0xE8, 0xB8, 0x4A};
    static inline const QColor PIP_IDLE{0xE6, 0xD8, 0xC8};
    static inline const QSize PIP_SIZE{22, 10};
    static constexpr int BANNER_ROOM = 56;
    static constexpr int WORDMARK_HEIGHT = 148;
    static constexpr int CAST_HEIGHT = 128;
    static constexpr int STAR_MIN_WIDTH = 108;

    static inline const QString DAILY_TEXT =
        QStringLiteral(QT_TRANSLATE_NOOP("tw::HomeScreen", "Daily Meadow"));
    static inline const QString DAILY_REPLAY_TEXT =
        QStringLiteral(QT_TRANSLATE_NOOP("tw::HomeScreen", "Daily Meadow  ·  replay"));
    static inline const QString ENDLESS_TEXT =
        QStringLiteral(QT_TRANSLATE_NOOP("tw::HomeScreen", "Endless Meadow"));
    static inline const QString SETTINGS_TITLE =
        QStringLiteral(QT_TRANSLATE_NOOP("tw::HomeScreen", "Settings"));
    static inline const QString NUDGE_START = QStringLiteral(
        QT_TRANSLATE_NOOP("tw::HomeScreen", "Finish a meadow today to start a streak."));
    static inline const QString NUDGE_DONE =
        QStringLiteral(QT_TRANSLATE_NOOP("tw::HomeScreen", "Nice work today. See you tomorrow."));
    static inline const QString NUDGE_KEEP =
        QStringLiteral(QT_TRANSLATE_NOOP("tw::HomeScreen", "Come back tomorrow to keep it going."));
    static constexpr const char* PLAY_FAILED = "Play could not open a campaign level";
    static constexpr const char* DAILY_FAILED = "Daily Meadow failed to build a board";
    static constexpr const char* ENDLESS_FAILED = "Endless Meadow failed to build a board";

    // Every reference must outlive the screen; `ui.game` is `services.game`. `clock` gives
    // today's date for the streak card; start-up failures are written to `log`.
    HomeScreen(Services& services, const UiContext& ui, const Clock& clock, Log& log,
               QWidget* parent = nullptr);

    // Where the screen leads. `on_play` runs once a board is in play, to switch to the
    // gameplay screen; the navigation entries open their screens ("Home" rebuilds this one).
    // Any of them may replace this screen from inside the call.
    void set_on_play(std::function<void(PlayStart)> on_play) { _on_play = std::move(on_play); }
    void set_on_home(std::function<void()> on_home) { _on_home = std::move(on_home); }
    void set_on_levels(std::function<void()> on_levels) { _on_levels = std::move(on_levels); }
    void set_on_animals(std::function<void()> on_animals) { _on_animals = std::move(on_animals); }

    // The level id the play button opens, and the button's text for it.
    static int64_t next_play_id(const LevelCatalog& catalog, const SaveManager& save);
    static QString play_text(const LevelCatalog& catalog, const SaveManager& save);
    // The streak card's lines for a streak state on `today`.
    static QString streak_title(const nlohmann::json& state);
    static QString streak_nudge(const nlohmann::json& state, const std::string& today);

    void _open_settings();

    // Read-only views for the shell and tests. Other parts by name: "home_accent",
    // "home_cast", "home_wordmark", "streak_pip", "streak_title", "streak_nudge",
    // "home_studio", "nav_home", "nav_levels", "nav_animals".
    KitButton* settings_button() const { return _settings_btn; }
    QLabel* star_label() const { return _star_label; }
    Panel* star_pill() const { return _star_pill; }
    Panel* streak_card() const { return _streak; }
    KitButton* play_button() const { return _play_btn; }
    KitButton* daily_button() const { return _daily_btn; }
    KitButton* endless_button() const { return _endless_btn; }
    FingerScroll* scroller() const { return _scroll; }
    MarginBox* margin() const { return _margin; }
    QWidget* nav_row() const { return _nav; }
    ModalLayer* settings_layer() const;
    // The card that tells of a save that was set aside or cannot be written; null when there
    // was nothing to tell or the player put it away.
    SaveNoticeCard* save_notice() const { return _notice; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    Services& _services;
    UiContext _ui;
    const Clock& _clock;
    Log& _log;
    std::function<void(PlayStart)> _on_play;
    std::function<void()> _on_home;
    std::function<void()> _on_levels;
    std::function<void()> _on_animals;

    MarginBox* _margin = nullptr;
    FingerScroll* _scroll = nullptr;
    KitButton* _settings_btn = nullptr;
    QLabel* _star_label = nullptr;
    Panel* _star_pill = nullptr;
    Panel* _streak = nullptr;
    QPointer<SaveNoticeCard> _notice;
    KitButton* _play_btn = nullptr;
    KitButton* _daily_btn = nullptr;
    KitButton* _endless_btn = nullptr;
    QWidget* _nav = nullptr;
    QPointer<ModalLayer> _settings_layer;
    bool _qa_done = false;

    QWidget* _build_top_row();
    QWidget* _build_cast_picture();
    Panel* _build_streak_card();
    void _play_campaign();
    void _play_daily();
    void _play_endless();
    void _leave(PlayStart start);
    void _open(const QString& nav_id);
};

}  // namespace tw
