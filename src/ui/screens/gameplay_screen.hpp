// The screen a level is played on, in every mode: header, strike paws, roster, rules strip,
// board, status line, hint actions and tools. It follows the play state's signals, hosts the
// goose and the gameplay cards, and leads on after a clear or to the home screen.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "platform/signal.hpp"
#include "ui/kit/fitted_label.hpp"
#include "ui/kit/frame_ticker.hpp"
#include "ui/kit/ui_factory.hpp"

class QLabel;

namespace tw {

class BoardView;
class Clock;
class FriendRoster;
class GameState;
class HonkPeek;
class Level1Tutorial;
class LevelCatalog;
class MeadowMoment;
class OverlayLayer;
class PawRow;
class RulesStrip;
class Random;
class Scheduler;
class Services;
struct HintRecord;

class GameplayScreen : public QWidget {
    Q_OBJECT

  public:
    static constexpr double CLEAR_WAIT_S = 0.35;
    static constexpr double SHORT_CLEAR_WAIT_S = 0.2;
    static inline const QString TIP_LEVEL_2 = QStringLiteral(
        QT_TRANSLATE_NOOP("tw::GameplayScreen", "One friend in every row and every column."));
    static inline const QString TIP_LEVEL_3 = QStringLiteral(QT_TRANSLATE_NOOP(
        "tw::GameplayScreen", "Friends need space. They can't touch, even at the corners."));
    static inline const QString OVERLAP_TEXT = QStringLiteral(
        QT_TRANSLATE_NOOP("tw::GameplayScreen", "Something overlaps — easy to fix!"));
    static inline const QString NO_HINT_TEXT =
        QStringLiteral(QT_TRANSLATE_NOOP("tw::GameplayScreen", "No hint available"));
    static inline const QString FRESH_START_TEXT =
        QStringLiteral(QT_TRANSLATE_NOOP("tw::GameplayScreen", "Fresh start — you've got this."));
    static inline const QString LEAF_ADDED_TEXT =
        QStringLiteral(QT_TRANSLATE_NOOP("tw::GameplayScreen", "A hint leaf was added."));
    static inline const QString NO_VIDEO_TEXT = QStringLiteral(
        QT_TRANSLATE_NOOP("tw::GameplayScreen", "No video this time. The meadow is still free."));

    // The board never shrinks below this; the window's minimum keeps it in reach.
    static constexpr int BOARD_MIN = 120;
    // The widest the column reads well standing up; beside the board, the controls' column.
    static constexpr int PORTRAIT_MAX = 600;
    static constexpr int SIDE_MIN = 280;
    static constexpr int SIDE_MAX = 360;
    // A column narrower than this packs the tool buttons tighter.
    static constexpr int ROOMY_TOOLS = 312;
    // Beside the board only when that makes it this much larger than standing up.
    static constexpr int SIDE_GAIN = 16;
    static constexpr int STATUS_LINES = 3;
    // The gap between rows where room is short.
    static constexpr int TIGHT_GAP = 4;
    // The title's letters never get smaller than this before the text is cut.
    static constexpr int TITLE_MIN_PX = 14;

    // How the screen sits in its window: the controls above and below the board, or beside
    // it; the rules strip left out where the board would otherwise lose height (the "Rules"
    // button opens the same cards); the tool buttons packed tighter in a narrow column.
    struct Fit {
        bool landscape = false;
        bool strip = true;
        bool roomy_tools = true;
        int gap = 8;         // between the rows
        bool spacer = true;  // the small room under the tools
        int side_width = 0;  // the controls' column beside the board
        int card_width = 0;  // the card's widest
        bool operator==(const Fit&) const = default;
    };
    const Fit& fit() const { return _fit; }

    // Enters the screen: starts a board when the play state has none, builds the widgets and
    // subscribes to the play state. Every reference must outlive the screen; `ui.game` is
    // `services.game`. Frames come from `frames` only while something moves; `random` (the
    // program's unseeded source) scatters the board's sparkles.
    GameplayScreen(Services& services, const UiContext& ui, const Clock& clock,
                   Scheduler& scheduler, Random& random, FrameTicker& frames,
                   QWidget* parent = nullptr);
    ~GameplayScreen() override;

    // Where the screen leads: the shell decides what the home screen is and what follows a
    // clear. Either may replace this screen from inside the call.
    void set_on_home(std::function<void()> on_home) { _on_home = std::move(on_home); }
    void set_on_cleared(std::function<void()> on_cleared) { _on_cleared = std::move(on_cleared); }
    // "Replay Tutorial" in the pause card has started level 1; the shell puts a fresh
    // gameplay screen up for it.
    void set_on_replay(std::function<void()> on_replay) { _on_replay = std::move(on_replay); }

    // Texts worked out from the play state.
    static QString title_for(const GameState& game, const LevelCatalog& catalog);
    static QString hint_caption(int leaves);
    static QString apply_caption(const HintRecord& hint);

    // One frame of the board, the goose and the clear wait, `seconds` after the last.
    void advance_frame(double seconds);
    bool needs_frames() const;

    // The overlays (see GameplayOverlays); each toggles or opens its card.
    void _open_rules();
    void _toggle_pause();
    void _open_tutorial(const QString& text, int64_t level_id);
    void _show_retry();

