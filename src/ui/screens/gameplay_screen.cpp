// Building the gameplay screen, following the play state's signals, the clear sequence, the
// tip cards and the QA scenarios.
#include "ui/screens/gameplay_screen.hpp"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTouchEvent>
#include <algorithm>

#include "puzzle/json_read.hpp"
#include "puzzle/puzzle_types.hpp"
#include "puzzle/scoring.hpp"
#include "services/services.hpp"
#include "ui/board/board_view.hpp"
#include "ui/board/friend_roster.hpp"
#include "ui/board/honk_peek.hpp"
#include "ui/board/paw_row.hpp"
#include "ui/kit/app_theme.hpp"
#include "ui/kit/fitted_label.hpp"
#include "ui/kit/message_words.hpp"
#include "ui/kit/panel_style.hpp"
#include "ui/kit/qt_text.hpp"
#include "ui/kit/spoken_name.hpp"
#include "ui/kit/theme_colors.hpp"
#include "ui/kit/translated.hpp"
#include "ui/screens/gameplay_overlays.hpp"
#include "ui/screens/level1_tutorial.hpp"
#include "ui/screens/meadow_moment.hpp"
#include "ui/screens/rules_strip.hpp"

namespace tw {

namespace {

using T = PuzzleTypes;

// Room around a row of buttons for their shadows.
QMargins shadow_room(std::initializer_list<const KitButton*> buttons) {
    // Takes the largest reach on each side separately, as one margin has to serve the whole row.
    // Reaches of 2, 1, 2, 5 and 3, 0, 3, 4 (left, top, right, bottom) give 3, 1, 3, 5. An empty
    // list gives no margins.
    QMargins room;
    for (const KitButton* button : buttons) {
        // The qualified name picks the function in `tw` itself, which takes button looks, and not
        // this one, which takes buttons.
        const QMargins reach = tw::shadow_room({button->looks().normal});
        room = QMargins(std::max(room.left(), reach.left()), std::max(room.top(), reach.top()),
                        std::max(room.right(), reach.right()),
                        std::max(room.bottom(), reach.bottom()));
    }
    return room;
}

// A record the play state hands out when it has nothing at all (no board).
bool is_empty(const HintRecord& hint) {
    // All five parts must be blank. A refusal that carries a message is not empty and still has
    // something to show.
    return !hint.ok && hint.type.empty() && hint.message.empty() && !hint.action && !hint.cell;
}

}  // namespace

// The steps depend on each other. The board comes first because _build() reads its size and the
// header its mode. Signals are connected once the widgets their handlers touch exist. The goose is
// made after the play area so that it lies above it, and the tutorial and the QA hook come last
// because they may open layers or use the goose at once.
GameplayScreen::GameplayScreen(Services& services, const UiContext& ui, const Clock& clock,
                               Scheduler& scheduler, Random& random, FrameTicker& frames,
                               QWidget* parent)
    : QWidget(parent),
      _services(services),
      _game(services.game),
      _ui(ui),
      _clock(clock),
      _scheduler(scheduler),
      _random(random),
      _ticker(frames),
      _frames(frames, [this](double seconds) { advance_frame(seconds); }) {
    setObjectName(QStringLiteral("gameplay_screen"));
    setAttribute(Qt::WA_AcceptTouchEvents);
    setFocusPolicy(Qt::StrongFocus);
    // A starting size, so that _build() has something to choose a fit from before any parent has
    // laid the screen out.
    resize(393, 852);

    _services.ads.set_screen("play");
    _ensure_board();
    _build(scheduler);
    _subscribe();
    _board_view->rebuild();
    // The board was started before the signals were connected, so the first refresh is made by
    // hand.
    _on_board_changed();

    _honk_peek = new HonkPeek(_ui, _clock, this);
    _honk_peek->setObjectName(QStringLiteral("honk_peek"));
    connect(_honk_peek, &HonkPeek::finished, this, [this] { _on_goose_finished(); });
    connect(_honk_peek, &HonkPeek::frames_needed, this, [this] { _want_frames(); });
    _honk_peek->raise();

    _enter_tutorial();
    _run_qa_hook();
}

GameplayScreen::~GameplayScreen() {
    // The children go after this body; none of their signals may reach a half-gone screen.
    _links.clear();
    if (_honk_peek) _honk_peek->disconnect(this);
    // The layers are held in guarded pointers, so one that is already deleted reads as null and is
    // skipped.
    for (OverlayLayer* layer : {_pause_layer.data(), _rules_layer.data(), _retry_layer.data()}) {
        if (layer) layer->disconnect(this);
    }
    // The waiting tick has captured this screen and would call into it after it is gone.
    if (_tick != 0) _scheduler.cancel(_tick);
    // The board is no longer seen, and no card of this screen lies over it any more.
    _game.hold_clock(GameState::ClockHold::AWAY);
    // The layers' closed() signals were cut above, so _sync_covered() will not run for them.
    // Without this release the cover hold would stay on in the play state, which lives on after
    // the screen.
    _game.release_clock(GameState::ClockHold::COVERED);
}

// --- entering --------------------------------------------------------------------------------

void GameplayScreen::_ensure_board() {
    // A board already in play is kept as it is; only a screen opened without one starts a level.
    if (_game.board()) return;
    LevelCatalog& catalog = _services.catalog;
    // At least 1, because std::clamp needs its upper bound to be no lower than its lower one, and
    // an empty catalog would give 0.
    const int64_t total = std::max<int64_t>(1, catalog.campaign_count());
    const int64_t slot =
        std::clamp<int64_t>(json_int(_services.save.data, "highest_slot", 1), 1, total);
    const int64_t id = catalog.level_id_for_slot(slot);
    _game.start_level(id > 0 ? id : 1);
    // A second try for a level that would not start. Even this may leave no board, which is why
    // later code still checks for one.
    if (!_game.board()) _game.start_level(1);
}

// Builds the top block, the board view and the bottom block as separate pieces and puts none of
// the three into the card's column itself. _apply_fit() runs last, when all of them exist. `_gap`
// has to be set before the blocks are built, because their layouts read it.
void GameplayScreen::_build(Scheduler& scheduler) {
    UiFactory::garden_background(_ui, this);
    _margin = UiFactory::safe_margin(_ui, this);
    _margin->set_max_content_width(PORTRAIT_MAX);

    auto* card = new Panel(AppTheme::card_style());
    card->setObjectName(QStringLiteral("play_card"));
    _card = card;
    _margin->box()->addWidget(card, 1);
    // Boards of 9 and more get the tighter gap: size 8 gives 8 pixels, size 9 gives 4. Without a
    // board the wide gap is used.
    const bool big = _game.board() && _game.board()->size >= 9;
    _gap = big ? 4 : 8;
    card->column(_gap);

    _top = new QWidget(card);
    _top->setObjectName(QStringLiteral("play_top"));
    auto* top = new QVBoxLayout(_top);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(_gap);
    top->addWidget(_build_header());

    _paws = new PawRow(_game, card);
    _paws->setObjectName(QStringLiteral("paws"));
    top->addWidget(_paws);

    _roster = new FriendRoster(_ui, card);
    _roster->setObjectName(QStringLiteral("roster"));
    top->addWidget(_roster);

    _rules_strip = new RulesStrip(_ui, card);
    connect(_rules_strip, &RulesStrip::expanded, this, [this] { _open_rules(); });
    top->addWidget(_rules_strip);

    _board_view = new BoardView(_game, _ui, _clock, scheduler, _random, _ticker, card);
    _board_view->setObjectName(QStringLiteral("board_view"));
    _board_view->setMinimumSize(BOARD_MIN, BOARD_MIN);
    _board_view->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The board view does not drive its own animation. It asks through this callback, and
    // advance_frame() then moves it on together with the goose and the meadow moment.
    _board_view->set_frame_request([this] { _want_frames(); });

    _bottom = _build_bottom();
    _apply_fit(_fit_for(size()));
}

QWidget* GameplayScreen::_build_bottom() {
    auto* bottom = new QWidget(_card);
    bottom->setObjectName(QStringLiteral("play_bottom"));
    auto* column = new QVBoxLayout(bottom);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(_gap);

    KitLabel* status = UiFactory::body_label(_ui, QString(), 13);
    status->setObjectName(QStringLiteral("status_line"));
    // Room for three lines, the longest hints in a narrow column, so that no message
    // pushes the board about.
    status->setFixedHeight(STATUS_LINES * status->fontMetrics().height());
    _hint_label = status;
    column->addWidget(status);

    column->addWidget(_build_hint_actions());
    column->addWidget(_build_tools());

    // Decided once, while the screen is built; a later change in what the ads service answers does
    // not add or remove the button.
    if (_services.ads.reward_button_visible()) {
        _video_btn = UiFactory::white_pill_button(_ui, tr("Optional video"));
        _video_btn->setObjectName(QStringLiteral("video_button"));
        connect(_video_btn, &QAbstractButton::clicked, this, [this] { _ask_rewarded_hint(); });
        column->addWidget(_video_btn, 0, Qt::AlignHCenter);
    }

    _spacer = new QWidget(bottom);
    // The spacer only takes up room, so presses on it go through to what lies behind.
    _spacer->setAttribute(Qt::WA_TransparentForMouseEvents);
    _spacer->setFixedHeight(6);
    column->addWidget(_spacer);
    return bottom;
}

QWidget* GameplayScreen::_build_header() {
    // Made without a parent; the layout that takes the returned widget gives it one.
    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("header"));
    _header = header;
    auto* row = new QHBoxLayout(header);
    row->setSpacing(8);

