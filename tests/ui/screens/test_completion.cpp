// The celebration after a clear on a real world over the shipped levels: the meadow moment
// over the cleared board, the confetti, and the completion screen of a campaign, daily and
// endless clear with every way out, the daily share and the replays, with screenshots.
#include <gtest/gtest.h>

#include "puzzle/board_code.hpp"
#include "puzzle/code_board.hpp"
#include "puzzle/puzzle_generator.hpp"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QPointingDevice>
#include <QTouchEvent>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "characters/character_defs.hpp"
#include "ports_std/dir_resource_files.hpp"
#include "puzzle/human_grade.hpp"
#include "puzzle/roster_progress.hpp"
#include "puzzle/scoring.hpp"
#include "puzzle/techniques.hpp"
#include "services/audio_manager.hpp"
#include "services/streak_tracker.hpp"
#include "support/test_world.hpp"
#include "support/ui_helpers.hpp"
#include "ui/board/animal_face.hpp"
#include "ui/board/board_view.hpp"
#include "ui/kit/frame_ticker.hpp"
#include "ui/kit/panel_style.hpp"
#include "ui/kit/theme_colors.hpp"
#include "ui/kit/ui_factory.hpp"
#include "ui/screens/completion_screen.hpp"
#include "ui/screens/gameplay_screen.hpp"
#include "ui/screens/meadow_moment.hpp"

// Failure messages show texts as text.
namespace tw {
namespace {

using test::layout_now;
using test::touch_screen;

using Mode = CompletionScreen::Mode;

constexpr int64_t LEVEL_2 = 2;
// Every clear below takes this long, so the time line reads "1:05".
constexpr int64_t PLAY_MS = 65'000;
const QString PERFECT = QStringLiteral("A perfect 100 — not a slip in sight.");
const QString BLURB_TAIL = QStringLiteral("Deza ruviru vazozar from Pindlebar Studio.");

QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void save_shot(QWidget& widget, const char* name) {
    layout_now();
    test::save_grab(widget, QStringLiteral("completion_") + QString::fromLatin1(name));
}

// A finger put down and lifted at `at` (in `root`'s coordinates), delivered to what the
// window would pick there: the topmost widget under the point that takes touches
// (pass-through layers are skipped).
void tap_at(QWidget* root, QPoint at) {
    layout_now();
    QWidget* target = root->childAt(at);
    while (target && !target->testAttribute(Qt::WA_AcceptTouchEvents))
        target = target->parentWidget();
    if (!target) target = root;
    const QPointF global = root->mapToGlobal(QPointF(at));
    for (auto [type, state] : {std::pair{QEvent::TouchBegin, QEventPoint::Pressed},
                               std::pair{QEvent::TouchEnd, QEventPoint::Released}}) {
        QEventPoint point(1, state, target->mapFromGlobal(global), global);
        QTouchEvent event(type, touch_screen(), Qt::NoModifier, {point});
        QApplication::sendEvent(target, &event);
    }
}

// The same at the centre of `w`.
void tap(QWidget* root, QWidget* w) {
    ASSERT_TRUE(root && w);
    layout_now();
    tap_at(root, w->mapTo(root, w->rect().center()));
}

// Varied draws for the confetti's scatter in screenshots.
std::vector<uint32_t> scatter_draws() {
    std::vector<uint32_t> draws;
    uint32_t x = 12345;
    for (int i = 0; i < 400; ++i) {
        x = x * 1664525u + 1013904223u;
        draws.push_back(x);
    }
    return draws;
}

class CompletionTest : public ::testing::Test {
  protected:
    DirResourceFiles resources{TUMBLEWICK_SOURCE_DIR};
    test::MemoryUserFiles files;
    test::TestWorld world{resources, files};
    FrameTicker ticker;
    std::optional<UiContext> ui;
    std::unique_ptr<GameplayScreen> play;
    std::unique_ptr<CompletionScreen> screen;
    int cleared = 0;
    int went_home = 0;
    int played = 0;

    CompletionTest() {
        // Every sound decodes, so the friends' voices can be heard.
        for (const std::string& name : AudioManager::channel_names())
            world.audio_out.decodable[AudioManager::default_path(name)] = 1.0;
        world.boot();
    }

    void SetUp() override {
        ui.emplace(UiContext{world.services->audio, world.platform, world.game()});
        // No tip card stands between the tests and the boards.
        for (int64_t id = 1; id <= 10; ++id)
            world.save().mark_tutorial_shown(id);
    }
    void TearDown() override {
        screen.reset();
        play.reset();
    }

    GameState& game() { return world.game(); }
    nlohmann::json ads() { return world.save().data["ads"]; }

    // Seats every friend of the board in play, `PLAY_MS` after its start, with `slips` wrong
    // seats first.
    void clear_board(int slips = 0) {
        ASSERT_TRUE(game().board());
        world.clock.advance(PLAY_MS);
        const PuzzleBoard& board = *game().board();
        for (int i = 0; slips > 0 && board.in_board(i); ++i) {
            if (board.is_solution_cell(i)) continue;
            game().try_place_animal(i);
            world.clock.advance(400);  // past the repeat guard
            --slips;
        }
        const std::set<int> seats = board.solution_set;
        for (int cell : seats)
            game().try_place_animal(cell);
        ASSERT_TRUE(game().completing());
    }

