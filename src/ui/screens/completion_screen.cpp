// Building the completion screen from the play state's last clear, its ways out through the
// ad service, the daily share, and the portrait's pop and the confetti by frames.
#include "ui/screens/completion_screen.hpp"

#include <QBoxLayout>
#include <QEasingCurve>
#include <QLabel>
#include <algorithm>
#include <optional>

#include "characters/character_defs.hpp"
#include "puzzle/board_code.hpp"
#include "puzzle/code_board.hpp"
#include "puzzle/daily_puzzle.hpp"
#include "puzzle/human_grade.hpp"
#include "puzzle/json_read.hpp"
#include "puzzle/meadow_residents.hpp"
#include "puzzle/scoring.hpp"
#include "puzzle/techniques.hpp"
#include "services/native_share.hpp"
#include "services/services.hpp"
#include "ui/board/animal_face.hpp"
#include "ui/kit/app_theme.hpp"
#include "ui/kit/message_words.hpp"
#include "ui/kit/panel_style.hpp"
#include "ui/kit/qt_text.hpp"
#include "ui/kit/theme_colors.hpp"
#include "ui/kit/translated.hpp"
#include "ui/screens/meadow_moment.hpp"

namespace tw {

namespace {

using TC = ThemeColors;

// Shows the clear that the play state holds and offers the ways on from it. The constructor
// settles the mode, level and stars first, then builds one column whose middle part depends on the
// mode. Buttons that leave go through _leave(), which gives the ad service its turn before the
// game is changed and the owner's callback runs; sharing stays on the screen. Motion runs through
// advance_frame(), which stops asking for frames once the portrait and the confetti have settled.
const QString JOIN = QStringLiteral("  ·  ");

// NativeShare::assist_list's names in the player's language.
QString assist_list(const std::vector<std::string>& assists) {
    // Keeps the order of the list it is given, and leaves out a name it has no words for.
    QStringList shown;
    for (const std::string& name : assists) {
        if (name == "auto_mark") shown << CompletionScreen::tr("Auto-stamp");
        if (name == "auto_check") shown << CompletionScreen::tr("Check as I play");
        if (name == "relaxed") shown << CompletionScreen::tr("Relaxed (no strikes)");
    }
    return shown.join(QStringLiteral(", "));
}

}  // namespace

CompletionScreen::CompletionScreen(Services& services, const UiContext& ui, const Clock& clock,
                                   AndroidBridge& android, Random& random, FrameTicker& frames,
                                   QWidget* parent)
    : QWidget(parent),
      _services(services),
      _game(services.game),
      _ui(ui),
      _clock(clock),
      _android(android),
      _random(random),
      _frames(frames, [this](double seconds) { advance_frame(seconds); }) {
    setObjectName(QStringLiteral("completion_screen"));
    resize(393, 852);

    _services.ads.set_screen("celebration");
    // A completion that the game marks as a replay is not reported as another clear.
    if (!_game.completion_replay()) _services.ads.record_clear();

    // Mode, level and stars are settled before _build(), which reads all three.
    _mode = mode_of(_game);
    _level_id = _game.current_level_id();
    // When the last clear carries no stars, the row falls back to the stars saved for this level.
    _stars_shown = _game.last_clear().stars > 0 ? _game.last_clear().stars
                                                : _services.save.get_stars(_level_id);
    _build();
    // Asked once everything exists, because needs_frames() looks at both the portrait and the
    // confetti.
    _want_frames();
}

CompletionScreen::~CompletionScreen() {
    // The portrait is a child widget, destroyed by the base class after this class's own members
    // are gone. A signal from it at that point would run a handler on a half-destroyed screen.
    if (_portrait) _portrait->disconnect(this);
}

// --- texts -----------------------------------------------------------------------------------

CompletionScreen::Mode CompletionScreen::mode_of(const GameState& game) {
    // The tests run in order, so daily wins over code and code over endless; what matches none of
    // them is a campaign level.
    if (game.is_daily()) return Mode::DAILY;
    if (game.is_code()) return Mode::CODE;
    if (game.is_endless()) return Mode::ENDLESS;
    return Mode::CAMPAIGN;
}

QString CompletionScreen::star_text(int stars) {
    return MeadowMoment::star_text(stars);
}

// Picks a resident from the level and the stars, so the same clear gives the same friend, and a
// different star count can bring another. Level 12 with 3 stars and 5 residents gives (12 + 3 - 1)
// % 5 = 4. The portrait and the line of text both call this, which keeps them in agreement.
std::string CompletionScreen::featured_friend(const GameState& game) {
    const Residents& residents = game.region_residents();
    if (residents.empty()) return game.selected_animal_id();
    const auto count = static_cast<int64_t>(residents.size());
    int64_t meadow = (game.current_level_id() + game.last_clear().stars - 1) % count;
    // The remainder keeps the sign of a negative level id: id -3 with 1 star and 5 residents gives
    // -3, which becomes 2.
    if (meadow < 0) meadow += count;
    return MeadowResidents::animal_id_for(residents, static_cast<int>(meadow));
}

QString CompletionScreen::result_text(const GameState& game, const SaveManager& save, Mode mode) {
    const int64_t id = game.current_level_id();
    const bool daily = mode == Mode::DAILY;
    QString score = tr("Score %1").arg(game.last_clear().score);
    // An assisted clear is compared with assisted clears only.
    const bool helped = game.assisted();
    if (!daily) {
        const int best = save.get_best_score(id, helped);
        // The best score appears only when it beats this one; on a new or equal best it would
        // repeat the number beside it.
        if (best > game.last_clear().score) score += JOIN + tr("best %1").arg(best);
    }
    QString time = tr("Time %1").arg(MessageWords::time(game.last_clear().elapsed_ms));
    if (!daily) {
        const int64_t best = save.get_best_time(id, helped);
        // Unlike the score, the best time appears whenever one is kept, even if this clear set it.
        if (best > 0) time += JOIN + tr("best %1").arg(MessageWords::time(best));
    }
    // The reason stored with the clear is preferred; without one it is worked out from the game's
    // strikes, hints and score.
    const Message reason =
        game.last_clear().score_message.empty()
            ? Scoring::reason_message(game.strikes(), game.hints_used_this_level(),
                                      game.last_clear().score)
            : game.last_clear().score_message;
    // The three texts are filled in by one call, so a percent sign inside one of them can't be
    // taken for a place marker.
    QString text =
        QStringLiteral("%1\n%2\n%3").arg(score, time, MessageWords::score_reason(reason));
    if (helped) text += QLatin1Char('\n') + tr("Assists: %1").arg(assist_list(game.assists_used()));
    return text;
}

QString CompletionScreen::technique_text(const GameState& game, LevelCatalog& catalog) {
    std::optional<Technique> hardest;
    // Positive ids are looked up in the catalogue, which already names the technique. For other
    // ids the board in play is graded on the spot. With no board or an unknown technique the text
    // is empty, and _build() leaves the line out.
    if (game.current_level_id() > 0) {
        hardest = TechniqueLadder::from_id(
            json_str(catalog.get_level(game.current_level_id()), "technique"));
    } else if (game.board()) {
        // An endless board is graded here: it is small, and grading takes a moment only.
        hardest = TechniqueLadder::from_id(
            HumanGrade::grade(game.board()->size, game.board()->regions).hardest);
    }
    if (!hardest) return {};
    return tr("Hardest step: %1")
        .arg(MessageWords::fixed(std::string(TechniqueLadder::name(*hardest))));
}

// --- building --------------------------------------------------------------------------------

void CompletionScreen::_build() {
    UiFactory::garden_background(_ui, this);
    MarginBox* margin = UiFactory::safe_margin(_ui, this);
    QVBoxLayout* outer = margin->box();
    outer->addStretch(1);

    _column = new QWidget;
    _column->setObjectName(QStringLiteral("completion_column"));
    _column->setMaximumWidth(COLUMN_MAX_W);
    // As wide as the screen allows up to the cap, whatever the texts of this clear.
    _column->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* column = new QVBoxLayout(_column);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    // Centred between two spacers: an aligned item would shrink to its natural width.
    auto* band = new QHBoxLayout;
    band->setContentsMargins(0, 0, 0, 0);
    band->addStretch(0);
    // The column has the only stretch factor, so it takes the width first; the spacers share what
    // is left beyond its maximum.
    band->addWidget(_column, 1);
    band->addStretch(0);
    outer->addLayout(band);
    outer->addStretch(1);

    column->addWidget(_build_headline(), 0, Qt::AlignHCenter);
    column->addWidget(_build_portrait(), 0, Qt::AlignHCenter);

    const CastRecord& cast = CharacterDefs::by_id(featured_friend(_game));
    const QString meadow = cast.meadow.empty() ? translated("tw::CompletionScreen", FALLBACK_MEADOW)
                                               : MessageWords::fixed(std::string(cast.meadow));
    _friend_line = UiFactory::body_label(_ui, qs(cast.name) + JOIN + meadow, 13);
    _friend_line->setObjectName(QStringLiteral("friend_line"));
    column->addWidget(_friend_line);
    const QString step = technique_text(_game, _services.catalog);
    if (!step.isEmpty()) {
        _technique_line = UiFactory::body_label(_ui, step, 13);
        _technique_line->setObjectName(QStringLiteral("technique_line"));
        column->addWidget(_technique_line);
    }

    column->addWidget(_build_score_panel());
    _build_streak(column);
    _build_mode_section(column);

    // The daily section adds its own home button above the share button, so each mode ends up with
    // exactly one.
    if (_mode != Mode::DAILY) {
        _home_btn = _add_button(
            column, UiFactory::secondary_button(_ui, translated("tw::CompletionScreen", HOME_TEXT)),
            "home_button");
        connect(_home_btn, &QAbstractButton::clicked, this, [this] { _go_home(); });
    }
    _replay_btn = _add_button(
        column, UiFactory::white_pill_button(_ui, translated("tw::CompletionScreen", REPLAY_TEXT)),
        "replay_button");
    connect(_replay_btn, &QAbstractButton::clicked, this, [this] { _replay(); });

    // With reduced motion there is no confetti, which is why the frame methods test the pointer
    // first.
    if (!_game.settings().reduced_motion) {
        _confetti = new ConfettiBurst(_game, _random, this);
        // A child of the screen rather than of the column, raised so that it falls in front of the
        // texts.
        _confetti->raise();
    }
}

QWidget* CompletionScreen::_build_headline() {
    const QString text = _game.last_clear().headline.empty()
                             ? translated("tw::CompletionScreen", FALLBACK_HEADLINE)
                             : MessageWords::fixed(_game.last_clear().headline);
    auto* pill = new Panel(AppTheme::pill_style(TC::CREAM_CARD, 24));
    pill->setObjectName(QStringLiteral("headline_pill"));
    _headline = UiFactory::title_label(_ui, text, 30);
    _headline->setObjectName(QStringLiteral("headline"));
    _headline->setWordWrap(true);
    pill->column(0)->addWidget(_headline);
    return pill;
}

QWidget* CompletionScreen::_build_portrait() {
    _portrait_box = new QWidget;
    _portrait_box->setObjectName(QStringLiteral("portrait_box"));
    // The box keeps its size while the face inside it grows, so the pop doesn't push the rest of
    // the column about.
    _portrait_box->setFixedSize(PORTRAIT_SIDE, PORTRAIT_SIDE);
    _portrait_box->setAttribute(Qt::WA_TransparentForMouseEvents);

    _portrait = new AnimalFace(_ui, _portrait_box);
    _portrait->setObjectName(QStringLiteral("portrait"));
    // setGeometry() respects a widget's minimum size, so a larger one would stop the face from
    // starting small.
    _portrait->setMinimumSize(1, 1);
    _portrait->set_character(featured_friend(_game));
    _portrait->celebrate = true;
    // The face can start moving by itself later on, after frames have stopped; this is how they
    // are started again.
    connect(_portrait, &AnimalFace::frames_needed, this, [this] { _want_frames(); });
    if (!_game.settings().reduced_motion) {
        _portrait_popping = true;
        _portrait_scale = PORTRAIT_FROM;
        _portrait->do_react();
    }
    // Placed at once, so the first paint already has the right size instead of waiting for a
    // frame.
    _place_portrait();
    return _portrait_box;
}

QWidget* CompletionScreen::_build_score_panel() {
    auto* panel = new Panel(AppTheme::pill_style(TC::WHITE, 18));
    panel->setObjectName(QStringLiteral("score_panel"));
    QVBoxLayout* inner = panel->column(2);

    // These are the stars chosen in the constructor, which may be the saved ones, while the result
    // text below takes its score and time from the last clear.
    _stars_label = UiFactory::title_label(_ui, star_text(_stars_shown), 34);
    _stars_label->setObjectName(QStringLiteral("stars"));
    AppTheme::apply_label(_ui, _stars_label, 34, MeadowMoment::STAR_GOLD, true);
    inner->addWidget(_stars_label);

    _result = UiFactory::body_label(_ui, result_text(_game, _services.save, _mode), 14);
    _result->setObjectName(QStringLiteral("result"));
    inner->addWidget(_result);
    return panel;
}

void CompletionScreen::_build_streak(QVBoxLayout* column) {
    // A milestone takes the place of the plain day count. Without one, a streak of 0 or 1 adds no
    // line at all.
    if (!_game.last_clear().milestone.empty()) {
        _streak = UiFactory::body_label(_ui, MessageWords::fixed(_game.last_clear().milestone), 14);
    } else if (_game.last_clear().streak > 1) {
        // Passing the number as the count lets a translation choose the right plural form.
        _streak = UiFactory::body_label(
            _ui, tr("Daily streak: %n days", nullptr, _game.last_clear().streak), 13);
    } else {
        return;
    }
    _streak->setObjectName(QStringLiteral("streak"));
    column->addWidget(_streak);
}

void CompletionScreen::_build_mode_section(QVBoxLayout* column) {
    switch (_mode) {
        case Mode::DAILY: {
            // Worked out once while building, so the line doesn't count down while the screen is
            // open.
            const QString countdown =
                MessageWords::countdown(DailyPuzzle::seconds_until_next_local_midnight(_clock));
            _daily = UiFactory::body_label(_ui,
                                           tr("Slips %1  ·  Hints %2\n%3")
                                               .arg(_game.strikes())
                                               .arg(_game.hints_used_this_level())
                                               .arg(countdown),
                                           13);
            _daily->setObjectName(QStringLiteral("daily_line"));
            column->addWidget(_daily);
            _home_btn = _add_button(
                column, UiFactory::mint_button(_ui, translated("tw::CompletionScreen", HOME_TEXT)),
                "home_button");
            connect(_home_btn, &QAbstractButton::clicked, this, [this] { _go_home(); });
            _share_btn = _add_button(
                column,
                UiFactory::white_pill_button(_ui, translated("tw::CompletionScreen", SHARE_TEXT)),
                "share_button");
            connect(_share_btn, &QAbstractButton::clicked, this, [this] { _share(); });
            break;
        }
        case Mode::ENDLESS:
            _next_btn = _add_button(
                column,
                UiFactory::mint_button(_ui, translated("tw::CompletionScreen", NEXT_ENDLESS_TEXT)),
                "next_button");
            connect(_next_btn, &QAbstractButton::clicked, this, [this] { _play_next_endless(); });
            _build_code_section(column);
            break;
        case Mode::CODE:
            _build_code_section(column);
            break;
        case Mode::CAMPAIGN: {
            const int64_t next = _services.catalog.next_level_id(_level_id);
            // An id of 0 or less means that no level follows, and the closing text takes the place
            // of the button.
            if (next > 0) {
                _next_btn =
                    _add_button(column,
                                UiFactory::mint_button(
                                    _ui, translated("tw::CompletionScreen", NEXT_LEVEL_TEXT)),
                                "next_button");
                // The next level is fixed now and captured by value, so the press starts the level
                // this button was built for.
                connect(_next_btn, &QAbstractButton::clicked, this,
                        [this, next] { _play_next_level(next); });
            } else {
                _all_done = UiFactory::title_label(
                    _ui, translated("tw::CompletionScreen", ALL_DONE_TEXT), 20);
                _all_done->setObjectName(QStringLiteral("all_done"));
                _all_done->setWordWrap(true);
                column->addWidget(_all_done);
            }
            break;
        }
    }
}

KitButton* CompletionScreen::_add_button(QVBoxLayout* column, KitButton* button, const char* name) {
    button->setObjectName(QString::fromLatin1(name));
    column->addWidget(button);
    // Handing the button back lets a caller create, name, add and store it in one expression.
    return button;
}

// --- ways out --------------------------------------------------------------------------------

void CompletionScreen::_leave(std::function<void()> action) {
    // An interstitial may take a while to come; a second press must not run a second way out.
    if (_leaving) return;
    // Nothing below clears this again, so each action has to take the player off this screen.
    _leaving = true;
    // The ad service may call back after the screen is gone. The actions capture a plain this, so
    // the guarded pointer is tested before one runs.
    QPointer<CompletionScreen> self(this);
    _services.ads.after_celebration([self, action = std::move(action)] {
        if (self) action();
    });
}

void CompletionScreen::_go_home() {
    _leave([this] {
        if (_on_home) _on_home();
    });
}

void CompletionScreen::_play_next_level(int64_t level_id) {
    _leave([this, level_id] {
        // The level starts inside the action, not at the press: until the ad service calls back,
        // this screen is still up and its share buttons still read the last clear from the game.
        _game.start_level(level_id);
        if (_on_play) _on_play();
    });
}

void CompletionScreen::_play_next_endless() {
    _leave([this] {
        _game.start_endless();
        if (_on_play) _on_play();
    });
}

void CompletionScreen::_replay() {
    _leave([this] {
        _game.replay();
        if (_on_play) _on_play();
    });
}

QString CompletionScreen::copied_text(const PlatformInfo& platform) {
    // The longer-lived clipboard gets the plain text; otherwise the text fits a copy that lasts
    // only while the game is open.
    return platform.clipboard_outlives_app()
               ? translated("tw::CompletionScreen", COPIED_TEXT)
               : translated("tw::CompletionScreen", COPIED_WHILE_OPEN_TEXT);
}

// Doesn't go through _leave(), since the player stays here and may share more than once.
void CompletionScreen::_share() {
    const std::string blurb = NativeShare::daily_blurb(
        _game.last_clear().score, _game.last_clear().stars, _game.last_clear().elapsed_ms);
    _share_result = NativeShare::share_text(blurb, _ui.platform, _android, _clipboard);
    // The button itself reports a copy, as there is no message line on this screen.
    if (_share_result == NativeShare::COPIED) _share_btn->setText(copied_text(_ui.platform));
}

// The board's code, to share with the result or to note down, and the way to type one in.
void CompletionScreen::_build_code_section(QVBoxLayout* column) {
    const std::string code =
        _game.board() ? BoardCode::encode(_game.board()->size, _game.board()->regions) : "";
    // Without a board there is no code, and the line and both buttons below are left out together.
    if (code.empty()) return;
    _code_line =
        UiFactory::body_label(_ui, tr("Board code") + JOIN + qs(BoardCode::grouped(code)), 13);
    _code_line->setObjectName(QStringLiteral("code_line"));
    // Lets the player select the code with the mouse and copy only that, without the sentence that
    // sharing puts round it.
    _code_line->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(_code_line);
    _share_btn = _add_button(
        column,
        UiFactory::white_pill_button(_ui, translated("tw::CompletionScreen", SHARE_CODE_TEXT)),
        "share_button");
    // The code is captured when the section is built, while the score, stars, time and assists are
    // read from the game at the press.
    connect(_share_btn, &QAbstractButton::clicked, this, [this, code] {
        _share_result = NativeShare::share_text(
            NativeShare::board_blurb(code, _game.last_clear().score, _game.last_clear().stars,
                                     _game.last_clear().elapsed_ms, _game.assists_used()),
            _ui.platform, _android, _clipboard);
        if (_share_result == NativeShare::COPIED) _share_btn->setText(copied_text(_ui.platform));
    });
    _play_code_btn = _add_button(
        column,
        UiFactory::white_pill_button(_ui, translated("tw::CompletionScreen", PLAY_CODE_TEXT)),
        "play_code_button");
    connect(_play_code_btn, &QAbstractButton::clicked, this, [this] { _play_code(); });
}

void CompletionScreen::_play_code() {
    _leave([this] {
        if (_on_play_code) _on_play_code();
    });
}

// --- frames ----------------------------------------------------------------------------------

void CompletionScreen::advance_frame(double seconds) {
    // A negative step would run the animation backwards, so it counts as no time at all.
    const double dt = std::max(0.0, seconds);
    if (_portrait_popping) {
        _portrait_elapsed += dt;
        // Progress is held at 1, so a late or very long frame ends the pop instead of running past
        // the curve.
        const double u = std::min(1.0, _portrait_elapsed / PORTRAIT_POP_S);
        static const QEasingCurve back(QEasingCurve::OutBack);
        // Maps the curve onto the range from the starting scale to 1. This curve rises above 1
        // before it settles: from a start of 0.6, a curve value of 1.1 gives 0.6 + 0.4 × 1.1 =
        // 1.04, a little over full size.
        _portrait_scale = PORTRAIT_FROM + (1.0 - PORTRAIT_FROM) * back.valueForProgress(u);
        if (u >= 1.0) {
            _portrait_popping = false;
            // Set exactly, so that no rounding is left in the resting size.
            _portrait_scale = 1.0;
        }
        _place_portrait();
    }
    if (_portrait && _portrait->needs_frames()) _portrait->advance(dt);
    if (_confetti && _confetti->needs_frames()) _confetti->advance(dt);
    // Checked after both parts have advanced, so the frame that finishes the last movement also
    // stops the ticker.
    if (!needs_frames()) _frames.stop_frames();
}

bool CompletionScreen::needs_frames() const {
    return _portrait_popping || (_portrait && _portrait->needs_frames()) ||
           (_confetti && _confetti->needs_frames());
}

void CompletionScreen::_want_frames() {
    // Does nothing while all is still, so callers needn't check first.
    if (needs_frames()) _frames.request_frames();
}

void CompletionScreen::_place_portrait() {
    // Grows about its centre; the overshoot may pass the box by a few pixels.
    const double side = PORTRAIT_SIDE * _portrait_scale;
    // Half the difference on each side keeps the centre fixed. In a box of 160, scale 0.5 gives a
    // side of 80 at offset 40, and scale 1.1 gives 176 at offset -8.
    const double offset = (PORTRAIT_SIDE - side) / 2.0;
    // Rounds outwards to whole pixels, so neighbouring frames can give the same rectangle; the
    // test below then skips a needless geometry change.
    const QRect box = QRectF(offset, offset, side, side).toAlignedRect();
    if (_portrait->geometry() != box) _portrait->setGeometry(box);
}

}  // namespace tw