    _back_btn = UiFactory::ghost_button(_ui, QStringLiteral("←"), tr("Back"));
    _back_btn->setObjectName(QStringLiteral("back_button"));
    connect(_back_btn, &QAbstractButton::clicked, this, [this] { _go_home(); });
    row->addWidget(_back_btn);

    // The daily title starts smaller, at 18 pixels instead of 22. The same number goes to the
    // label and to the font below, so the two must stay in step.
    const int title_px = _game.is_daily() ? 18 : 22;
    // Takes what the buttons leave: a long title gets smaller, then is cut.
    _level_label = new FittedLabel(title_px, TITLE_MIN_PX);
    _level_label->setObjectName(QStringLiteral("level_title"));
    _level_label->setAlignment(Qt::AlignCenter);
    AppTheme::apply_label(_ui, _level_label, title_px, ThemeColors::COCOA, true);
    row->addWidget(_level_label, 1);

    _rules_btn = UiFactory::white_pill_button(_ui, tr("Rules"));
    _rules_btn->setObjectName(QStringLiteral("rules_button"));
    AppTheme::apply_font(_ui, _rules_btn, 13, true);
    set_pill_margins(_rules_btn, 14, 8);
    _rules_btn->setMinimumSize(64, 40);
    connect(_rules_btn, &QAbstractButton::clicked, this, [this] { _open_rules(); });
    row->addWidget(_rules_btn, 0, Qt::AlignVCenter);

