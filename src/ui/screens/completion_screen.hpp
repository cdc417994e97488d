// The screen after every clear: the headline, a featured friend, the stars, score, time and
// the reason for the score, streak news, and the ways on (next level or endless puzzle,
// home, replay) with a share button for the daily puzzle.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ui/board/effects.hpp"
#include "ui/kit/frame_ticker.hpp"
#include "ui/kit/ui_factory.hpp"
#include "ui/screens/meadow_moment.hpp"

class QLabel;
class QVBoxLayout;

namespace tw {

class LevelCatalog;

class AndroidBridge;
class AnimalFace;
class Clock;

class GameState;
class PlatformInfo;
class Random;
class SaveManager;
class Services;

class CompletionScreen : public QWidget {
    Q_OBJECT

  public:
    enum class Mode { CAMPAIGN, DAILY, ENDLESS, CODE };

    static inline const QString FALLBACK_HEADLINE =
        QStringLiteral(QT_TRANSLATE_NOOP("tw::CompletionScreen", "Meadow Marvel!"));
    static inline const QString FALLBACK_MEADOW =
        QStringLiteral(QT_TRANSLATE_NOOP("tw::CompletionScreen", "cozy meadow"));
    static inline const QString ALL_DONE_TEXT =
        QStringLiteral(QT_TRANSLATE_NOOP("tw::CompletionScreen", "Every meadow is blooming!"));
    static inline const QString NEXT_LEVEL_TEXT =
        QStringLiteral(QT_TRANSLATE_NOOP("tw::CompletionScreen", "▶  Next Level"));
    static inline const QString NEXT_ENDLESS_TEXT =
        QStringLiteral(QT_TRANSLATE_NOOP("tw::CompletionScreen", "▶  Next Endless"));
    static inline const QString HOME_TEXT =
        QStringLiteral(QT_TRANSLATE_NOOP("tw::CompletionScreen", "Home"));
    static inline const QString REPLAY_TEXT =
        QStringLiteral(QT_TRANSLATE_NOOP("tw::CompletionScreen", "Replay"));
    static inline const QString SHARE_TEXT =
        QStringLiteral(QT_TRANSLATE_NOOP("tw::CompletionScreen", "Share"));
    static inline const QString COPIED_TEXT =
        QStringLiteral(QT_TRANSLATE_NOOP("tw::CompletionScreen", "Copied"));
    // Where the copy goes when the game quits, the button says so.
    static inline const QString COPIED_WHILE_OPEN_TEXT = QStringLiteral(
        QT_TRANSLATE_NOOP("tw::CompletionScreen", "Copied  ·  paste before closing"));
    static inline const QString SHARE_CODE_TEXT =
        QStringLiteral(QT_TRANSLATE_NOOP("tw::CompletionScreen", "Share this board"));
    static inline const QString PLAY_CODE_TEXT =
        QStringLiteral(QT_TRANSLATE_NOOP("tw::CompletionScreen", "Play a code"));
    static constexpr int PORTRAIT_SIDE = 228;
    static constexpr double PORTRAIT_FROM = 0.72;
    static constexpr double PORTRAIT_POP_S = 0.28;
    static constexpr int COLUMN_MAX_W = 340;

    // Enters the screen: reports "celebration" to the ad service, counts the clear for ad
    // pacing unless it repeats an earlier one, and reads what it shows from the play state
    // now. Every reference must outlive the screen; `ui.game` is `services.game`. `clock` gives
    // the daily countdown, `android` the share sheet, and `random` (the program's unseeded
    // source) the confetti's scatter.
    CompletionScreen(Services& services, const UiContext& ui, const Clock& clock,
                     AndroidBridge& android, Random& random, FrameTicker& frames,
                     QWidget* parent = nullptr);
    ~CompletionScreen() override;

    // Where the screen leads. Every way out already goes through the ad service's
    // after_celebration, which may show an interstitial first; the callbacks run inside it
    // and only switch screens. For `on_play` the next board has been started already.
    void set_on_home(std::function<void()> on_home) { _on_home = std::move(on_home); }
    void set_on_play(std::function<void()> on_play) { _on_play = std::move(on_play); }
    void set_on_play_code(std::function<void()> on_play_code) {
        _on_play_code = std::move(on_play_code);
    }