    // Read-only views for the shell, the tutorial and tests.
    BoardView* board_view() const { return _board_view; }
    QLabel* level_label() const { return _level_label; }
    PawRow* paws() const { return _paws; }
    FriendRoster* roster() const { return _roster; }
    RulesStrip* rules_strip() const { return _rules_strip; }
    QLabel* status_line() const { return _hint_label; }
    QWidget* hint_actions() const { return _hint_actions; }
    KitButton* apply_button() const { return _apply_btn; }
    KitButton* cancel_button() const { return _cancel_btn; }
    KitButton* hint_button() const { return _hint_btn; }
    KitButton* undo_button() const { return _undo_btn; }
    KitButton* restart_button() const { return _restart_btn; }
    KitButton* back_button() const { return _back_btn; }
    KitButton* rules_button() const { return _rules_btn; }
    KitButton* pause_button() const { return _pause_btn; }
    KitButton* video_button() const { return _video_btn; }
    QWidget* card() const { return _card; }
    QWidget* header() const { return _header; }
    QWidget* tools() const { return _tools; }
    HonkPeek* honk() const { return _honk_peek; }
    // The first-level tutorial while it runs; none once it has finished.
    Level1Tutorial* interactive_tutorial() const;
    OverlayLayer* rules_layer() const;
    OverlayLayer* pause_layer() const;
    OverlayLayer* retry_layer() const;
    MeadowMoment* meadow_moment() const;
    bool leaving_complete() const { return _leaving_complete; }
    bool skip_complete() const { return _skip_complete; }
    bool pending_strikeout() const { return _pending_strikeout; }
    bool clear_wait_running() const { return _clear_wait_running; }

    // The status line shows the play time and a tick to move it on is waiting.
    bool timer_ticking() const { return _tick != 0; }

  protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    bool _play_key(QKeyEvent* event);
    Services& _services;
    GameState& _game;
    UiContext _ui;
    const Clock& _clock;
    Scheduler& _scheduler;
    Random& _random;
    FrameTicker& _ticker;
    FrameClient _frames;
    std::function<void()> _on_home;
    std::function<void()> _on_cleared;
    std::function<void()> _on_replay;
    std::vector<Connection> _links;

    MarginBox* _margin = nullptr;
    QWidget* _card = nullptr;
    // Above and below the board when standing up; beside it, one over the other.
    QWidget* _top = nullptr;
    QWidget* _bottom = nullptr;
    QWidget* _header = nullptr;
    QWidget* _tools = nullptr;
    QBoxLayout* _side = nullptr;
    QWidget* _spacer = nullptr;
    Fit _fit;
    bool _fitted = false;
    int _gap = 8;
    BoardView* _board_view = nullptr;
    FittedLabel* _level_label = nullptr;
    PawRow* _paws = nullptr;
    FriendRoster* _roster = nullptr;
    RulesStrip* _rules_strip = nullptr;
    QLabel* _hint_label = nullptr;
    QWidget* _hint_actions = nullptr;
    KitButton* _apply_btn = nullptr;
    KitButton* _cancel_btn = nullptr;
    KitButton* _hint_btn = nullptr;
    KitButton* _undo_btn = nullptr;
    KitButton* _restart_btn = nullptr;
    KitButton* _back_btn = nullptr;
    KitButton* _rules_btn = nullptr;
    KitButton* _pause_btn = nullptr;
    KitButton* _video_btn = nullptr;
    HonkPeek* _honk_peek = nullptr;
    QPointer<OverlayLayer> _pause_layer;
    QPointer<OverlayLayer> _rules_layer;
    QPointer<OverlayLayer> _retry_layer;
    QPointer<MeadowMoment> _moment_layer;
    QPointer<Level1Tutorial> _interactive_tutorial;

    bool _leaving_complete = false;
    bool _skip_complete = false;
    bool _pending_strikeout = false;
    bool _clear_wait_running = false;
    double _clear_wait_s = 0.0;
    double _clear_waited_s = 0.0;

    void _ensure_board();
    void _build(Scheduler& scheduler);
    QWidget* _build_header();
    QWidget* _build_hint_actions();
    QWidget* _build_tools();
    QWidget* _build_bottom();
    Fit _fit_for(QSize screen) const;
    int _rows_height(const QWidget* rows, const Fit& fit) const;
    void _apply_fit(const Fit& fit);
    void _arrange(bool landscape);
    void _pack_tools(bool roomy);
    void _subscribe();
    void _enter_tutorial();
    void _start_interactive_tutorial(int step);
    void _run_qa_hook();

    void _on_board_changed();
    void _show_hint(const HintRecord& hint);
    void _on_invalid_placement(const std::string& reason);
    void _on_strikes_exhausted();
    void _on_goose_finished();
    void _on_level_completed();
    void _finish_clear_wait();
    void _show_meadow_moment(bool lead_on);
    void _leave_for_completion();
    void _on_setting_changed(const std::string& key);
    void _ask_rewarded_hint();
    void _qa_refused_seat();

    // The status line; `announce` also alerts a listening screen reader.
    void _set_status(const QString& text, bool announce = true);
    // The play clock counts only while the board is seen: not on another screen, not under
    // a card. The status line's time moves once a second while it counts, and no timer
    // runs otherwise.
    bool _status_is_time = false;
    uint64_t _tick = 0;  // the waiting tick's timer, 0 for none
    void _refresh_status();
    void _show_time();
    void _sync_covered();
    void _watch_cover(OverlayLayer* layer);
    void _sync_tick();

    void _want_frames();
    void _go_home();
    bool _left() const;
};

}  // namespace tw