    _pause_btn = UiFactory::ghost_button(_ui, QStringLiteral("⚙"), tr("Pause and settings"));
    _pause_btn->setObjectName(QStringLiteral("pause_button"));
    connect(_pause_btn, &QAbstractButton::clicked, this, [this] { _toggle_pause(); });
    row->addWidget(_pause_btn);
    // Set last, since the margins are worked out from the looks of the three finished buttons.
    row->setContentsMargins(shadow_room({_back_btn, _rules_btn, _pause_btn}));
    return header;
}

// The row is built hidden and shown only while a hint waits for an answer. Both
// _on_board_changed() and _show_hint() switch the row and its two buttons together, so all three
// start hidden here.
QWidget* GameplayScreen::_build_hint_actions() {
    _hint_actions = new QWidget;
    _hint_actions->setObjectName(QStringLiteral("hint_actions"));
    auto* row = new QHBoxLayout(_hint_actions);
    row->setSpacing(10);
    row->setAlignment(Qt::AlignCenter);

    _apply_btn = UiFactory::mint_button(_ui, tr("Apply"));
    _apply_btn->setObjectName(QStringLiteral("apply_button"));
    AppTheme::apply_font(_ui, _apply_btn, 16, true);
    _apply_btn->setMinimumSize(120, 48);
    connect(_apply_btn, &QAbstractButton::clicked, this, [this] { _game.apply_pending_hint(); });
    row->addWidget(_apply_btn);

    _cancel_btn = UiFactory::white_pill_button(_ui, tr("Cancel"));
    _cancel_btn->setObjectName(QStringLiteral("cancel_button"));
    _cancel_btn->setMinimumSize(120, 48);
    connect(_cancel_btn, &QAbstractButton::clicked, this, [this] { _game.cancel_pending_hint(); });
    row->addWidget(_cancel_btn);

    // The row keeps its room while hidden, so the board stays put as a hint comes and goes.
    QSizePolicy keep = _hint_actions->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    _hint_actions->setSizePolicy(keep);
    row->setContentsMargins(shadow_room({_apply_btn, _cancel_btn}));
    // The margins must be set before this sum reads them. With margins of 4 and 8 and buttons 48
    // and 44 high, the row is fixed at 60. A fixed height does not depend on which buttons are on
    // show.
    _hint_actions->setFixedHeight(
        row->contentsMargins().top() + row->contentsMargins().bottom() +
        std::max(_apply_btn->sizeHint().height(), _cancel_btn->sizeHint().height()));
    _apply_btn->hide();
    _cancel_btn->hide();
    _hint_actions->hide();
    return _hint_actions;
}

QWidget* GameplayScreen::_build_tools() {
    auto* tools = new QWidget;
    tools->setObjectName(QStringLiteral("tools"));
    _tools = tools;
    auto* row = new QHBoxLayout(tools);
    row->setAlignment(Qt::AlignCenter);

    // Makes, names and adds one button, so the order of the calls below is the order in the row.
    auto tool = [this, row](const QString& text, const char* name) {
        KitButton* button = UiFactory::white_pill_button(_ui, text);
        button->setObjectName(QString::fromLatin1(name));
        AppTheme::apply_font(_ui, button, 15, true);
        row->addWidget(button);
        return button;
    };
    _undo_btn = tool(tr("Undo"), "undo_button");
    _hint_btn = tool(hint_caption(_services.save.hint_leaf_count()), "hint_button");
    _restart_btn = tool(tr("Restart"), "restart_button");
    // Runs once all three buttons exist, and before the shadow margins are taken from them.
    _pack_tools(true);
    row->setContentsMargins(shadow_room({_undo_btn, _hint_btn, _restart_btn}));

    // Undo and Restart only tell the play state. The screen redraws nothing here and follows
    // through the signals connected in _subscribe().
    connect(_undo_btn, &QAbstractButton::clicked, this, [this] { _game.undo(); });
    connect(_restart_btn, &QAbstractButton::clicked, this, [this] { _game.restart_level(); });
    connect(_hint_btn, &QAbstractButton::clicked, this, [this] {
        // The request already shows its hint through its signals; showing the returned
        // record once more changes nothing and covers a request made without listeners.
        const HintRecord hint = _game.request_hint();
        _show_hint(hint);
    });
    return tools;
}

