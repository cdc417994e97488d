// The small widgets around the board on a real play state over the shipped levels: the
// friend roster, the strike paws, the animated face and the goose pop-in, with screenshots.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointingDevice>
#include <QTemporaryDir>
#include <QTouchEvent>
#include <QVBoxLayout>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "characters/character_defs.hpp"
#include "ports_std/dir_resource_files.hpp"
#include "puzzle/puzzle_types.hpp"
#include "puzzle/roster_progress.hpp"
#include "support/test_world.hpp"
#include "support/ui_helpers.hpp"
#include "ui/board/animal_face.hpp"
#include "ui/board/friend_roster.hpp"
#include "ui/board/honk_peek.hpp"
#include "ui/board/paw_row.hpp"
#include "ui/kit/frame_ticker.hpp"
#include "ui/kit/theme_colors.hpp"
#include "ui/kit/ui_context.hpp"

namespace tw {
namespace {

using T = PuzzleTypes;
using TC = ThemeColors;

// Exercises four small widgets against a live game state: a row of friend portraits, a row of
// strike paws, a breathing animal face and a goose that pops up over the board. The shared fixture
// builds the game world and the UI context, and the derived fixtures add a host widget with the
// widget under test inside it. A test changes the game or moves time by hand, refreshes or
// advances the widget, then checks its accessors and the pixels of a grab. Nothing waits on real
// time: the world's clock moves by explicit calls, and animation steps are passed in as seconds.
void save_shot(QWidget& widget, const QString& name) {
    test::save_grab(widget, QStringLiteral("companions_") + name);
}

// Euclidean distance between two colours in 0..255 channels, alpha ignored.
double colour_gap(const QColor& a, const QColor& b) {
    // The pale paw colour (228, 214, 200) against white differs by 27, 41 and 55, a gap of about
    // 74. Black to white is about 442, so the tests read below 40 as the same colour and above 60
    // or 80 as another one.
    const double dr = a.red() - b.red(), dg = a.green() - b.green(), db = a.blue() - b.blue();
    return std::sqrt(dr * dr + dg * dg + db * db);
}

// A cream strip like the gameplay screen's background, so the screenshots show the widgets
// as a player sees them.
std::unique_ptr<QWidget> cream_host(int width, int height) {
    auto host = std::make_unique<QWidget>();
    host->setAutoFillBackground(true);
    QPalette palette = host->palette();
    palette.setColor(QPalette::Window, TC::CREAM);
    host->setPalette(palette);
    host->resize(width, height);
    return host;
}

void press_at(QWidget& widget, QPointF pos) {
    // The event goes straight to the given widget without a hit test, and sendEvent returns after
    // it has been handled, so a test can check the result on the next line. No release follows, so
    // whatever happens must happen on the press.
    QMouseEvent press(QEvent::MouseButtonPress, pos, widget.mapToGlobal(pos), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
}

// Points a context's picture lookup at an empty folder for one test, so the drawn stand-ins
// show although the game ships its art.
class DrawnArtOnly {
  public:
    // The old root is not put back, so the context must not be used for shipped pictures once this
    // object is gone. QTemporaryDir::path() has no trailing slash, hence the one added here.
    explicit DrawnArtOnly(UiContext& ui) { ui.resource_root = _empty.path() + QLatin1Char('/'); }
    DrawnArtOnly(const DrawnArtOnly&) = delete;
    DrawnArtOnly& operator=(const DrawnArtOnly&) = delete;

  private:
    // Built before the constructor body reads its path, and deleted from disk with this object, so
    // the object has to live as long as the widgets that look up pictures.
    QTemporaryDir _empty;
};

// Base fixture that owns the game world. Derived fixtures add their widgets as members of their
// own, which are destroyed before these, so a widget never outlives the game, clock or context it
// was given.
class Companions : public ::testing::Test {
  protected:
    // Members are built in the order written: the world takes the resources and user files, and
    // the context takes parts of the world. Reordering them would hand out members that are not
    // built yet.
    DirResourceFiles resources{TUMBLEWICK_SOURCE_DIR};
    test::MemoryUserFiles files;
    test::TestWorld world{resources, files};
    UiContext ui{world.services->audio, world.platform, world.game()};

    GameState& game() { return world.game(); }

    // The size check ties a level id to the board size the test's numbers rest on. A failed ASSERT
    // here leaves only this helper, not the calling test, so the checks that follow would still
    // run.
    void start(int64_t level_id, int size) {
        game().start_level(level_id);
        ASSERT_TRUE(game().board().has_value());
        ASSERT_EQ(game().board()->size, size);
    }
    // Returns a copy, so seating friends while walking through it cannot disturb the loop. It
    // reaches the game through the services because game() is not const.
    std::vector<int> solution() const {
        const auto& set = world.services->game.board()->solution_set;
        return {set.begin(), set.end()};
    }
    // Seats friends on the first `n` solution tiles, ascending.
    void seat_first(int n) {
        // Counting starts at the first tile on every call, so a later call taps tiles that are
        // already seated as well. The index is not checked: n must not exceed the number of
        // solution tiles.
        const std::vector<int> tiles = solution();
        for (int k = 0; k < n; ++k) {
            game().double_tap_tile(tiles[static_cast<size_t>(k)]);
            // The game's clock stands still unless moved, so without this step all the double taps
            // would carry the same time.
            world.clock.advance(400);
        }
    }
    // One counted wrong seat on an empty tile off the solution.
    void wrong_seat() {
        const PuzzleBoard& b = *game().board();
        // in_board() ends the scan. The search starts at tile 0 on each call, so a repeated call
        // picks the same tile again if the game has left it empty.
        for (int i = 0; b.in_board(i); ++i) {
            if (b.cells[i] == T::CELL_EMPTY && !b.is_solution_cell(i)) {
                game().double_tap_tile(i);
                world.clock.advance(400);
                return;
            }
        }
        FAIL() << "no free tile off the solution";
    }
};

// --- FriendRoster -------------------------------------------------------------------------

class RosterTest : public Companions {
  protected:
    // The host owns the roster through Qt's parent link, so the raw pointer below is never deleted
    // by hand.
    std::unique_ptr<QWidget> host = cream_host(393, 48);
    FriendRoster* roster = nullptr;

    void SetUp() override {
        auto* column = new QVBoxLayout(host.get());
        column->setContentsMargins(0, 6, 0, 6);
        roster = new FriendRoster(ui, host.get());
        column->addWidget(roster);
        host->show();
    }
    // Lets the host's height follow the roster, puts the width back to 393 so that centring can be
    // measured, then runs pending events. Tests about what shows at once call roster->refresh()
    // directly, since the event pass here would hide a late update.
    void refresh() {
        roster->refresh();
        host->adjustSize();
        host->resize(393, host->height());
        QApplication::processEvents();
    }
    // Reads the seat data in portrait order, not the drawing, so pixel checks are made separately.
    std::vector<bool> ticks() const {
        std::vector<bool> out;
        for (const RosterPortrait* p : roster->portraits())
            out.push_back(p->seat().placed);
        return out;
    }
};

TEST_F(RosterTest, OnePortraitPerSeatFillingAsFriendsSit) {
    start(1, 4);
    refresh();
    ASSERT_FALSE(roster->isHidden());
    ASSERT_EQ(roster->portraits().size(), 4u);
    std::vector<std::string> shown;
    for (const RosterPortrait* p : roster->portraits()) {
        EXPECT_EQ(p->size(), QSize(36, 36));
        shown.push_back(p->seat().animal_id);
    }
    // The expected ids are computed from the same board and residents, so this checks the
    // portraits' order as well as their number without naming animals.
    EXPECT_EQ(shown, RosterProgress::animal_ids(world.board_in_play(), game().region_residents()));
    ASSERT_NE(roster->count_label(), nullptr);
    EXPECT_EQ(roster->count_label()->text(), "0/4");
    EXPECT_EQ(roster->minimumHeight(), 38);
    save_shot(*host, "roster_empty");

    seat_first(2);
    refresh();
    EXPECT_EQ(ticks(), (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(roster->count_label()->text(), "2/4");
    save_shot(*host, "roster_half");

    // Starts over from the first tile, so the two friends already seated are double-tapped again.
    // The four ticks below need them to stay seated.
    seat_first(4);
    ASSERT_TRUE(game().completing());
    refresh();
    EXPECT_EQ(ticks(), (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(roster->count_label()->text(), "4/4");
    save_shot(*host, "roster_full");

    // Refreshed again: still one item per seat and one count.
    refresh();
    // findChildren searches Qt's object tree, not the roster's own list, so a portrait dropped
    // from the list but still parented to the roster would be counted here.
    EXPECT_EQ(roster->findChildren<RosterPortrait*>().size(), 4);
    EXPECT_EQ(roster->findChildren<QLabel*>().size(), 1);
}

TEST_F(RosterTest, SeatedFriendsWearAMintRingAndTick) {
    start(25, 6);
    seat_first(2);
    refresh();
    ASSERT_EQ(roster->portraits().size(), 6u);
    EXPECT_EQ(roster->count_label()->text(), "2/6");
    EXPECT_EQ(ticks(), (std::vector<bool>{true, true, false, false, false, false}));

    // seat_first() fills from the first seat, so with two of six seated portrait 0 has its friend
    // and portrait 5 is still waiting.
    const RosterPortrait* seated = roster->portraits()[0];
    const RosterPortrait* waiting = roster->portraits()[5];
    const PanelStyle ring = seated->look();
    EXPECT_EQ(ring.fill, TC::WHITE);
    EXPECT_EQ(ring.radius_top_left, 999);
    EXPECT_EQ(ring.border_top, (BorderSide{TC::MINT, 2}));
    EXPECT_EQ(ring.shadow_size, 3);
    // QColor::rgb() leaves the alpha out, so tint and opacity are checked separately. The
    // tolerance of 0.01 covers rounding to 8 bits, where 0.55 becomes 140/255, about 0.549.
    EXPECT_EQ(ring.shadow_color.rgb(), TC::MINT.rgb());
    EXPECT_NEAR(ring.shadow_color.alphaF(), 0.55, 0.01);
    const PanelStyle plain = waiting->look();
    EXPECT_EQ(plain.border_left.width, 1);
    EXPECT_EQ(plain.border_left.color.rgb(), TC::COCOA.rgb());
    EXPECT_NEAR(plain.border_left.color.alphaF(), 0.12, 0.01);
    EXPECT_EQ(plain.shadow_size, 1);
    EXPECT_EQ(plain.shadow_color, TC::SHADOW);
    EXPECT_EQ(plain.shadow_offset, QPointF(0, 2));

    // The ring shows at the top of each disc; the tick sits in the bottom-right corner.
    const QImage shot = host->grab().toImage();
    // The grab is of the host, so a point inside a portrait has to be mapped to host coordinates
    // first. Pixels match widget coordinates at a device pixel ratio of 1.
    auto at = [&](const RosterPortrait* p, int dx, int dy) {
        return shot.pixelColor(p->mapTo(host.get(), QPoint(dx, dy)));
    };
    // (18, 0) is the middle of the top edge of a 36-pixel disc, inside the 2-pixel ring.
    EXPECT_LT(colour_gap(at(seated, 18, 0), TC::MINT), 40);
    EXPECT_GT(colour_gap(at(waiting, 18, 0), TC::MINT), 80);
    // The badge is 18 wide and starts at (18, 18), so this point is 11 across and 14 down in it:
    // the same spot of bare disc that expect_legible_tick() samples.
    EXPECT_LT(colour_gap(at(seated, 29, 32), RosterPortrait::TICK_DISC), 40);   // the badge
    EXPECT_GT(colour_gap(at(waiting, 29, 32), RosterPortrait::TICK_DISC), 60);  // none
    save_shot(*host, "roster_6x6_two_seated");
}

// A seated portrait's tick as drawn: a badge of `diameter` whose white stroke stands out from
// its disc by at least the 4.5 : 1 asked of small text.
void expect_legible_tick(RosterPortrait& portrait, int diameter) {
    const QRectF badge = portrait.tick_badge();
    EXPECT_EQ(badge.width(), diameter);
    // QRectF::bottomRight() is the true corner, without the one-pixel offset of QRect, so this
    // asks for a badge flush with the portrait's corner.
    EXPECT_EQ(badge.bottomRight(), QPointF(portrait.width(), portrait.height()));
    const QImage shot = portrait.grab().toImage();
    const double d = badge.width();
    // Samples the disc at a spot clear of the tick. For an 18-pixel badge at (18, 18) that is
    // (29.16, 32.04), rounded to (29, 32).
    const QColor disc = shot.pixelColor((badge.topLeft() + QPointF(d * 0.62, d * 0.78)).toPoint());
    // The tick's core: the lightest pixel well inside the badge.
    QColor stroke = disc;
    // Leaves out the badge's outer 2 pixels. For the 18-pixel badge on a 36-pixel portrait the
    // scan covers 20 to 33 both ways; the loops include the last value because QRect::right() and
    // bottom() name the last pixel.
    const QRect inner = badge.adjusted(2, 2, -2, -2).toRect();
    for (int y = inner.top(); y <= inner.bottom(); ++y) {
        for (int x = inner.left(); x <= inner.right(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            // The search starts from the disc's own colour, so a badge with nothing lighter on it
            // yields a ratio of 1 and fails the check.
            if (c.lightness() > stroke.lightness()) stroke = c;
        }
    }
    EXPECT_GE(test::contrast_ratio(stroke, disc), 4.5)
        << stroke.name().toStdString() << " on " << disc.name().toStdString();
}

TEST_F(RosterTest, PortraitSizeSpacingAndCountFollowTheSeatCount) {
    struct Case {
        int64_t level;
        int size;
        int side;
        int spacing;
        bool count;
        int tick;  // the seated badge's diameter
    };
    // The count is there up to 8 seats and gone from 9. The badge is half the portrait's side in
    // all rows, and ten portraits of 24 with nine gaps of 2 take 258 of the 393 pixels.
    const std::vector<Case> cases = {
        {25, 6, 36, 4, true, 18},   {56, 7, 32, 4, true, 16},    {101, 8, 28, 2, true, 14},
        {161, 9, 28, 2, false, 14}, {231, 10, 24, 2, false, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("size " + std::to_string(c.size));
        start(c.level, c.size);
        // One seated friend gives portrait 0 a badge to measure and makes the count read 1 of the
        // board's size.
        seat_first(1);
        refresh();
        ASSERT_EQ(static_cast<int>(roster->portraits().size()), c.size);
        EXPECT_EQ(roster->layout()->spacing(), c.spacing);
        EXPECT_EQ(roster->minimumHeight(), c.side + 2);
        for (const RosterPortrait* p : roster->portraits()) {
            EXPECT_EQ(p->size(), QSize(c.side, c.side));
        }
        expect_legible_tick(*roster->portraits()[0], c.tick);
        EXPECT_EQ(roster->count_label() != nullptr, c.count);
        if (c.count) {
            EXPECT_EQ(roster->count_label()->text(), QString::asprintf("1/%d", c.size));
            EXPECT_GE(roster->count_label()->width(), 36);
            EXPECT_EQ(roster->count_label()->height(), c.side);
        }
        // Centred in its row.
        const int left = roster->portraits().front()->geometry().left();
        // The row ends with the count where there is one, otherwise with the last portrait.
        const QWidget* last = roster->count_label() ? static_cast<QWidget*>(roster->count_label())
                                                    : roster->portraits().back();
        // QRect::right() is the last pixel inside, hence the extra 1. For 258 pixels of content
        // placed at 67, right() is 324 and 68 pixels remain, a difference of 1, which the
        // tolerance of 2 allows for odd leftovers.
        const int right = roster->width() - last->geometry().right() - 1;
        EXPECT_LE(std::abs(left - right), 2);
        save_shot(*host, QString::asprintf("roster_%dx%d", c.size, c.size));
    }
}

// What a refresh changes is on screen at once, with no event-loop pass in between: the
// portraits are updated in place and only made or dropped when the number of seats changes.
TEST_F(RosterTest, ARefreshShowsAtOnceAndKeepsThePortraits) {
    start(25, 6);
    refresh();
    // A copy of the pointers, compared later by identity: equal vectors mean the same widget
    // objects in the same order, not merely portraits that look alike.
    const std::vector<RosterPortrait*> kept = roster->portraits();
    ASSERT_EQ(kept.size(), 6u);
    const QLabel* count = roster->count_label();

    seat_first(2);
    // The roster's own refresh, not the fixture's, so no event pass runs before the grab below.
    roster->refresh();
    EXPECT_EQ(roster->portraits(), kept);
    EXPECT_EQ(roster->count_label(), count);
    EXPECT_EQ(roster->count_label()->text(), "2/6");
    const QImage shot = host->grab().toImage();
    auto top_of = [&](const RosterPortrait* p) {
        return shot.pixelColor(p->mapTo(host.get(), QPoint(18, 0)));
    };
    EXPECT_LT(colour_gap(top_of(kept[0]), TC::MINT), 40);
    EXPECT_LT(colour_gap(top_of(kept[1]), TC::MINT), 40);
    EXPECT_GT(colour_gap(top_of(kept[2]), TC::MINT), 80);
    save_shot(*host, "roster_refreshed_in_place");

    // A board with more seats and no count, then one with fewer and a count again: the count
    // comes back after the last portrait, and the row is laid out before any event pass.
    start(231, 10);
    roster->refresh();
    EXPECT_EQ(roster->portraits().size(), 10u);
    EXPECT_EQ(roster->count_label(), nullptr);
    EXPECT_EQ(roster->findChildren<RosterPortrait*>().size(), 10);
    start(1, 4);
    roster->refresh();
    ASSERT_EQ(roster->portraits().size(), 4u);
    ASSERT_NE(roster->count_label(), nullptr);
    EXPECT_EQ(roster->count_label()->text(), "0/4");
    // The row has just gone from ten portraits to four with no event pass, so the surplus ones
    // must be gone already. Deferred deletion with deleteLater() would leave them to be found
    // here.
    EXPECT_EQ(roster->findChildren<RosterPortrait*>().size(), 4);
    EXPECT_EQ(roster->findChildren<QLabel*>().size(), 1);
    EXPECT_EQ(roster->layout()->spacing(), 4);
    for (size_t k = 0; k < 4; ++k) {
        const RosterPortrait* p = roster->portraits()[k];
        EXPECT_TRUE(p->isVisible()) << k;
        EXPECT_EQ(p->size(), QSize(36, 36)) << k;
        EXPECT_EQ(p->seat().animal_id,
                  RosterProgress::animal_ids(world.board_in_play(), game().region_residents())[k])
            << k;
        // Each portrait must start to the right of the one before. New widgets the layout has not
        // placed yet would overlap and fail this.
        if (k > 0) {
            EXPECT_GT(p->x(), roster->portraits()[k - 1]->geometry().right()) << k;
        }
    }
    EXPECT_TRUE(roster->count_label()->isVisible());
    EXPECT_GT(roster->count_label()->x(), roster->portraits().back()->geometry().right());
}

TEST_F(RosterTest, HiddenWithoutSeats) {
    start(1, 4);
    refresh();
    ASSERT_FALSE(roster->isHidden());
    // Takes away the seats but keeps the board, so this reaches the empty roster by a different
    // route from the missing board further down.
    test::edit(game()).board->solution_set.clear();
    refresh();
    EXPECT_TRUE(roster->isHidden());
    // A minimum size left over from the filled row would keep claiming room in a layout.
    EXPECT_EQ(roster->minimumSize(), QSize(0, 0));
    EXPECT_TRUE(roster->portraits().empty());
    EXPECT_EQ(roster->count_label(), nullptr);
    EXPECT_TRUE(roster->findChildren<QWidget*>().isEmpty());

    test::edit(game()).board.reset();
    refresh();
    EXPECT_TRUE(roster->isHidden());
}

// --- PawRow -------------------------------------------------------------------------------

class PawTest : public Companions {
  protected:
    // 38 is the 26-pixel row of paws plus the two margins of 6 set below.
    std::unique_ptr<QWidget> host = cream_host(160, 38);
    PawRow* paws = nullptr;
    std::vector<int> announced;
    // Declared after the list and the row, so it is destroyed before the list its callback writes
    // to.
    Connection on_invalid;

    void SetUp() override {
        auto* column = new QVBoxLayout(host.get());
        column->setContentsMargins(0, 6, 0, 6);
        paws = new PawRow(game(), host.get());
        column->addWidget(paws);
        host->show();
        // Records the strike number passed as the third argument, then refreshes the row from
        // inside the signal. Tests that count strikes therefore need no refresh of their own.
        on_invalid = game().invalid_placement.connect([this](int, const std::string&, int n) {
            announced.push_back(n);
            paws->refresh();
        });
    }
    // Takes a new grab on each call, so it shows the present state. (13, 16) is the middle across
    // and a little below the centre of a 26-pixel paw.
    QColor pad_colour(int paw) {
        const QImage shot = host->grab().toImage();
        const PawIcon* icon = paws->paws()[static_cast<size_t>(paw)];
        return shot.pixelColor(icon->mapTo(host.get(), QPoint(13, 16)));
    }
};

TEST_F(PawTest, OnePawFillsPerCountedStrike) {
    start(1, 4);
    paws->refresh();
    QApplication::processEvents();
    ASSERT_EQ(paws->paws().size(), 3u);
    EXPECT_EQ(paws->filled_count(), 0);
    EXPECT_EQ(paws->minimumHeight(), 26);
    EXPECT_EQ(paws->layout()->spacing(), 8);
    EXPECT_EQ(paws->paws()[0]->size(), QSize(26, 26));
    save_shot(*host, "paws_0");

    for (int strike = 1; strike <= 3; ++strike) {
        wrong_seat();
        QApplication::processEvents();
        ASSERT_EQ(announced.back(), strike);
        ASSERT_EQ(paws->paws().size(), 3u);
        EXPECT_EQ(paws->filled_count(), strike);
        for (int k = 0; k < 3; ++k) {
            // Paws fill from the left: after strike 2 the row reads filled, filled, empty.
            EXPECT_EQ(paws->paws()[static_cast<size_t>(k)]->filled(), k < strike);
        }
        save_shot(*host, QString::asprintf("paws_%d", strike));
    }
    EXPECT_LT(colour_gap(pad_colour(0), TC::ORANGE), 10);

    game().retry_after_strikes();
    // The fixture refreshes the row on a wrong placement, not on a retry, so the reset has to be
    // picked up by hand.
    paws->refresh();
    QApplication::processEvents();
    EXPECT_EQ(paws->filled_count(), 0);
    EXPECT_LT(colour_gap(pad_colour(0), QColor(0xE4, 0xD6, 0xC8)), 10);
}

TEST_F(PawTest, TwoStrikesShowTwoOrangePawsAndOnePale) {
    start(1, 4);
    // Nothing refreshes the row before this: the signal handler alone has to bring up the paws for
    // the first strike.
    wrong_seat();
    wrong_seat();
    QApplication::processEvents();
    EXPECT_LT(colour_gap(pad_colour(0), TC::ORANGE), 10);
    EXPECT_LT(colour_gap(pad_colour(1), TC::ORANGE), 10);
    EXPECT_LT(colour_gap(pad_colour(2), QColor(0xE4, 0xD6, 0xC8)), 10);
}

// A grab straight after a strike shows it: the paws are refilled in place, not remade and
// left hidden until the next pass of the event loop.
TEST_F(PawTest, AGrabRightAfterAStrikeShowsTheFilledPaw) {
    start(1, 4);
    paws->refresh();
    const std::vector<PawIcon*> kept = paws->paws();
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_TRUE(kept[0]->isVisible());
    EXPECT_LT(colour_gap(pad_colour(0), QColor(0xE4, 0xD6, 0xC8)), 10);

    wrong_seat();
    // Exactly one notice, carrying strike number 1, has arrived by the time the double tap
    // returns.
    ASSERT_EQ(announced, std::vector<int>{1});
    EXPECT_EQ(paws->paws(), kept);
    EXPECT_LT(colour_gap(pad_colour(0), TC::ORANGE), 10);
    EXPECT_LT(colour_gap(pad_colour(1), QColor(0xE4, 0xD6, 0xC8)), 10);
    save_shot(*host, "paws_grabbed_at_once");

    // Hidden and shown again, the row is drawn at once as well.
    test::edit(game()).settings.relaxed_mode = true;
    paws->refresh();
    EXPECT_TRUE(paws->paws().empty());
    test::edit(game()).settings.relaxed_mode = false;
    paws->refresh();
    ASSERT_EQ(paws->paws().size(), 3u);
    EXPECT_EQ(paws->findChildren<PawIcon*>().size(), 3);
    // The earlier icons were dropped in relaxed mode, so this fill can only come from the strike
    // the game still holds.
    EXPECT_LT(colour_gap(pad_colour(0), TC::ORANGE), 10);
    EXPECT_LT(colour_gap(pad_colour(2), QColor(0xE4, 0xD6, 0xC8)), 10);
}

TEST_F(PawTest, NoStrikeModeHidesTheRow) {
    start(1, 4);
    // A strike is counted first, so the row holds a filled paw when the mode changes and has to
    // drop it.
    wrong_seat();
    game().enable_no_strike_mode();
    paws->refresh();
    EXPECT_TRUE(paws->isHidden());
    EXPECT_EQ(paws->minimumSize(), QSize(0, 0));
    EXPECT_TRUE(paws->paws().empty());
    EXPECT_TRUE(paws->findChildren<PawIcon*>().isEmpty());
}

// --- AnimalFace ---------------------------------------------------------------------------

// Runs the face for `seconds` in frames of 1/60 s (the last one shorter).
void run_frames(AnimalFace& face, double seconds) {
    const double frame = 1.0 / 60.0;
    // The small threshold stops the loop when subtraction leaves a rounding residue, which would
    // otherwise add a meaningless extra frame. For 0.06 s it runs three full frames, 0.05 s, and
    // then one of 0.01 s.
    while (seconds > 1e-9) {
        const double step = std::min(frame, seconds);
        face.advance(step);
        seconds -= step;
    }
}

class FaceTest : public Companions {
  protected:
    // Set up before a test body creates its faces, so they find no picture and fall back to
    // drawing.
    DrawnArtOnly drawn{ui};
};

TEST_F(FaceTest, EntersAt96AndBreathesOnASineCurve) {
    AnimalFace face(ui);
    int asked = 0;
    // Counts the requests for frames. Showing the face should make exactly one, and reduced motion
    // none.
    QObject::connect(&face, &AnimalFace::frames_needed, [&] { ++asked; });
    EXPECT_FALSE(face.needs_frames());
    face.show();
    EXPECT_EQ(face.minimumSize(), QSize(96, 96));
    EXPECT_EQ(face.size(), QSize(96, 96));
    EXPECT_TRUE(face.testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_TRUE(face.breathing());
    EXPECT_TRUE(face.needs_frames());
    EXPECT_EQ(asked, 1);

    // 1.0 → 1.05 over 0.75 s, then → 0.97 over 0.75 s, then back up from 0.97, forever.
    struct Mark {
        double at;
        double squash;
    };
    // Each leg from a to b follows a + (b - a) * (1 - cos(pi * u)) / 2. At 0.1875 s u is 0.25, the
    // eased part is 0.14645, and 0.05 times that gives 1.00732. At 1.125 s the leg from 1.05 to
    // 0.97 is half done, hence 1.01.
    const std::vector<Mark> marks = {
        {0.1875, 1.0073223}, {0.375, 1.025}, {0.75, 1.05}, {1.125, 1.01},
        {1.5, 0.97},         {1.875, 1.01},  {2.25, 1.05}, {3.0, 0.97},
    };
    double now = 0;
    for (const Mark& m : marks) {
        // Advances by the difference from the previous mark, because the face adds up the time it
        // is given.
        run_frames(face, m.at - now);
        now = m.at;
        EXPECT_NEAR(face.squash(), m.squash, 1e-4) << "at " << m.at << " s";
    }
    EXPECT_DOUBLE_EQ(face.face_opacity(), 1.0);
    EXPECT_TRUE(face.picture_path().empty());  // no art here: the face is drawn
}

TEST_F(FaceTest, ReactPopsFromTheCornerAndSettles) {
    AnimalFace face(ui);
    face.setFixedSize(72, 72);
    face.show();
    EXPECT_EQ(face.size(), QSize(72, 72));  // a set size is kept
    face.do_react();
    EXPECT_TRUE(face.reacting());
    // The scale rises linearly to 1.12 in 0.12 s and falls back to 1 over the next 0.18 s. At 0.29
    // s, 0.01 s is left, so 0.12 * 0.01 / 0.18 = 0.00667 remains above 1.
    const std::vector<std::pair<double, double>> marks = {
        {0.06, 1.06}, {0.12, 1.12}, {0.21, 1.06}, {0.29, 1.0066667}};
    double now = 0;
    for (const auto& [at, scale] : marks) {
        run_frames(face, at - now);
        now = at;
        EXPECT_NEAR(face.react_scale(), scale, 1e-4) << "at " << at << " s";
    }
    // Takes the total to 0.31 s, just past the end of the pop at 0.30 s, where the scale must be
    // exactly 1 and the breathing goes on.
    run_frames(face, 0.02);
    EXPECT_DOUBLE_EQ(face.react_scale(), 1.0);
    EXPECT_FALSE(face.reacting());
    EXPECT_TRUE(face.breathing());
}

TEST_F(FaceTest, CelebrateShimmersTheOpacity) {
    AnimalFace face(ui);
    face.celebrate = true;
    face.show();
    face.advance(0.25);
    face.advance(0.25);
    // The pulse grows by 3 per second, so 0.5 s gives 1.5 and a full second 3.0. The opacity
    // swings by 0.08 around 0.92, between 0.84 and 1.0.
    EXPECT_NEAR(face.pulse(), 1.5, 1e-9);
    EXPECT_NEAR(face.face_opacity(), 0.92 + 0.08 * std::sin(1.5), 1e-9);
    face.advance(0.5);
    EXPECT_NEAR(face.face_opacity(), 0.92 + 0.08 * std::sin(3.0), 1e-9);
}

TEST_F(FaceTest, ReducedMotionStillButShimmering) {
    test::edit(game()).settings.reduced_motion = true;
    AnimalFace face(ui);
    int asked = 0;
    QObject::connect(&face, &AnimalFace::frames_needed, [&] { ++asked; });
    face.show();
    EXPECT_FALSE(face.breathing());
    EXPECT_FALSE(face.needs_frames());
    EXPECT_EQ(asked, 0);
    face.do_react();
    EXPECT_FALSE(face.reacting());
    run_frames(face, 1.0);
    EXPECT_DOUBLE_EQ(face.squash(), 1.0);
    EXPECT_DOUBLE_EQ(face.react_scale(), 1.0);

    AnimalFace party(ui);
    party.celebrate = true;
    party.show();
    // Celebrating still asks for frames under reduced motion, since the shimmer changes opacity
    // alone; the squash has to stay at 1.
    EXPECT_TRUE(party.needs_frames());
    party.advance(0.5);
    EXPECT_DOUBLE_EQ(party.squash(), 1.0);
    EXPECT_NEAR(party.face_opacity(), 0.92 + 0.08 * std::sin(1.5), 1e-9);
}

TEST_F(FaceTest, TheTickerRunsOnlyWhileTheFaceMoves) {
    FrameTicker ticker;
    AnimalFace face(ui);
    face.attach_ticker(ticker);
    EXPECT_FALSE(ticker.running());  // not on screen yet
    face.show();
    EXPECT_TRUE(ticker.running());  // breathing never ends

    test::edit(game()).settings.reduced_motion = true;
    AnimalFace still(ui);
    FrameTicker quiet;
    still.attach_ticker(quiet);
    still.show();
    still.do_react();
    EXPECT_FALSE(quiet.running());
    still.celebrate = true;
    // Attached a second time after the field is set, and by then the face has a reason to want
    // frames.
    still.attach_ticker(quiet);
    EXPECT_TRUE(quiet.running());
    quiet.tick();
    // Checks that a tick reaches the face and moves its pulse on, not by how much.
    EXPECT_GT(still.pulse(), 0.0);
}

TEST_F(FaceTest, DrawnFacesInTheCastColours) {
    // Eight columns of 96 plus 8 of spacing and one more margin make 840 wide. The rows take 156,
    // and the other 40 covers two margins and two gaps with 8 to spare.
    std::unique_ptr<QWidget> sheet = cream_host(8 * 104 + 8, 24 + 36 + 96 + 40);
    auto* grid = new QGridLayout(sheet.get());
    grid->setContentsMargins(8, 8, 8, 8);
    grid->setSpacing(8);
    std::vector<AnimalFace*> big;
    int col = 0;
    for (const CastRecord& cast : CharacterDefs::CAST) {
        int row = 0;
        for (int side : {24, 36, 96}) {
            auto* face = new AnimalFace(ui, sheet.get());
            face->setFixedSize(side, side);
            face->set_character(std::string(cast.id));
            grid->addWidget(face, row++, col, Qt::AlignCenter);
            // Keeps the largest face of each column in cast order, so big[index] and CAST[index]
            // are the same character below.
            if (side == 96) big.push_back(face);
        }
        ++col;
    }
    sheet->show();
    QApplication::processEvents();
    save_shot(*sheet, "faces_cast");

    // Just below the eyes, between them, lies the head in the body colour (Finn, Maple).
    const QImage shot = sheet->grab().toImage();
    for (int index : {2, 4}) {
        const AnimalFace* face = big[static_cast<size_t>(index)];
        const QColor body = TC::from_hex(std::string(CharacterDefs::CAST[index].body));
        const QColor seen = shot.pixelColor(face->mapTo(sheet.get(), QPoint(30, 45)));
        EXPECT_LT(colour_gap(seen, body), 12) << CharacterDefs::CAST[index].id;
    }
    // A celebrating, popping face mid-pop.
    std::unique_ptr<QWidget> stage = cream_host(240, 240);
    auto* star = new AnimalFace(ui, stage.get());
    star->character_id = "puddle";
    star->celebrate = true;
    star->setGeometry(6, 6, 228, 228);
    stage->show();
    star->do_react();
    // At 0.1 s the pop is still on its way up, at a scale of 1.10 out of 1.12.
    star->advance(0.1);
    save_shot(*stage, "face_puddle_celebrating");
}

// --- HonkPeek -----------------------------------------------------------------------------

// A stand-in for the board: a rounded green square that counts the presses it gets.
class FakeBoard : public QWidget {
  public:
    using QWidget::QWidget;
    int presses = 0;

  protected:
    // Counting here lets a test prove that a press on the goose did not also reach the board.
    void mousePressEvent(QMouseEvent*) override { ++presses; }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(TC::COCOA, 2));
        p.setBrush(QColor(0x5F, 0xCB, 0x86));
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 18, 18);
        p.setPen(QPen(TC::with_alpha(TC::COCOA, 0.3), 1));
        for (int k = 1; k < 6; ++k) {
            p.drawLine(k * width() / 6, 4, k * width() / 6, height() - 4);
            p.drawLine(4, k * height() / 6, width() - 4, k * height() / 6);
        }
    }
};

class HonkTest : public Companions {
  protected:
    // Comes into being before SetUp() creates the goose, so the goose already finds no picture and
    // is drawn.
    DrawnArtOnly drawn{ui};
    std::unique_ptr<QWidget> screen = cream_host(393, 852);
    FakeBoard* board = nullptr;
    HonkPeek* honk = nullptr;
    int gone = 0;

    void SetUp() override {
        board = new FakeBoard(screen.get());
        board->setGeometry(16, 240, 361, 361);
        // The goose is given the same clock that run_ms() moves, which lets the tests place it at
        // an exact millisecond.
        honk = new HonkPeek(ui, world.clock, screen.get());
        QObject::connect(honk, &HonkPeek::finished, [this] { ++gone; });
        // Added after the goose, yet the goose must come out on top.
        auto* header = new QLabel("Level 1", screen.get());
        header->setGeometry(0, 0, 393, 60);
        screen->show();
        honk->board_width = 361;
    }
    // Frames of 16 ms until `ms` have passed on the clock.
    void run_ms(int64_t ms) {
        const int64_t end = world.clock.ms + ms;
        while (world.clock.ms < end) {
            // The clock moves before the goose is advanced, and the last step is cut short to land
            // on the end. The goose still receives 0.016 s for it: its progress follows the clock,
            // as 242 ms giving exactly 242/1100 shows later.
            world.clock.advance(std::min<int64_t>(16, end - world.clock.ms));
            honk->advance(0.016);
        }
    }
};

TEST_F(HonkTest, GeometryOnAPhoneScreen) {
    EXPECT_TRUE(honk->isHidden());
    EXPECT_EQ(honk->geometry(), QRect(0, 0, 393, 852));
    EXPECT_FALSE(honk->has_picture());
    honk->present();
    EXPECT_EQ(honk->geometry(), QRect(0, 0, 393, 852));
    const QRectF rest = honk->rest_rect();
    // The width is 0.62 of the 361-pixel board, 223.82, and the height 1.11 times that. Centred on
    // a 393-pixel screen it leaves 84.59 on the left.
    EXPECT_NEAR(rest.width(), 223.82, 0.01);
    EXPECT_NEAR(rest.height(), 248.44, 0.01);
    EXPECT_NEAR(rest.left(), 84.59, 0.01);
    EXPECT_NEAR(rest.top(), 246.04, 0.01);
    const HonkPeek::Pose start = honk->pose_at(0.0);
    // The start lies 0.08 of the screen's width to the left, 31.44, and 0.42 of its height below
    // the rest place, 357.84.
    EXPECT_NEAR(start.offset.x(), -31.44, 0.01);
    EXPECT_NEAR(start.offset.y(), 357.84, 0.01);
    EXPECT_DOUBLE_EQ(honk->anim_t(), 0.0);

    // A board narrower than 80 pixels is no reference: 0.9 of the screen's width is.
    honk->board_width = 0;
    // Nothing is presented again after the width changes, so rest_rect() has to work from the
    // current field.
    EXPECT_NEAR(honk->rest_rect().width(), 0.9 * 393 * 0.62, 1e-9);
}

TEST_F(HonkTest, PosesAlongTheTimeline) {
    honk->present();
    struct Case {
        double t;
        double dx, dy, sx, sy, rot;
    };
    // The entry lasts to t = 0.22 and eases out by a cube: halfway, e = 1 - 0.5^3 = 0.875, so dx =
    // -31.44 * 0.125 = -3.93, and dy goes 0.875 of the way from 357.84 to -6, which is 39.48.
    const std::vector<Case> cases = {
        {0.11, -3.93, 39.48, 1.025, 0.9375, 0.06},       // entry, e = 0.875
        {0.22, 0.0, -6.0, 1.06, 0.94, 0.1},              // entry ends
        {0.285, 2.8284, -9.5975, 0.94, 1.06, 0.079015},  // laughing, u = 1/8
        {0.87, 9.825, 86.46, 0.96, 1.02, 0.095},         // exit, e = 1/4
        {1.0, 39.3, 357.84, 0.84, 1.08, 0.2},            // gone below
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("t " + std::to_string(c.t));
        // pose_at() depends on the t passed in, not on the clock. In the exit from 0.74 to 1, t =
        // 0.87 is halfway and e = 0.5^2 = 0.25, so dx is a quarter of 39.3, 9.825.
        const HonkPeek::Pose pose = honk->pose_at(c.t);
        EXPECT_NEAR(pose.offset.x(), c.dx, 1e-3);
        EXPECT_NEAR(pose.offset.y(), c.dy, 1e-3);
        EXPECT_NEAR(pose.scale_x, c.sx, 1e-4);
        EXPECT_NEAR(pose.scale_y, c.sy, 1e-4);
        EXPECT_NEAR(pose.rotation, c.rot, 1e-4);
    }
}

TEST_F(HonkTest, ShowsForOnePointOneSecondsThenSaysGone) {
    // Starting from a time other than zero means the show has to be timed from present(), not from
    // the clock's zero.
    world.clock.ms = 5000;
    int asked = 0;
    QObject::connect(honk, &HonkPeek::frames_needed, [&] { ++asked; });
    honk->present();
    EXPECT_TRUE(honk->visible_now);
    EXPECT_FALSE(honk->isHidden());
    EXPECT_TRUE(honk->needs_frames());
    EXPECT_EQ(asked, 1);
    // The header was added after the goose, so being last among the children means that present()
    // raised it.
    EXPECT_EQ(screen->children().last(), honk);
    EXPECT_EQ(screen->childAt(100, 400), honk);  // covers the board

    run_ms(242);
    // 242 of 1100 ms is 0.22, where the entry ends; 814 of 1100 is 0.74, where the laugh ends.
    EXPECT_NEAR(honk->anim_t(), 0.22, 1e-9);
    run_ms(572);  // 814 ms: the laugh ends
    EXPECT_NEAR(honk->anim_t(), 0.74, 1e-9);
    save_shot(*screen, "honk_exit_start");
    run_ms(285);  // 1099 ms
    EXPECT_TRUE(honk->visible_now);
    EXPECT_EQ(gone, 0);
    run_ms(1);
    EXPECT_FALSE(honk->visible_now);
    EXPECT_TRUE(honk->isHidden());
    EXPECT_FALSE(honk->needs_frames());
    EXPECT_DOUBLE_EQ(honk->anim_t(), 1.0);
    EXPECT_EQ(gone, 1);
    // childAt() skips hidden widgets, so the board is found again at the same point.
    EXPECT_EQ(screen->childAt(100, 400), board);

    run_ms(500);
    honk->dismiss();  // already gone: no second notice
    EXPECT_EQ(gone, 1);
}

TEST_F(HonkTest, TheTickerRunsOnlyWhileTheGooseIsUp) {
    FrameTicker ticker;
    honk->attach_ticker(ticker);
    EXPECT_FALSE(ticker.running());
    honk->present();
    EXPECT_TRUE(ticker.running());
    world.clock.advance(600);
    // The clock was moved without advancing the goose, so the progress checked next can only come
    // through the ticker.
    ticker.tick();
    EXPECT_NEAR(honk->anim_t(), 600.0 / 1100.0, 1e-9);
    world.clock.advance(500);
    ticker.tick();
    EXPECT_FALSE(honk->visible_now);
    EXPECT_EQ(gone, 1);
    EXPECT_FALSE(ticker.running());
}

TEST_F(HonkTest, TapsAfterTheGraceTimeSendItAway) {
    honk->present();
    run_ms(200);
    // At 200 ms the press falls inside the 360 ms grace time and is ignored; the one at 400 ms
    // counts.
    press_at(*honk, {196, 400});
    EXPECT_TRUE(honk->visible_now);
    EXPECT_EQ(gone, 0);
    run_ms(200);  // 400 ms
    press_at(*honk, {196, 400});
    EXPECT_FALSE(honk->visible_now);
    EXPECT_EQ(gone, 1);
    EXPECT_EQ(board->presses, 0);
    // Runs past the 1100 ms at which the goose would have left by itself, to show that an early
    // dismissal leaves no second notice behind.
    run_ms(1000);
    EXPECT_EQ(gone, 1);
}

TEST_F(HonkTest, AFingerWorksLikeAMouse) {
    QPointingDevice finger("test finger", 7001, QInputDevice::DeviceType::TouchScreen,
                           QPointingDevice::PointerType::Finger, QInputDevice::Capability::Position,
                           5, 0);
    // Sends one touch point straight to the goose and reports whether the event was accepted.
    auto touch = [&](QEvent::Type type, QEventPoint::State state) {
        const QEventPoint point(1, state, QPointF(196, 400), QPointF(196, 400));
        QTouchEvent event(type, &finger, Qt::NoModifier, {point});
        QApplication::sendEvent(honk, &event);
        return event.isAccepted();
    };
    honk->present();
    run_ms(100);
    // Accepted even though the grace time ignores it. Qt would offer a refused touch to the parent
    // or turn it into a mouse event.
    EXPECT_TRUE(touch(QEvent::TouchBegin, QEventPoint::Pressed));
    EXPECT_TRUE(touch(QEvent::TouchEnd, QEventPoint::Released));
    EXPECT_TRUE(honk->visible_now);
    // Lands on 360 ms exactly, so the boundary itself already counts as after the grace time.
    run_ms(260);  // the grace time ends at 360 ms
    EXPECT_TRUE(touch(QEvent::TouchBegin, QEventPoint::Pressed));
    EXPECT_FALSE(honk->visible_now);
    EXPECT_EQ(gone, 1);
}

TEST_F(HonkTest, ASecondWrongSeatRestartsTheGoose) {
    honk->present();
    run_ms(500);
    honk->present();
    EXPECT_DOUBLE_EQ(honk->anim_t(), 0.0);
    EXPECT_EQ(honk->hide_at_ms(), world.clock.ms + 1100);
    // Both limits are counted from the second call, so the restarted goose gets a full show and a
    // new grace time.
    EXPECT_EQ(honk->ignore_skip_until_ms(), world.clock.ms + 360);
    run_ms(1099);
    EXPECT_TRUE(honk->visible_now);
    EXPECT_EQ(gone, 0);
    run_ms(1);
    // One notice for two presentations: the interrupted show ends without announcing itself.
    EXPECT_EQ(gone, 1);
}

TEST_F(HonkTest, ReducedMotionHoldsOneLaughingPose) {
    test::edit(game()).settings.reduced_motion = true;
    honk->present();
    EXPECT_TRUE(honk->frozen());
    EXPECT_DOUBLE_EQ(honk->anim_t(), 0.46);
    // The pose stands still while the clock goes on: the hold is 820 ms, so the goose is up at 819
    // and gone one millisecond later.
    run_ms(819);
    EXPECT_DOUBLE_EQ(honk->anim_t(), 0.46);
    EXPECT_TRUE(honk->visible_now);
    run_ms(1);
    EXPECT_FALSE(honk->visible_now);
    EXPECT_EQ(gone, 1);
}

TEST_F(HonkTest, QaPosesHoldStill) {
    struct Case {
        const char* qa;
        double t;
        int64_t hold_ms;
    };
    const std::vector<Case> cases = {
        {"honk_enter", 0.1, 60000}, {"honk_laugh", 0.46, 60000}, {"honk_exit", 0.88, 60000},
        {"miss", 0.46, 2200},       {"strike", 0.46, 2200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.qa);
        game().set_qa_force(c.qa);
        honk->present();
        EXPECT_TRUE(honk->frozen());
        EXPECT_DOUBLE_EQ(honk->anim_t(), c.t);
        EXPECT_EQ(honk->hide_at_ms(), world.clock.ms + c.hold_ms);
        // 1500 ms is less than the shortest hold of 2200, so the goose is still up in all the
        // cases and is sent away by hand, giving one notice per case.
        run_ms(1500);
        EXPECT_DOUBLE_EQ(honk->anim_t(), c.t);
        honk->dismiss();
    }
    EXPECT_EQ(gone, 5);
}

TEST_F(HonkTest, FollowsTheScreenSize) {
    honk->present();
    screen->resize(400, 800);
    // One frame is enough for the goose to take on the new screen size.
    run_ms(16);
    EXPECT_EQ(honk->geometry(), QRect(0, 0, 400, 800));
    honk->dismiss();

    // A parent too small to peek over falls back to the phone size.
    QWidget tiny;
    tiny.resize(10, 10);
    // Declared after its parent, so it is destroyed first and removes itself from the parent,
    // which then has nothing to delete.
    HonkPeek lost(ui, world.clock, &tiny);
    lost.present();
    EXPECT_EQ(lost.size(), QSize(393, 852));
}

TEST_F(HonkTest, DrawnGooseMovesWithTheOffsetOnly) {
    // Mid-laugh: the goose stands at its rest place, bobbed a little.
    game().set_qa_force("honk_laugh");
    honk->present();
    QApplication::processEvents();
    save_shot(*screen, "honk_mid_pop");
    const QRectF posed = honk->posed_rect();
    // Sample points are given as fractions of the goose's size around its centre. The second pose
    // reuses this s, so the drawing is expected to keep its size and merely move.
    const double s = std::min(posed.width(), posed.height());
    const QPointF c = posed.center();
    QImage shot = screen->grab().toImage();
    EXPECT_LT(colour_gap(shot.pixelColor((c + QPointF(0, 0.25 * s)).toPoint()), TC::WHITE), 30);
    EXPECT_LT(colour_gap(shot.pixelColor((c + QPointF(0.08 * s, -0.145 * s)).toPoint()),
                         QColor::fromRgbF(1.0f, 0.55f, 0.15f)),
              30);
    honk->dismiss();

    // At the very start it is a hop lower and a little to the left, unturned.
    game().set_qa_force("");
    honk->present();
    // The clock does not move between present() and the grab, so the goose is still in its first
    // pose.
    QApplication::processEvents();
    save_shot(*screen, "honk_entering");
    const QPointF low = honk->posed_rect().center();
    EXPECT_NEAR(low.x() - honk->rest_rect().center().x(), -31.44, 0.01);
    shot = screen->grab().toImage();
    // The centre is now near y = 728 and this point near 784, still inside the 852-pixel screen.
    EXPECT_LT(colour_gap(shot.pixelColor((low + QPointF(0, 0.25 * s)).toPoint()), TC::WHITE), 30);
    EXPECT_LT(colour_gap(shot.pixelColor((low + QPointF(0.08 * s, -0.145 * s)).toPoint()),
                         QColor::fromRgbF(1.0f, 0.55f, 0.15f)),
              30);
}

}  // namespace
}  // namespace tw