    // Where the clear of the play state counts: campaign, daily or endless.
    static Mode mode_of(const GameState& game);
    // "★" per star up to three, "☆" for the rest.
    static QString star_text(int stars);
    // "Copied", or what to do before quitting where the copy goes with the game.
    static QString copied_text(const PlatformInfo& platform);
    // The friend shown: the resident of meadow (level id + stars − 1), taken non-negative,
    // or the selected friend when the level has no residents.
    static std::string featured_friend(const GameState& game);
    // The three lines of the score panel: score, time and the reason.
    static QString result_text(const GameState& game, const SaveManager& save, Mode mode);
    // "Hardest step: <technique>" for the board just cleared, from its level record (or
    // graded, for an endless board); "" when there is none to name.
    static QString technique_text(const GameState& game, LevelCatalog& catalog);

    // The share press of a daily clear; "Copied" shows when the text went to the clipboard.
    // Where the platform has no clipboard, say so first (the port cannot tell).
    void set_clipboard_available(bool available) { _clipboard = available; }

    // One frame of the portrait's pop, the faces and the confetti, `seconds` after the last.
    void advance_frame(double seconds);
    bool needs_frames() const;

    // Read-only views for the shell and tests; a part the mode does not show is null.
    Mode mode() const { return _mode; }
    int64_t level_id() const { return _level_id; }
    int stars_shown() const { return _stars_shown; }
    QLabel* headline() const { return _headline; }
    AnimalFace* portrait() const { return _portrait; }
    QLabel* friend_line() const { return _friend_line; }
    QLabel* technique_line() const { return _technique_line; }
    QLabel* stars_label() const { return _stars_label; }
    QLabel* result_label() const { return _result; }
    QLabel* streak_label() const { return _streak; }
    QLabel* daily_label() const { return _daily; }
    QLabel* all_done_label() const { return _all_done; }
    KitButton* next_button() const { return _next_btn; }
    KitButton* home_button() const { return _home_btn; }
    KitButton* replay_button() const { return _replay_btn; }
    KitButton* share_button() const { return _share_btn; }
    QLabel* code_label() const { return _code_line; }
    KitButton* play_code_button() const { return _play_code_btn; }
    ConfettiBurst* confetti() const { return _confetti; }
    double portrait_scale() const { return _portrait_scale; }
    bool leaving() const { return _leaving; }
    const std::string& last_share_result() const { return _share_result; }

  private:
    Services& _services;
    GameState& _game;
    UiContext _ui;
    const Clock& _clock;
    AndroidBridge& _android;
    Random& _random;
    FrameClient _frames;
    std::function<void()> _on_home;
    std::function<void()> _on_play;
    std::function<void()> _on_play_code;

    Mode _mode = Mode::CAMPAIGN;
    int64_t _level_id = 0;
    int _stars_shown = 0;
    bool _clipboard = true;
    bool _leaving = false;
    std::string _share_result;

    QWidget* _column = nullptr;
    QLabel* _headline = nullptr;
    QWidget* _portrait_box = nullptr;
    AnimalFace* _portrait = nullptr;
    QLabel* _friend_line = nullptr;
    QLabel* _technique_line = nullptr;  // the hardest technique the board needs
    QLabel* _stars_label = nullptr;
    QLabel* _result = nullptr;
    QLabel* _streak = nullptr;
    QLabel* _daily = nullptr;
    QLabel* _all_done = nullptr;
    KitButton* _next_btn = nullptr;
    KitButton* _home_btn = nullptr;
    KitButton* _replay_btn = nullptr;
    KitButton* _share_btn = nullptr;
    QLabel* _code_line = nullptr;
    KitButton* _play_code_btn = nullptr;
    QPointer<ConfettiBurst> _confetti;

    bool _portrait_popping = false;
    double _portrait_elapsed = 0.0;
    double _portrait_scale = 1.0;

    void _build();
    QWidget* _build_headline();
    QWidget* _build_portrait();
    QWidget* _build_score_panel();
    void _build_streak(QVBoxLayout* column);
    void _build_mode_section(QVBoxLayout* column);
    KitButton* _add_button(QVBoxLayout* column, KitButton* button, const char* name);
    void _place_portrait();

    // Hands `action` to the ad service; the first way out taken is the only one.
    void _leave(std::function<void()> action);
    void _go_home();
    void _play_next_level(int64_t level_id);
    void _play_next_endless();
    void _replay();
    void _share();
    void _build_code_section(QVBoxLayout* column);
    void _play_code();
    void _want_frames();
};

}  // namespace tw