// The connections are kept in `_links`, which the destructor clears, because the play state
// outlives this screen and would otherwise call into a deleted one. The handlers use the widgets,
// so _build() must have run before this.
void GameplayScreen::_subscribe() {
    _links.push_back(
        _game.level_completed.connect([this](int64_t, int, int) { _on_level_completed(); }));
    _links.push_back(_game.board_changed.connect([this] { _on_board_changed(); }));
    _links.push_back(_game.invalid_placement.connect(
        [this](int, const std::string& reason, int) { _on_invalid_placement(reason); }));
    _links.push_back(_game.strikes_exhausted.connect([this] { _on_strikes_exhausted(); }));
    _links.push_back(
        _game.hint_previewed.connect([this](const HintRecord& hint) { _show_hint(hint); }));
    // The clock may have stopped or started again, so the tick is brought into line even when the
    // line shows something other than the time.
    _links.push_back(_game.clock_changed.connect([this] {
        if (_status_is_time) _show_time();
        _sync_tick();
    }));
}

// Chooses what help a level opens with. QA scenarios get none, so that no card covers the scene.
// The interactive tutorial belongs to level 1 of the campaign; a daily or endless board with the
// same id does not start it.
void GameplayScreen::_enter_tutorial() {
    if (!_game.qa_force().empty()) return;
    const int64_t id = _game.current_level_id();
    if (id == 1 && !_game.is_daily() && !_game.is_endless()) {
        SaveManager& save = _services.save;
        // A requested replay goes before the saved progress and starts over even if the tutorial
        // was finished. Otherwise an unfinished one goes on at its saved step when it is active,
        // and starts at INTRO in any other state.
        if (_game.take_tutorial_replay()) {
            save.reset_interactive_tutorial();
            _start_interactive_tutorial(Level1Tutorial::INTRO);
        } else if (!save.interactive_tutorial_finished()) {
            _start_interactive_tutorial(save.interactive_tutorial_status() == "active"
                                            ? save.interactive_tutorial_step()
                                            : Level1Tutorial::INTRO);
        }
    }
    // The tip counts as shown only once its card is answered, see _open_tutorial().
    if ((id == 2 || id == 3) && !_services.save.tutorial_shown(id)) {
        _open_tutorial(id == 2 ? translated("tw::GameplayScreen", TIP_LEVEL_2)
                               : translated("tw::GameplayScreen", TIP_LEVEL_3),
                       id);
    }
}

Level1Tutorial* GameplayScreen::interactive_tutorial() const {
    return _interactive_tutorial.data();
}

// Only one tutorial runs at a time; a second call changes nothing. `finished` is connected and the
// pointer stored before enter_screen(), so a tutorial that ends during that call is still noticed.
void GameplayScreen::_start_interactive_tutorial(int step) {
    if (_interactive_tutorial) return;
    auto* tutorial = new Level1Tutorial(_services, _ui, _scheduler, _ticker, this);
    tutorial->configure(_board_view, _roster, step);
    connect(tutorial, &Level1Tutorial::finished, this, [this] { _interactive_tutorial = nullptr; });
    _interactive_tutorial = tutorial;
    tutorial->enter_screen();
}

// --- texts -----------------------------------------------------------------------------------

QString GameplayScreen::title_for(const GameState& game, const LevelCatalog& catalog) {
    // The modes are asked in a fixed order and the first match wins; only a board that is none of
    // them gets a level number.
    if (game.is_daily()) return tr("Daily");
    if (game.is_code()) {
        return game.code_kind() == "made" ? tr("Made board") : tr("Board code");
    }
    if (game.is_endless()) {
        // The index counts from zero, so the first endless board reads "Endless  ·  1".
        return tr("Endless  ·  %1").arg(game.endless_index() + 1);
    }
    // Players see the place in the campaign, not the id: level id 37 in slot 12 reads "Level 12".
    // A level without a slot falls back to its id.
    const int64_t slot = catalog.slot_for_level(game.current_level_id());
    return tr("Level %1").arg(slot > 0 ? slot : game.current_level_id());
}

// Three leaves read "Hint 3"; with none left the number is dropped instead of showing "Hint 0".
QString GameplayScreen::hint_caption(int leaves) {
    return leaves > 0 ? tr("Hint %1").arg(leaves) : tr("Hint");
}

// A hint that names no action is treated as a notice. Such hints have nothing to put on the board,
// so the button only acknowledges them.
QString GameplayScreen::apply_caption(const HintRecord& hint) {
    const std::string action = hint.action_or("notice");
    return action == "none" || action == "notice" ? tr("Got it") : tr("Apply");
}

// --- play-state signals ----------------------------------------------------------------------

void GameplayScreen::_on_board_changed() {
    _paws->refresh();
    _roster->refresh();
    _hint_btn->setText(hint_caption(_services.save.hint_leaf_count()));

    // The pending hint alone decides about all three widgets, so applying, cancelling or any other
    // move that drops the hint also clears the buttons.
    const bool pending = _game.pending_hint().has_value();
    _apply_btn->setVisible(pending);
    _cancel_btn->setVisible(pending);
    _hint_actions->setVisible(pending);

    _refresh_status();
    _level_label->set_full_text(title_for(_game, _services.catalog));
}