    void open_play(int64_t level_id) {
        game().start_level(level_id);
        play = std::make_unique<GameplayScreen>(*world.services, *ui, world.clock, world.scheduler,
                                                world.random, ticker);
        play->set_on_cleared([this] { ++cleared; });
        play->resize(393, 852);
        play->show();
        layout_now();
    }
    void play_frames(int64_t ms) {
        for (int64_t t = 0; t < ms; t += 16) {
            world.scheduler.advance(16);
            play->advance_frame(0.016);
        }
    }

    CompletionScreen& open_completion() {
        screen.reset();
        screen = std::make_unique<CompletionScreen>(*world.services, *ui, world.clock,
                                                    world.android, world.random, ticker);
        screen->set_on_home([this] { ++went_home; });
        screen->set_on_play([this] { ++played; });
        screen->resize(393, 852);
        screen->show();
        layout_now();
        return *screen;
    }
    void frames(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 0.016)
            screen->advance_frame(0.016);
    }

    std::vector<QString> button_texts() {
        QList<KitButton*> buttons = screen->findChildren<KitButton*>();
        std::sort(buttons.begin(), buttons.end(), [](KitButton* a, KitButton* b) {
            return a->mapToGlobal(QPoint()).y() < b->mapToGlobal(QPoint()).y();
        });
        std::vector<QString> out;
        for (KitButton* b : buttons)
            out.push_back(b->text());
        return out;
    }
};

// --- the meadow moment on the gameplay screen ------------------------------------------------

TEST_F(CompletionTest, CampaignClearShowsTheMomentThenTheCompletionScreen) {
    // Four earlier clears: this one is the fifth and earns a hint leaf.
    for (int64_t id : {3, 4, 5, 6})
        world.save().mark_completed(id, 3, 0, 100, 30'000);
    open_play(LEVEL_2);
    clear_board();
    EXPECT_TRUE(game().last_clear().hint_leaf_awarded);
    // The seats had their own voices; only what comes after counts as the card's.
    const size_t heard_before_card = world.audio_out.heard().size();

    // The board celebrates for 0.35 s before the card comes.
    play_frames(320);
    EXPECT_FALSE(play->meadow_moment());
    play_frames(48);
    MeadowMoment* moment = play->meadow_moment();
    ASSERT_TRUE(moment);
    EXPECT_FALSE(play->clear_wait_running());
    EXPECT_EQ(moment->geometry(), play->rect());
    EXPECT_EQ(moment->title()->text(), "Meadow Moment");
    EXPECT_EQ(moment->stars()->text(), "★★★");
    EXPECT_EQ(moment->stars()->font().pixelSize(), 32);
    EXPECT_EQ(moment->stars()->palette().color(QPalette::WindowText), QColor(0xE8, 0xB8, 0x4A));
    // Five entries in "completed" plus level id 2: the eighth tip.
    EXPECT_EQ(moment->tip()->text(),
              "If two friends would touch, one of those tiles is a paw stamp.");
    ASSERT_TRUE(moment->leaf_line());
    EXPECT_EQ(moment->leaf_line()->text(), "Hint Leaf +1 — your next hint is on the house.");
    EXPECT_EQ(moment->next_button()->text(), "Next Level");

    // The board's friends, each once, at most three, in seat order.
    std::vector<std::string> expected;
    for (const std::string& id :
         RosterProgress::animal_ids(world.board_in_play(), game().region_residents())) {
        if (std::find(expected.begin(), expected.end(), id) == expected.end() &&
            expected.size() < 3)
            expected.push_back(id);
    }
    ASSERT_EQ(moment->faces().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(moment->faces()[i]->character_id, expected[i]);
        EXPECT_EQ(moment->faces()[i]->size(), QSize(72, 72));
        EXPECT_TRUE(moment->faces()[i]->celebrate);
    }
    // The friend of meadow 0 speaks as the card comes.
    const std::vector<std::string> heard = world.audio_out.heard();
    const std::string voice = "play animal_" + game().region_residents().at(0).id + " ";
    EXPECT_TRUE(std::any_of(heard.begin() + static_cast<long>(heard_before_card), heard.end(),
                            [&](const std::string& e) { return e.starts_with(voice); }))
        << voice;

    // It pops in from 0.92 about its top-left corner over 0.18 s.
    EXPECT_TRUE(moment->popping());
    EXPECT_GE(moment->card_scale(), 0.92);
    EXPECT_LT(moment->card_scale(), 0.97);
    play_frames(64);
    save_shot(*play, "moment_popping");
    EXPECT_GT(moment->card_scale(), 0.95);
    play_frames(160);
    EXPECT_FALSE(moment->popping());
    EXPECT_EQ(moment->card_scale(), 1.0);
    const QRect card = moment->card()->geometry();
    EXPECT_GE(card.width(), 300);
    EXPECT_LE(std::abs(card.left() - (play->width() - card.right() - 1)), 1);
    save_shot(*play, "meadow_moment");

    // A tap on the dim or the card goes nowhere; "Next Level" leads on.
    tap_at(play.get(), QPoint(12, 12));
    tap(play.get(), moment->tip());
    EXPECT_FALSE(moment->closing());
    EXPECT_EQ(cleared, 0);
    EXPECT_FALSE(play->skip_complete());
    tap(play.get(), moment->next_button());
    EXPECT_EQ(cleared, 1);
    EXPECT_FALSE(play->meadow_moment());

    // The completion screen.
    CompletionScreen& done = open_completion();
    EXPECT_EQ(world.services->ads.screen(), "celebration");
    EXPECT_EQ(ads()["lifetime_clears"], 1);
    EXPECT_EQ(done.mode(), Mode::CAMPAIGN);
    const auto& headlines = Scoring::HEADLINES;
    EXPECT_NE(std::find(headlines.begin(), headlines.end(), game().last_clear().headline),
              headlines.end());
    EXPECT_EQ(done.headline()->text(), QString::fromStdString(game().last_clear().headline));
    EXPECT_EQ(done.headline()->font().pixelSize(), 30);
    EXPECT_EQ(done.stars_label()->text(), "★★★");
    EXPECT_EQ(done.stars_label()->font().pixelSize(), 34);
    // A first clear shows its own time as the best; no better score exists.
    EXPECT_EQ(done.result_label()->text(), "Score 100\nTime 1:05  ·  best 1:05\n" + PERFECT);
    // Level 2 with 3 stars features the friend of meadow (2 + 3 − 1) mod 4 = 0.
    const CastRecord& cast = CharacterDefs::by_id(game().region_residents().at(0).id);
    EXPECT_EQ(done.portrait()->character_id, cast.id);
    EXPECT_EQ(done.friend_line()->text(), qs(cast.name) + "  ·  " + qs(cast.meadow));
    // The level record names the hardest technique the board needs.
    ASSERT_TRUE(done.technique_line());
    EXPECT_EQ(done.technique_line()->text(), "Hardest step: Last safe tile");
    EXPECT_FALSE(done.streak_label());  // a one-day streak is no news
    EXPECT_FALSE(done.daily_label());
    EXPECT_FALSE(done.share_button());
    EXPECT_EQ(button_texts(), (std::vector<QString>{"▶  Next Level", "Home", "Replay"}));
    EXPECT_EQ(done.next_button()->looks().normal.fill, ThemeColors::MINT);
    EXPECT_EQ(done.home_button()->looks().normal.fill, ThemeColors::LAVENDER);
    EXPECT_EQ(done.replay_button()->looks().normal.fill, ThemeColors::WHITE);
    frames(1.0);
    save_shot(done, "campaign");
}

// The card's button names what follows the clear in the mode played.
TEST_F(CompletionTest, TheMomentSaysWhatComesNext) {
    const int64_t last = world.catalog().level_id_for_slot(world.catalog().campaign_count());
    struct Case {
        const char* mode;
        std::function<void()> start;
        QString next;
    };
    const std::vector<Case> cases = {
        {"campaign", [&] { game().start_level(LEVEL_2); }, "Next Level"},
        {"last level", [&] { game().start_level(last); }, "Continue"},
        {"daily", [&] { game().start_daily(); }, "See Today's Result"},
        {"endless", [&] { game().start_endless(); }, "Next Endless"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        c.start();
        play = std::make_unique<GameplayScreen>(*world.services, *ui, world.clock, world.scheduler,
                                                world.random, ticker);
        play->resize(393, 852);
        play->show();
        layout_now();
        clear_board();
        play_frames(400);
        MeadowMoment* moment = play->meadow_moment();
        ASSERT_TRUE(moment);
        EXPECT_EQ(moment->next_button()->text(), c.next);
        if (std::string(c.mode) == "daily") test::save_grab(*play, "completion_moment_daily");
        if (std::string(c.mode) == "endless") test::save_grab(*play, "completion_moment_endless");
        play.reset();
    }
}

// The meadow moment cheers: a shower of fluttering bits from three points that hangs a second
// before it fades, behind the card, and none at all with motion reduced.
TEST_F(CompletionTest, TheMomentCelebratesWithAShower) {
    world.random.draws = scatter_draws();
    open_play(LEVEL_2);
    clear_board();
    play_frames(400);
    MeadowMoment* moment = play->meadow_moment();
    ASSERT_TRUE(moment);
    ConfettiBurst* shower = moment->confetti();
    ASSERT_TRUE(shower);
    EXPECT_LT(moment->children().indexOf(shower), moment->children().indexOf(moment->card()));
    play_frames(32);
    ASSERT_TRUE(shower->spawned());
    ASSERT_EQ(shower->bits().size(), static_cast<size_t>(ConfettiBurst::CHEER.count));
    // Three fountains across the width.
    int left = 0, middle = 0, right = 0;
    for (const ConfettiBurst::Bit& bit : shower->bits()) {
        EXPECT_NE(bit.w, 0.0);
        left += bit.p.x() < 393 / 3.0 ? 1 : 0;
        right += bit.p.x() > 2 * 393 / 3.0 ? 1 : 0;
        middle += bit.p.x() >= 393 / 3.0 && bit.p.x() <= 2 * 393 / 3.0 ? 1 : 0;
    }
    EXPECT_GT(left, 20);
    EXPECT_GT(middle, 20);
    EXPECT_GT(right, 20);
    play_frames(270);
    test::save_grab(*play, "completion_moment_celebration_0_3s");
    play_frames(560);
    // Near a second in, every bit is still at full strength.
    for (const ConfettiBurst::Bit& bit : shower->bits())
        EXPECT_DOUBLE_EQ(bit.a, 1.0);
    test::save_grab(*play, "completion_moment_celebration_1_0s");
    play_frames(1140);
    EXPECT_FALSE(shower->stopped());
    test::save_grab(*play, "completion_moment_celebration_2_0s");
    play_frames(900);
    EXPECT_TRUE(shower->stopped());

    // With motion reduced the card comes without it.
    play.reset();
    world.save().set_setting("reduced_motion", true);
    open_play(LEVEL_2);
    clear_board();
    play_frames(400);
    ASSERT_TRUE(play->meadow_moment());
    EXPECT_FALSE(play->meadow_moment()->confetti());
}

TEST_F(CompletionTest, ATapDuringTheWaitBringsTheMomentAtTheNextFrame) {
    open_play(LEVEL_2);
    clear_board();
    play_frames(16);
    tap(play.get(), play->board_view());
    EXPECT_TRUE(play->skip_complete());
    EXPECT_FALSE(play->meadow_moment());
    play_frames(16);
    ASSERT_TRUE(play->meadow_moment());
    // Without an earned leaf there is no leaf line; the cancel key closes the card too.
    EXPECT_FALSE(play->meadow_moment()->leaf_line());
    int dismissals = 0;
    QObject::connect(play->meadow_moment(), &MeadowMoment::dismissed, [&](bool skipped) {
        EXPECT_FALSE(skipped);
        ++dismissals;
    });
    QKeyEvent back(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(play->meadow_moment(), &back);
    EXPECT_EQ(dismissals, 1);
    EXPECT_EQ(cleared, 1);
    // Nothing keeps the frames running once the card has gone.
    play_frames(2000);
    EXPECT_FALSE(play->needs_frames());
}

TEST_F(CompletionTest, TheQaMomentLeadsNowhere) {
    game().set_qa_force("moment");
    open_play(LEVEL_2);
    MeadowMoment* moment = play->meadow_moment();
    ASSERT_TRUE(moment);
    EXPECT_TRUE(play->leaving_complete());
    QKeyEvent accept(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(moment, &accept);
    EXPECT_FALSE(play->meadow_moment());
    // A clear on this visit is ignored.
    game().set_qa_force("");
    clear_board();
    play_frames(500);
    EXPECT_FALSE(play->meadow_moment());
    EXPECT_EQ(cleared, 0);
}

// --- the meadow moment's parts ---------------------------------------------------------------

TEST(MeadowMomentTexts, TipsAndStars) {
    struct Case {
        int64_t completed;
        int64_t level_id;
        const char* tip;
    };
    const Case cases[] = {
        {4, 7, "If a row already has a friend, stamp the rest of that row."},
        {0, -1, "On big meadows, place the obvious seats before you hunt for tricks."},
        {0, -25, "Stamp first, place second. Marks are free; a wrong seat is a slip."},
        {0, 0, "Start with the smallest meadow — fewer tiles means fewer seats."},
        {3, 0, "A meadow with one open tile is ready for its friend."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MeadowMoment::tip_for(c.completed, c.level_id), QString::fromUtf8(c.tip))
            << c.completed << " + " << c.level_id;

    EXPECT_EQ(CompletionScreen::star_text(1), "★☆☆");
    EXPECT_EQ(CompletionScreen::star_text(2), "★★☆");
    EXPECT_EQ(CompletionScreen::star_text(3), "★★★");
    EXPECT_EQ(CompletionScreen::star_text(7), "★★★");
}

TEST_F(CompletionTest, MomentFacesStarsAndReducedMotion) {
    QWidget host;
    host.resize(393, 852);
    host.show();

    // Seats whose friends are Pip, Pip, Finn and Olive show Pip, Finn and Olive.
    game().start_level(LEVEL_2);
    const std::vector<SeatRecord> seats =
        RosterProgress::seats(world.board_in_play(), game().region_residents());
    ASSERT_EQ(seats.size(), 4u);
    const char* friends[] = {"pip", "pip", "finn", "olive"};
    for (size_t i = 0; i < seats.size(); ++i) {
        const int region = game().board()->regions[static_cast<size_t>(seats[i].cell)];
        test::edit(game()).region_residents.at(static_cast<size_t>(region)).id = friends[i];
    }
    EXPECT_EQ(MeadowMoment::face_ids(game()), (std::vector<std::string>{"pip", "finn", "olive"}));
    // Five different friends: the first three in seat order.
    game().start_endless();
    while (RosterProgress::seats(world.board_in_play(), game().region_residents()).size() < 5)
        game().start_endless();
    std::vector<std::string> distinct;
    for (const SeatRecord& seat :
         RosterProgress::seats(world.board_in_play(), game().region_residents())) {
        const int region = game().board()->regions[static_cast<size_t>(seat.cell)];
        test::edit(game()).region_residents.at(static_cast<size_t>(region)).id =
            std::string(CharacterDefs::by_index(static_cast<int>(distinct.size())).id);
        distinct.push_back(game().region_residents().at(static_cast<size_t>(region)).id);
    }
    EXPECT_EQ(MeadowMoment::face_ids(game()),
              (std::vector<std::string>{distinct[0], distinct[1], distinct[2]}));
    // No board: the three friends of the title.
    test::edit(game()).board.reset();
    EXPECT_EQ(MeadowMoment::face_ids(game()), (std::vector<std::string>{"pip", "mochi", "puddle"}));

    // No stars still shows one; reduced motion shows the card whole and the faces still.
    test::edit(game()).last_clear.stars = 0;
    world.save().set_setting("reduced_motion", true);
    ASSERT_TRUE(game().settings().reduced_motion);
    auto* moment = new MeadowMoment(*ui, world.save(), &host);
    layout_now();
    EXPECT_EQ(moment->stars()->text(), "★☆☆");
    EXPECT_FALSE(moment->popping());
    EXPECT_EQ(moment->card_scale(), 1.0);
    EXPECT_TRUE(moment->card()->geometry().intersects(host.rect()));
    for (AnimalFace* face : moment->faces()) {
        EXPECT_FALSE(face->celebrate);
        EXPECT_FALSE(face->reacting());
    }
    EXPECT_FALSE(moment->needs_frames());
    save_shot(host, "moment_reduced_motion");
    moment->close_moment();
    EXPECT_TRUE(moment->isHidden());
}

// --- confetti --------------------------------------------------------------------------------

TEST_F(CompletionTest, ConfettiWaitsForItsSizeThenFallsAndFades) {
    QWidget window;
    window.resize(400, 800);
    window.show();
    auto* host = new QWidget(&window);
    host->setGeometry(0, 0, 0, 0);  // not laid out yet
    host->show();
    world.random.draws = {0};  // every draw at the low end of its range
    auto* burst = new ConfettiBurst(game(), world.random, host);
    EXPECT_TRUE(burst->testAttribute(Qt::WA_TransparentForMouseEvents));
    burst->advance(0.016);
    EXPECT_FALSE(burst->spawned());
    EXPECT_TRUE(burst->needs_frames());

    host->resize(400, 800);
    EXPECT_EQ(burst->size(), QSize(400, 800));
    burst->advance(0.016);
    ASSERT_TRUE(burst->spawned());
    ASSERT_EQ(burst->bits().size(), 28u);
    const QColor colours[] = {ThemeColors::ORANGE, ThemeColors::MINT, ThemeColors::LAVENDER,
                              ThemeColors::SOFT_YELLOW, QColor(0x4A, 0x9E, 0xD4)};
    for (size_t i = 0; i < 28; ++i) {
        const ConfettiBurst::Bit& bit = burst->bits()[i];
        EXPECT_DOUBLE_EQ(bit.p.x(), 160.0);  // 400 / 2 − 40
        EXPECT_DOUBLE_EQ(bit.p.y(), 176.0);  // 0.22 × 800
        EXPECT_DOUBLE_EQ(bit.v.x(), -180.0);
        EXPECT_DOUBLE_EQ(bit.v.y(), -280.0);
        EXPECT_DOUBLE_EQ(bit.s, 5.0);
        EXPECT_DOUBLE_EQ(bit.a, 1.0);
        EXPECT_EQ(bit.c, colours[i % 5]) << i;
    }

    // Gravity first, then the move, then the fade.
    burst->advance(0.1);
    const ConfettiBurst::Bit& bit = burst->bits().front();
    EXPECT_DOUBLE_EQ(bit.v.y(), -280.0 + 52.0);
    EXPECT_DOUBLE_EQ(bit.p.x(), 160.0 - 18.0);
    EXPECT_DOUBLE_EQ(bit.p.y(), 176.0 - 22.8);
    EXPECT_DOUBLE_EQ(bit.a, 1.0 - 0.055);

    // Gone after 1 / 0.55 ≈ 1.82 s in all: still there at 1.8 s, gone at 1.9 s.
    for (int i = 0; i < 17; ++i)
        burst->advance(0.1);
    EXPECT_FALSE(burst->stopped());
    EXPECT_NEAR(burst->bits().front().a, 0.01, 1e-9);
    burst->advance(0.1);
    EXPECT_TRUE(burst->stopped());
    EXPECT_TRUE(burst->bits().empty());
    EXPECT_FALSE(burst->needs_frames());

    // The ranges: across draws the scatter stays inside them.
    world.random.draws = scatter_draws();
    world.random.next = 0;
    auto* wide = new ConfettiBurst(game(), world.random, host);
    wide->advance(0.016);
    ASSERT_EQ(wide->bits().size(), 28u);
    for (const ConfettiBurst::Bit& b : wide->bits()) {
        EXPECT_GE(b.p.x(), 160.0);
        EXPECT_LE(b.p.x(), 240.0);
        EXPECT_GE(b.v.x(), -180.0);
        EXPECT_LE(b.v.x(), 180.0);
        EXPECT_GE(b.v.y(), -280.0);
        EXPECT_LE(b.v.y(), -80.0);
        EXPECT_GE(b.s, 5.0);
        EXPECT_LE(b.s, 10.0);
    }

    // With reduced motion it stops on its first frame with room and never draws.
    world.save().set_setting("reduced_motion", true);
    auto* still = new ConfettiBurst(game(), world.random, host);
    still->advance(0.016);
    EXPECT_TRUE(still->stopped());
    EXPECT_FALSE(still->spawned());
    EXPECT_TRUE(still->bits().empty());
}

// --- the completion screen -------------------------------------------------------------------

TEST_F(CompletionTest, ConfettiMidBurstAndThePortraitPop) {
    world.random.draws = scatter_draws();
    game().start_level(LEVEL_2);
    clear_board();
    CompletionScreen& done = open_completion();
    ASSERT_TRUE(done.confetti());
    EXPECT_EQ(done.confetti()->geometry(), done.rect());
    EXPECT_EQ(done.portrait_scale(), CompletionScreen::PORTRAIT_FROM);
    EXPECT_TRUE(done.needs_frames());
    frames(0.14);
    EXPECT_GT(done.portrait_scale(), 0.9);
    EXPECT_TRUE(done.confetti()->spawned());
    frames(0.3);
    EXPECT_EQ(done.portrait_scale(), 1.0);
    EXPECT_EQ(done.portrait()->geometry(), QRect(0, 0, 228, 228));
    save_shot(done, "confetti_mid_burst");
    frames(1.6);
    EXPECT_TRUE(done.confetti()->stopped());
    // The portrait keeps shimmering.
    EXPECT_TRUE(done.portrait()->celebrate);
}

TEST_F(CompletionTest, CampaignWaysOut) {
    const int64_t next = world.catalog().next_level_id(LEVEL_2);
    ASSERT_GT(next, 0);
    struct Case {
        const char* name;
        std::function<KitButton*(CompletionScreen&)> button;
        int64_t level_after;  // 0: the screen starts nothing
        bool home;
    };
    const Case cases[] = {
        {"next", [](CompletionScreen& s) { return s.next_button(); }, next, false},
        {"home", [](CompletionScreen& s) { return s.home_button(); }, 0, true},
        {"replay", [](CompletionScreen& s) { return s.replay_button(); }, LEVEL_2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game().start_level(LEVEL_2);
        clear_board();
        went_home = played = 0;
        CompletionScreen& done = open_completion();
        tap(screen.get(), c.button(done));
        EXPECT_TRUE(done.leaving());
        EXPECT_EQ(went_home, c.home ? 1 : 0);
        EXPECT_EQ(played, c.home ? 0 : 1);
        if (c.level_after != 0) {
            EXPECT_EQ(game().current_level_id(), c.level_after);
            EXPECT_FALSE(game().completing());
        } else {
            EXPECT_TRUE(game().completing());
        }
        // Only the first way out counts.
        tap(screen.get(), done.replay_button());
        EXPECT_EQ(went_home + played, 1);
    }
}

TEST_F(CompletionTest, AReplayShowsTheBestAndIsNotCountedForAds) {
    game().start_level(LEVEL_2);
    clear_board();
    open_completion();
    EXPECT_EQ(ads()["lifetime_clears"], 1);
    tap(screen.get(), screen->replay_button());
    ASSERT_EQ(game().current_level_id(), LEVEL_2);

    // The replay, with one slip, scores lower than the first clear.
    clear_board(1);
    EXPECT_TRUE(game().completion_replay());
    CompletionScreen& done = open_completion();
    EXPECT_EQ(ads()["lifetime_clears"], 1);
    EXPECT_EQ(ads()["clears_since_interstitial"], 1);
    EXPECT_EQ(done.stars_label()->text(), "★★★");
    EXPECT_EQ(done.result_label()->text(),
              "Score 90  ·  best 100\nTime 1:05  ·  best 1:05\n"
              "90 — 1 slip.");
}

TEST_F(CompletionTest, TheLastCampaignSlotHasNoNextLevel) {
    const int64_t last = world.catalog().level_id_for_slot(world.catalog().campaign_count());
    ASSERT_GT(last, 0);
    game().start_level(last);
    ASSERT_EQ(game().current_level_id(), last);
    clear_board();
    CompletionScreen& done = open_completion();
    EXPECT_FALSE(done.next_button());
    ASSERT_TRUE(done.all_done_label());
    EXPECT_EQ(done.all_done_label()->text(), "Every meadow is blooming!");
    EXPECT_EQ(done.all_done_label()->font().pixelSize(), 20);
    EXPECT_EQ(button_texts(), (std::vector<QString>{"Home", "Replay"}));
    EXPECT_LT(done.all_done_label()->mapToGlobal(QPoint()).y(),
              done.home_button()->mapToGlobal(QPoint()).y());
}

TEST_F(CompletionTest, DailyClearSharesAndReplaysToday) {
    world.random.draws = scatter_draws();
    // Yesterday's clear makes today's the second day of the streak.
    world.save().data["streaks"] = {{"current", 1},
                                    {"best", 1},
                                    {"last_date", "2026-03-01"},
                                    {"days", {{"2026-03-01", true}}},
                                    {"freezes", 0}};
    game().start_daily();
    ASSERT_TRUE(game().is_daily());
    clear_board();
    CompletionScreen& done = open_completion();
    EXPECT_EQ(done.mode(), Mode::DAILY);
    EXPECT_EQ(ads()["lifetime_clears"], 1);
    // No best values for the daily puzzle.
    EXPECT_EQ(done.result_label()->text(), "Score 100\nTime 1:05\n" + PERFECT);
    ASSERT_TRUE(done.streak_label());
    EXPECT_EQ(done.streak_label()->text(), "Daily streak: 2 days");
    EXPECT_EQ(done.streak_label()->font().pixelSize(), 13);
    ASSERT_TRUE(done.daily_label());
    // 09:00 local: fifteen hours to the next one.
    EXPECT_EQ(done.daily_label()->text(), "Slips 0  ·  Hints 0\nNext daily in 15h 00m");
    // The mint "Home" above "Share", and no second "Home".
    EXPECT_EQ(button_texts(), (std::vector<QString>{"Home", "Share", "Replay"}));
    EXPECT_EQ(done.home_button()->looks().normal.fill, ThemeColors::MINT);
    EXPECT_EQ(done.share_button()->looks().normal.fill, ThemeColors::WHITE);
    frames(0.5);
    save_shot(done, "daily");

    // On desktop the text goes to the clipboard and the button says so.
    tap(screen.get(), done.share_button());
    EXPECT_EQ(done.last_share_result(), "copied");
    ASSERT_EQ(world.platform.clipboard.size(), 1u);
    EXPECT_EQ(QString::fromStdString(world.platform.clipboard.front()),
              "I finished today's Tumblewick — score 100, 3 stars, time 1:05. " + BLURB_TAIL);
    EXPECT_EQ(done.share_button()->text(), "Copied");
    EXPECT_TRUE(world.android.shared.empty());
    // Sharing does not leave.
    EXPECT_FALSE(done.leaving());
    save_shot(done, "daily_copied");

    // Replay starts today's daily puzzle again; finishing it twice is not counted for ads.
    tap(screen.get(), done.replay_button());
    EXPECT_EQ(played, 1);
    EXPECT_TRUE(game().is_daily());
    EXPECT_EQ(game().daily_date(), "2026-03-02");
    EXPECT_FALSE(game().completing());
    clear_board();
    EXPECT_TRUE(game().completion_replay());
    open_completion();
    EXPECT_EQ(ads()["lifetime_clears"], 1);
    tap(screen.get(), screen->home_button());
    EXPECT_EQ(went_home, 1);
}

TEST_F(CompletionTest, ShareOnAndroidAndWithoutAClipboard) {
    game().start_daily();
    clear_board(1);
    world.platform.platform = PlatformKind::ANDROID;

    // The share sheet opens: the button keeps its text and nothing is copied.
    CompletionScreen& done = open_completion();
    tap(screen.get(), done.share_button());
    EXPECT_EQ(done.last_share_result(), "shared");
    EXPECT_EQ(done.share_button()->text(), "Share");
    ASSERT_EQ(world.android.shared.size(), 1u);
    EXPECT_EQ(QString::fromStdString(world.android.shared.front()),
              "I finished today's Tumblewick — score 90, 3 stars, time 1:05. " + BLURB_TAIL);
    EXPECT_TRUE(world.platform.clipboard.empty());

    // Without a host activity the clipboard takes it.
    world.android.activity = false;
    CompletionScreen& again = open_completion();
    tap(screen.get(), again.share_button());
    EXPECT_EQ(again.last_share_result(), "copied");
    EXPECT_EQ(again.share_button()->text(), "Copied");
    EXPECT_EQ(world.platform.clipboard.size(), 1u);

    // Where the copy goes with the game, the button says to paste it first.
    world.platform.clipboard_kept = false;
    CompletionScreen& brief = open_completion();
    tap(screen.get(), brief.share_button());
    EXPECT_EQ(brief.last_share_result(), "copied");
    EXPECT_EQ(brief.share_button()->text(), "Copied  ·  paste before closing");
    test::save_grab(*screen, "completion_daily_copied_while_open");
    world.platform.clipboard_kept = true;
    world.platform.clipboard.clear();
    world.platform.clipboard.push_back("kept");

    // Neither: nothing changes on screen.
    CompletionScreen& none = open_completion();
    none.set_clipboard_available(false);
    tap(screen.get(), none.share_button());
    EXPECT_EQ(none.last_share_result(), "unavailable");
    EXPECT_EQ(none.share_button()->text(), "Share");
    EXPECT_EQ(world.platform.clipboard.size(), 1u);
}

// A board from a code with an assist on: the result says which, the share text too, the best
// is an assisted best, and "Replay" plays the same board again.
TEST_F(CompletionTest, CodeClearNamesItsAssistsAndReplaysTheSameBoard) {
    world.random.draws = scatter_draws();
    PuzzleGenerator generator;
    const GeneratorResult puzzle = generator.generate_unique(5, 99, 400);
    ASSERT_TRUE(puzzle.ok);
    const std::string code = BoardCode::encode(5, puzzle.regions);
    game().start_code_board(CodeBoards::open(code), "code");
    world.save().set_setting("auto_check", true);
    world.save().set_setting("auto_check", false);  // on for a moment is enough
    clear_board();
    CompletionScreen& done = open_completion();
    EXPECT_EQ(done.mode(), Mode::CODE);
    EXPECT_EQ(done.result_label()->text(),
              "Score 100\nTime 1:05\n" + PERFECT + "\nAssists: Check as I play");
    EXPECT_EQ(button_texts(),
              (std::vector<QString>{"Share this board", "Play a code", "Home", "Replay"}));
    frames(0.5);
    save_shot(done, "code_assisted");
    tap(screen.get(), done.share_button());
    ASSERT_EQ(world.platform.clipboard.size(), 1u);
    EXPECT_EQ(qs(world.platform.clipboard.front()),
              "I cleared a Tumblewick board — score 100, 3 stars, time 1:05 (assists: Check as I "
              "play). Play it with the code " +
                  qs(BoardCode::grouped(code)) + ".");
    EXPECT_EQ(ads()["lifetime_clears"], 1);
    tap(screen.get(), screen->replay_button());
    EXPECT_EQ(played, 1);
    EXPECT_TRUE(game().is_code());
    EXPECT_EQ(game().board()->regions, puzzle.regions);
    EXPECT_FALSE(game().completing());
    EXPECT_TRUE(game().assists_used().empty());  // a new board starts without
}

TEST_F(CompletionTest, EndlessClearLeadsToTheNextEndless) {
    world.random.draws = scatter_draws();
    game().start_endless();
    ASSERT_TRUE(game().is_endless());
    const int64_t index = game().endless_index();
    clear_board();
    CompletionScreen& done = open_completion();
    EXPECT_EQ(done.mode(), Mode::ENDLESS);
    EXPECT_LT(done.level_id(), 0);
    EXPECT_EQ(ads()["lifetime_clears"], 1);
    // Endless ids have no record: no best values.
    EXPECT_EQ(done.result_label()->text(), "Score 100\nTime 1:05\n" + PERFECT);
    // An endless board has no record; it is graded for the line instead.
    const std::string hardest =
        HumanGrade::grade(game().board()->size, game().board()->regions).hardest;
    ASSERT_TRUE(done.technique_line());
    EXPECT_EQ(done.technique_line()->text(),
              "Hardest step: " + qs(TechniqueLadder::name(*TechniqueLadder::from_id(hardest))));
    EXPECT_EQ(button_texts(), (std::vector<QString>{"▶  Next Endless", "Share this board",
                                                    "Play a code", "Home", "Replay"}));
    EXPECT_EQ(done.next_button()->looks().normal.fill, ThemeColors::MINT);
    // The generated board has a code that opens it again, shared with the result.
    const std::string code = BoardCode::encode(game().board()->size, game().board()->regions);
    ASSERT_NE(done.code_label(), nullptr);
    EXPECT_EQ(done.code_label()->text(), "Board code  ·  " + qs(BoardCode::grouped(code)));
    EXPECT_EQ(CodeBoards::open(code).regions, game().board()->regions);
    frames(0.5);
    save_shot(done, "endless");
    tap(screen.get(), done.share_button());
    ASSERT_EQ(world.platform.clipboard.size(), 1u);
    EXPECT_EQ(
        qs(world.platform.clipboard.front()),
        "I cleared a Tumblewick board — score 100, 3 stars, time 1:05. Play it with the code " +
            qs(BoardCode::grouped(code)) + ".");
    EXPECT_FALSE(done.leaving());

    tap(screen.get(), done.next_button());
    EXPECT_EQ(played, 1);
    EXPECT_TRUE(game().is_endless());
    EXPECT_EQ(game().endless_index(), index + 1);
    EXPECT_FALSE(game().completing());

    // "Replay" is the next generated puzzle as well, never the one just cleared.
    clear_board();
    open_completion();
    tap(screen.get(), screen->replay_button());
    EXPECT_EQ(played, 2);
    EXPECT_EQ(game().endless_index(), index + 2);
}

TEST_F(CompletionTest, FallbacksForMissingResults) {
    world.save().set_setting("reduced_motion", true);
    game().start_level(LEVEL_2);
    clear_board(2);
    ASSERT_EQ(game().last_clear().stars, 2);
    // A milestone line wins over the streak count.
    test::edit(game()).last_clear.milestone = StreakTracker::WEEK_TEXT;
    test::edit(game()).last_clear.streak = 7;
    test::edit(game()).last_clear.headline.clear();
    test::edit(game()).last_clear.score_reason.clear();
    test::edit(game()).last_clear.stars = 0;  // the recorded best stars (2) stand in
    test::edit(game()).region_residents.clear();
    test::edit(game()).selected_animal_id = "maple";

    CompletionScreen& done = open_completion();
    EXPECT_EQ(done.headline()->text(), "Meadow Marvel!");
    EXPECT_EQ(done.stars_shown(), 2);
    EXPECT_EQ(done.stars_label()->text(), "★★☆");
    EXPECT_EQ(done.result_label()->text(), "Score 80\nTime 1:05  ·  best 1:05\n80 — 2 slips.");
    ASSERT_TRUE(done.streak_label());
    EXPECT_EQ(done.streak_label()->text(), "A whole week of meadows! Streak freeze ready.");
    EXPECT_EQ(done.streak_label()->font().pixelSize(), 14);
    EXPECT_EQ(done.portrait()->character_id, "maple");
    EXPECT_EQ(done.friend_line()->text(), "Maple  ·  cocoa picnic meadow");

    // Reduced motion: no confetti, the portrait whole at once.
    EXPECT_FALSE(done.confetti());
    EXPECT_EQ(done.portrait_scale(), 1.0);
    EXPECT_EQ(done.portrait()->geometry(), QRect(0, 0, 228, 228));
    save_shot(done, "reduced_motion");
}

TEST_F(CompletionTest, FeaturedFriendFollowsLevelAndStars) {
    game().start_level(LEVEL_2);
    ASSERT_EQ(game().region_residents().size(), 4u);
    const char* ids[] = {"pip", "mochi", "finn", "puddle"};
    for (size_t i = 0; i < 4; ++i)
        test::edit(game()).region_residents[i].id = ids[i];
    struct Case {
        int64_t level_id;
        int stars;
        const char* featured;
    };
    // Meadow (level id + stars − 1), taken 0..3 also for the negative ids of endless boards.
    const Case cases[] = {
        {2, 3, "pip"}, {2, 1, "finn"}, {7, 2, "pip"}, {-1, 1, "puddle"}, {-6, 2, "puddle"},
    };
    for (const Case& c : cases) {
        test::edit(game()).current_level_id = c.level_id;
        test::edit(game()).last_clear.stars = c.stars;
        EXPECT_EQ(CompletionScreen::featured_friend(game()), c.featured)
            << c.level_id << ", " << c.stars;
    }
}

}  // namespace
}  // namespace tw