// What the status line says when nothing has just spoken in it: a check's finding, an
// overlap, the time, or nothing. A wrong seat's reason and a hint's text stay until the
// board moves on.
void GameplayScreen::_refresh_status() {
    // While a hint is pending or an error has a reason, the line is left as it is. Below that, a
    // check's finding goes before an overlap, and an overlap before the time.
    if (!_game.pending_hint() && _game.last_error().reason.empty()) {
        if (!_game.last_check_message().empty()) {
            // A finding without words of its own here shows as the play state put it.
            const QString words = MessageWords::check(_game.last_check());
            _set_status(words.isEmpty() ? qs(_game.last_check_message()) : words);
        } else if (_game.conflicts().has_conflict) {
            _set_status(translated("tw::GameplayScreen", OVERLAP_TEXT));
        } else if (!_game.highlight()) {
            // With a highlight on the board the line also keeps its text, as that text may be what
            // explains the highlight.
            if (_game.settings().show_timer) {
                _show_time();
            } else {
                // Clearing the line is not announced. _set_status() also marks it as no longer
                // showing the time, which stops the tick.
                _set_status(QString(), false);
            }
        }
    }
}

// Writes to the label directly and not through _set_status(), which would clear `_status_is_time`
// and cancel the very tick that keeps the time moving.
void GameplayScreen::_show_time() {
    const QString text = tr("Time %1").arg(MessageWords::time(_game.elapsed_ms()));
    if (_hint_label->text() != text) _hint_label->setText(text);
    // The time changes every second; readers are not interrupted for it.
    set_spoken_name(_hint_label, text, false);
    _status_is_time = true;
    _sync_tick();
}

// One tick at the next whole second of play, while the time is on show and counting.
void GameplayScreen::_sync_tick() {
    // All three must hold: the time is in the line, the setting is on and the clock is counting. A
    // paused clock therefore leaves no timer running behind a card.
    const bool wanted = _status_is_time && _game.settings().show_timer && _game.clock_counting();
    if (!wanted) {
        // The handle is cleared as it is cancelled, so a later call does not cancel it twice or
        // take it for a waiting tick.
        if (_tick != 0) _scheduler.cancel(std::exchange(_tick, 0));
        return;
    }
    // A tick that is already waiting is kept, so repeated calls do not pile up timers.
    if (_tick != 0) return;
    // Aims at the moment the shown second changes: 12340 ms played gives a wait of 660, and
    // exactly 12000 gives 1000, not 0. Working from the play time each time keeps small delays
    // from adding up.
    const int64_t to_next_second = 1000 - _game.elapsed_ms() % 1000;
    _tick = _scheduler.after_ms(to_next_second, TimerMode::ALWAYS, [this] {
        // Cleared before _show_time(), which calls _sync_tick() again; with the old handle still
        // set no further tick would be planned and the time would stop.
        _tick = 0;
        _show_time();
    });
}

// Works the hold out from the cards that are open now and keeps no count. When one of two cards
// closes, the other still holds the clock. Tips are covered as well, because they use the rules
// slot.
void GameplayScreen::_sync_covered() {
    if (pause_layer() || rules_layer() || retry_layer()) {
        _game.hold_clock(GameState::ClockHold::COVERED);
    } else {
        _game.release_clock(GameState::ClockHold::COVERED);
    }
}

// May run twice for one request, from the signal and from the Hint button, so it only sets values
// and can be repeated without harm. A refused hint shows its text without Apply and Cancel, since
// there is nothing to answer.
void GameplayScreen::_show_hint(const HintRecord& hint) {
    if (is_empty(hint)) return;
    _set_status(hint.message.empty() ? translated("tw::GameplayScreen", NO_HINT_TEXT)
                                     : qs(hint.message));
    _apply_btn->setVisible(hint.ok);
    _cancel_btn->setVisible(hint.ok);
    _hint_actions->setVisible(hint.ok);
    _apply_btn->setText(apply_caption(hint));
}

// The words come from the play state's last error, with the signal's reason as the fallback when
// that message has no wording here. The goose is given the board's current width before it is
// presented, and is raised because layers may have been added since it was made.
void GameplayScreen::_on_invalid_placement(const std::string& reason) {
    const QString words = MessageWords::refused_seat(_game.last_error().message);
    _set_status(words.isEmpty() ? qs(reason) : words);
    _paws->refresh();
    _honk_peek->board_width = _board_view->width();
    _honk_peek->raise();
    _honk_peek->present();
    // Only the tutorial's layer lies above the goose.
    if (_interactive_tutorial) _interactive_tutorial->bring_to_front();
}

void GameplayScreen::_on_strikes_exhausted() {
    // When the last strike comes while the goose is still up, the retry card waits for it to
    // finish and _on_goose_finished() opens it.
    if (_honk_peek->visible_now) {
        _pending_strikeout = true;
    } else {
        _show_retry();
    }
}

void GameplayScreen::_on_goose_finished() {
    // The goose finishes after each refused seat it appears for; only one that ended the last
    // strike leads on to the card.
    if (!_pending_strikeout) return;
    _pending_strikeout = false;
    _show_retry();
}

// --- the clear -------------------------------------------------------------------------------

void GameplayScreen::_on_level_completed() {
    // Starts the clear: celebration, a short wait, the meadow moment, then the completion screen.
    // `_leaving_complete` is not reset here, so a second signal is ignored, and from now on taps
    // and Esc shorten the wait instead of playing.
    if (_leaving_complete) return;
    _leaving_complete = true;
    _skip_complete = false;
    _board_view->celebrate();
    // The wait is counted in frame time by advance_frame() and not by a timer, so it needs the
    // frames requested below.
    _clear_wait_s = _game.settings().reduced_motion || _game.completion_replay()
                        ? SHORT_CLEAR_WAIT_S
                        : CLEAR_WAIT_S;
    _clear_waited_s = 0.0;
    _clear_wait_running = true;
    _want_frames();
}

void GameplayScreen::_finish_clear_wait() {
    // Cleared first, so later frames do not finish the wait again.
    _clear_wait_running = false;
    if (_left()) return;
    // A moment already up (the QA scene) is not stacked on; the clear goes straight on.
    if (meadow_moment()) {
        _leave_for_completion();
        return;
    }
    _show_meadow_moment(true);
}

// `lead_on` tells a real clear from a scene that is only put on show: without it, dismissing the
// moment leads nowhere. The second check for an open moment keeps two from being stacked.
void GameplayScreen::_show_meadow_moment(bool lead_on) {
    if (meadow_moment()) return;
    _moment_layer = new MeadowMoment(_ui, _services.save, this);
    // The wording depends on whether another level follows; an id of 0 or less means there is
    // none.
    _moment_layer->set_next_text(MeadowMoment::next_text_for(
        _game, _services.catalog.next_level_id(_game.current_level_id()) > 0));
    connect(_moment_layer, &MeadowMoment::frames_needed, this, [this] { _want_frames(); });
    _moment_layer->celebrate(_random);
    if (lead_on) {
        connect(_moment_layer, &MeadowMoment::dismissed, this,
                [this](bool) { _leave_for_completion(); });
    }
    _want_frames();
}

void GameplayScreen::_leave_for_completion() {
    // The shell switches to the completion screen.
    if (_left()) return;
    if (_on_cleared) _on_cleared();
}

// isHidden() tells whether the screen itself was hidden. Unlike a test for not being visible, it
// does not count a screen whose window alone is hidden as left.
bool GameplayScreen::_left() const {
    // The shell hides a screen the moment another replaces it.
    return isHidden();
}

// The one place that moves all animation on. Each part is advanced only if it asks for it, and a
// negative step counts as zero, so nothing runs backwards.
void GameplayScreen::advance_frame(double seconds) {
    const double dt = std::max(0.0, seconds);
    if (_board_view->needs_frames()) _board_view->advance(dt);
    if (_honk_peek->needs_frames()) _honk_peek->advance(dt);
    if (MeadowMoment* moment = meadow_moment(); moment && moment->needs_frames())
        moment->advance(dt);
    if (_clear_wait_running) {
        _clear_waited_s += dt;
        // The small tolerance covers rounding in the sum: ten steps of 0.1 add up to just under
        // 1.0 and would otherwise cost one more frame. A skip is acted on here, at the next frame,
        // not in the input handler that noted it.
        if (_skip_complete || _clear_waited_s >= _clear_wait_s - 1e-9) _finish_clear_wait();
    }
    // Asked last, because the end of the wait may just have opened a meadow moment that needs
    // frames of its own.
    if (!needs_frames()) _frames.stop_frames();
}

// The goose may still be missing here: the board view can ask for frames while the constructor is
// running, before the goose is made.
bool GameplayScreen::needs_frames() const {
    const MeadowMoment* moment = meadow_moment();
    return _clear_wait_running || _board_view->needs_frames() ||
           (_honk_peek && _honk_peek->needs_frames()) || (moment && moment->needs_frames());
}

void GameplayScreen::_want_frames() {
    if (needs_frames()) _frames.request_frames();
}

// Accepting the touch makes it the screen's own, and it is not sent again as a mouse press. It
// only sets the flag; advance_frame() ends the wait.
bool GameplayScreen::event(QEvent* event) {
    if (event->type() == QEvent::TouchBegin && _leaving_complete) {
        _skip_complete = true;
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void GameplayScreen::mousePressEvent(QMouseEvent* event) {
    if (_leaving_complete) {
        _skip_complete = true;
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void GameplayScreen::keyPressEvent(QKeyEvent* event) {
    const bool cancel = event->key() == Qt::Key_Back || event->key() == Qt::Key_Escape;
    // During the clear, Esc and Back hurry it along instead of going home, so the completion is
    // not lost. Other keys are left to QWidget, and play keys no longer act.
    if (cancel && _leaving_complete) {
        _skip_complete = true;
        event->accept();
        return;
    }
    if (!_leaving_complete && _play_key(event)) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

// The screen's keys wherever the focus is on it (the cards above it keep theirs): Esc closes
// the newest card or goes home, Z or Ctrl+Z undoes, H asks for a hint.
bool GameplayScreen::_play_key(QKeyEvent* event) {
    const int key = event->key();
    // The keypad flag tells where a key sits, not that a modifier is held, so it is dropped before
    // the comparisons below.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (key == Qt::Key_Back || key == Qt::Key_Escape) {
        if (OverlayLayer* top = OverlayLayer::top_of(this)) {
            // The result is not looked at: a card without a cancel action still uses up the key,
            // and the player is not sent home from under it.
            top->cancel();
        } else {
            _go_home();
        }
        return true;
    }
    // With a card open the letters do nothing. Repeats are dropped too, so holding Z undoes one
    // step and holding H does not ask for one hint after another.
    if (OverlayLayer::top_of(this) || event->isAutoRepeat()) return false;
    if (key == Qt::Key_Z && (mods == Qt::NoModifier || mods == Qt::ControlModifier)) {
        // Goes through the button, so the key runs the same handler as a tap and does nothing
        // while the button is disabled.
        _undo_btn->click();
        return true;
    }
    if (key == Qt::Key_H && mods == Qt::NoModifier) {
        _hint_btn->click();
        return true;
    }
    return false;
}

// The screen hands its focus on: to the newest card when one is open, else to the board,
// whose cursor is where keyboard play begins.
void GameplayScreen::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    if (OverlayLayer* top = OverlayLayer::top_of(this)) {
        // A layer that closes with nowhere to return to gives its focus to this screen, and the
        // call comes here. That layer is already closing, so it is skipped and the focus goes to
        // the next card or the board.
        top->focus_first();
    } else if (_board_view) {
        _board_view->setFocus(Qt::OtherFocusReason);
    }
}

void GameplayScreen::hideEvent(QHideEvent* event) {
    // Time out of sight does not count as play. showEvent() releases the same hold, which is
    // separate from the one for cards, so coming back with a card open leaves the clock stopped.
    _game.hold_clock(GameState::ClockHold::AWAY);
    QWidget::hideEvent(event);
}

void GameplayScreen::showEvent(QShowEvent* event) {
    _game.release_clock(GameState::ClockHold::AWAY);
    QWidget::showEvent(event);
    // Leads to focusInEvent(), which passes the focus on, so keys work without a first tap.
    setFocus(Qt::OtherFocusReason);
}

// --- overlays --------------------------------------------------------------------------------

OverlayLayer* GameplayScreen::rules_layer() const {
    // A closed layer lives on until its delayed deletion, so the pointer alone is not enough: a
    // closing one already counts as gone. The other getters follow the same rule.
    return _rules_layer && !_rules_layer->closing() ? _rules_layer.data() : nullptr;
}

OverlayLayer* GameplayScreen::pause_layer() const {
    return _pause_layer && !_pause_layer->closing() ? _pause_layer.data() : nullptr;
}

OverlayLayer* GameplayScreen::retry_layer() const {
    return _retry_layer && !_retry_layer->closing() ? _retry_layer.data() : nullptr;
}

MeadowMoment* GameplayScreen::meadow_moment() const {
    return _moment_layer && !_moment_layer->closing() ? _moment_layer.data() : nullptr;
}

// Works as a toggle. The header button, the strip and the card's own Close and Esc all call it,
// and the state of the layer decides whether it opens or closes.
void GameplayScreen::_open_rules() {
    _services.audio.play_button();
    if (OverlayLayer* open = rules_layer()) {
        // close_layer() emits closed(), which runs _sync_covered(); the clock needs no further
        // care here.
        open->close_layer();
        _rules_layer = nullptr;
        return;
    }
    _rules_layer = GameplayOverlays::rules(_ui, this, [this] { _open_rules(); });
    _watch_cover(_rules_layer);
}

// A toggle like _open_rules(), used by the button in the header and by Resume and Esc on the card.
// Home leaves the card open; the destructor drops its hold on the clock if the screen goes.
void GameplayScreen::_toggle_pause() {
    _services.audio.play_button();
    if (OverlayLayer* open = pause_layer()) {
        open->close_layer();
        _pause_layer = nullptr;
        // The card may have turned the timer on or off.
        _refresh_status();
        return;
    }
    _pause_layer = GameplayOverlays::pause(
        _ui, this, _services, [this] { _toggle_pause(); }, [this] { _go_home(); },
        [this](const std::string& key, const nlohmann::json&) { _on_setting_changed(key); },
        [this] {
            // The callback is read when the replay is pressed, not when the card is built, so one
            // that was set in between is used.
            if (_on_replay) _on_replay();
        });
    _watch_cover(_pause_layer);
}

// Only these two settings change what this screen itself draws. The card is still open at this
// point, so the screen is already right when it closes.
void GameplayScreen::_on_setting_changed(const std::string& key) {
    if (key == "relaxed_mode") _paws->refresh();
    if (key == "show_timer") _refresh_status();
}

// The tip shares `_rules_layer` with the rules card, so the two are not open together and the tip
// holds the clock in the same way.
void GameplayScreen::_open_tutorial(const QString& text, int64_t level_id) {
    if (rules_layer()) return;
    _rules_layer = GameplayOverlays::tip(_ui, this, text, [this, level_id] {
        // Recorded when the card is answered and not when it opens, so a player who leaves before
        // that sees the tip again next time.
        _services.save.mark_tutorial_shown(level_id);
        if (OverlayLayer* open = rules_layer()) open->close_layer();
        _rules_layer = nullptr;
    });
    _watch_cover(_rules_layer);
}

void GameplayScreen::_show_retry() {
    if (retry_layer()) return;
    _retry_layer = GameplayOverlays::retry(
        _ui, this,
        [this] {
            // The board is reset while the card still covers it; closing then lets the clock go on
            // the fresh board.
            _game.retry_after_strikes();
            if (OverlayLayer* open = retry_layer()) open->close_layer();
            _retry_layer = nullptr;
            // Said last, because the reset may refresh the status line and would then wipe these
            // words.
            _set_status(translated("tw::GameplayScreen", FRESH_START_TEXT));
        },
        [this] { _go_home(); });
    _watch_cover(_retry_layer);
}

// Call it after the layer has been stored in its member, as _sync_covered() looks at the members.
// On closed() the layer is already marked as closing, so it no longer counts and the hold can be
// dropped.
void GameplayScreen::_watch_cover(OverlayLayer* layer) {
    if (layer) connect(layer, &OverlayLayer::closed, this, [this] { _sync_covered(); });
    _sync_covered();
}

// --- the rest --------------------------------------------------------------------------------

void GameplayScreen::_set_status(const QString& text, bool announce) {
    if (_hint_label->text() != text) _hint_label->setText(text);
    // A wrong seat's reason or a hint lands here, away from where the player is; readers
    // are told at once, as by a live region.
    set_spoken_name(_hint_label, text, announce);
    // Words have taken the line over from the time. Without this a waiting tick would write the
    // time over them within a second.
    _status_is_time = false;
    _sync_tick();
}

void GameplayScreen::_go_home() {
    if (_on_home) _on_home();
}

void GameplayScreen::_ask_rewarded_hint() {
    // The answer may come long after the request, when the player has left and the screen is gone;
    // the guarded pointer then reads null and the answer is dropped.
    QPointer<GameplayScreen> self(this);
    _services.ads.show_rewarded_hint([self](bool granted) {
        if (!self) return;
        if (granted) {
            self->_set_status(translated("tw::GameplayScreen", LEAF_ADDED_TEXT));
            // The leaf count has changed without a move on the board, so the caption is renewed
            // here and does not wait for the next board change.
            self->_hint_btn->setText(hint_caption(self->_services.save.hint_leaf_count()));
        } else {
            self->_set_status(translated("tw::GameplayScreen", NO_VIDEO_TEXT));
        }
    });
}

// --- QA scenarios (debug builds only: the play state keeps qa_force empty otherwise) ---------

void GameplayScreen::_run_qa_hook() {
    const std::string& qa = _game.qa_force();
    if (qa.empty()) return;
    if (qa == "rules") {
        _open_rules();
    } else if (qa == "pause" || qa == "pause_on" || qa == "pause_nav3") {
        _toggle_pause();
    } else if (qa == "hint") {
        const nlohmann::json level = _services.catalog.get_level(1);
        // The level's first solution cell is seated before the hint is asked for. Each step is
        // checked in turn, and if the level has no usable solution list or the cell lies off the
        // board, the hints are asked for on the board as it stands.
        std::vector<int> solution;
        if (_game.board() && level.is_object() && level.contains("solution") &&
            json_int_list(level["solution"], solution) && !solution.empty() &&
            _game.board()->in_board(solution.front())) {
            _game.qa_set_cell(solution.front(), T::CELL_ANIMAL);
            _board_view->refresh();
        }
        _game.request_hint();
        _game.request_hint();
    } else if (qa == "strike" || qa == "miss" || qa == "honk_enter" || qa == "honk_laugh" ||
               qa == "honk_exit" || qa == "honk_gone") {
        _qa_refused_seat();
        if (qa == "honk_gone") _honk_peek->dismiss();
    } else if (qa == "paw") {
        if (!_game.board()) return;
        const PuzzleBoard& board = *_game.board();
        // in_board() ends the loop at the last cell. Only empty cells outside the solution are
        // stamped, so the friends' own cells stay open.
        for (int i = 0; board.in_board(i); ++i) {
            if (board.cells[static_cast<size_t>(i)] == T::CELL_EMPTY && !board.is_solution_cell(i))
                _game.qa_set_cell(i, T::CELL_MARKED);
        }
        _board_view->refresh();
        _set_status(tr("Paw stamps mean no friend sits here."));
    } else if (qa == "moment") {
        // Nothing follows its dismissal, and a later clear on this visit is ignored.
        _leaving_complete = true;
        _show_meadow_moment(false);
    }
}

// Sets up one refused seat: a right friend is seated first if its cell is empty, then a friend is
// tried on the first empty cell outside the solution. The goose is not called here; it comes
// through the invalid_placement signal, connected before this hook runs.
void GameplayScreen::_qa_refused_seat() {
    if (!_game.board()) return;
    const PuzzleBoard& board = *_game.board();
    if (!board.solution_set.empty()) {
        const int first = *board.solution_set.begin();
        if (board.cells[static_cast<size_t>(first)] == T::CELL_EMPTY) {
            _game.qa_set_cell(first, T::CELL_ANIMAL);
            _board_view->refresh();
        }
    }
    for (int i = 0; board.in_board(i); ++i) {
        if (board.cells[static_cast<size_t>(i)] != T::CELL_EMPTY || board.is_solution_cell(i))
            continue;
        _game.try_place_animal(i);
        _paws->refresh();
        const QString words = MessageWords::refused_seat(_game.last_error().message);
        _set_status(words.isEmpty() ? qs(_game.last_error().reason) : words);
        // One try is enough; going on would use up a strike for each further empty cell.
        return;
    }
}

}  // namespace tw
