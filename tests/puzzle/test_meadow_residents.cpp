// Tests for the meadow looks: the table, the residents of a level, the resident of a region,
// the look of an animal, the fallbacks for empty fields, and copies that leave the table alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "puzzle/colour_vision.hpp"
#include "puzzle/meadow_residents.hpp"
#include "puzzle/puzzle_types.hpp"

namespace tw {
namespace {

// Reduces a list to its hues in list order. Hues identify a look where ids can't, since pip and
// mochi each appear twice in the table.
std::vector<std::string> hues(const Residents& residents) {
    std::vector<std::string> out;
    for (const Resident& r : residents)
        out.push_back(r.hue);
    return out;
}

TEST(MeadowResidents, TableOfTenLooks) {
    // The order matters as much as the values: level and region numbers are turned into positions
    // in this table, so moving a row would give existing levels other looks.
    const Resident expected[10] = {
        {"puddle", "mint", "5FCB86", "2A7A4A", "dots"},
        {"finn", "orange", "F08C3A", "B85A12", "stripes"},
        {"olive", "blue", "4A9ED4", "1E628E", "waves"},
        {"pip", "gold", "E6C03C", "A68614", "plus"},
        {"maple", "cocoa", "C4844E", "7A4A22", "checks"},
        {"mochi", "lavender", "9A74D0", "5A3A96", "diamonds"},
        {"biscuit", "rose", "E87888", "A83A4A", "dashes"},
        {"clover", "sage", "A8B040", "5E6418", "hatch"},
        {"pip", "peach", "F3B27A", "B86A2A", "zigzag"},
        {"mochi", "slate", "7A90A8", "3A5068", "triangles"},
    };
    const auto& table = MeadowResidents::MEADOWS();
    for (size_t i = 0; i < 10; ++i) {
        SCOPED_TRACE(expected[i].hue);
        EXPECT_EQ(table[i].id, expected[i].id);
        EXPECT_EQ(table[i].hue, expected[i].hue);
        EXPECT_EQ(table[i].color, expected[i].color);
        EXPECT_EQ(table[i].outline, expected[i].outline);
        EXPECT_EQ(table[i].pattern, expected[i].pattern);
    }
}

TEST(MeadowResidents, FallbackRegionColoursAreTheFirstEightLooks) {
    ASSERT_EQ(PuzzleTypes::REGION_COLORS.size(), 8u);
    // PuzzleTypes holds its own copy of these colours. This keeps the two lists in step, position
    // by position, for the first eight of the ten looks.
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(PuzzleTypes::REGION_COLORS[i], MeadowResidents::MEADOWS()[i].color) << i;
}

// A level starts at look (level_id - 1) mod 10 and takes the following ones: level 23 starts at
// index 22 mod 10 = 2, which is blue. Levels below 1 count as level 1, and sizes below 1 as size
// 1, so the list has at least one entry.
TEST(MeadowResidents, ForLevelStartsAtTheLevelsOwnLookAndWraps) {
    struct Case {
        long long level_id;
        int size;
        std::vector<std::string> hues;
    };
    // Level 4 with size 7 ends exactly on the last look, level 10 runs over the end after one
    // entry, and size 12 goes round the whole table and starts again.
    const Case cases[] = {
        {1, 4, {"mint", "orange", "blue", "gold"}},
        {2, 2, {"orange", "blue"}},
        {10, 3, {"slate", "mint", "orange"}},
        {4, 7, {"gold", "cocoa", "lavender", "rose", "sage", "peach", "slate"}},
        {11, 1, {"mint"}},
        {23, 2, {"blue", "gold"}},
        {1,
         12,
         {"mint", "orange", "blue", "gold", "cocoa", "lavender", "rose", "sage", "peach", "slate",
          "mint", "orange"}},
        {0, 0, {"mint"}},
        {-5, 1, {"mint"}},
        {-5, -3, {"mint"}},
        {-99999999999LL, 2, {"mint", "orange"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level_id << " size " << c.size);
        EXPECT_EQ(hues(MeadowResidents::for_level(c.level_id, c.size)), c.hues);
    }
}

TEST(MeadowResidents, ForLevelNamesTheResidentAnimals) {
    // ids() keeps one entry per meadow, in board order and with repeats, so its length equals that
    // of the list given. An empty list gives an empty result.
    EXPECT_EQ(MeadowResidents::ids(MeadowResidents::for_level(1, 4)),
              (std::vector<std::string>{"puddle", "finn", "olive", "pip"}));
    // Pip and Mochi each have two looks, so both live in two meadows of this board.
    EXPECT_EQ(
        MeadowResidents::ids(MeadowResidents::for_level(4, 7)),
        (std::vector<std::string>{"pip", "maple", "mochi", "biscuit", "clover", "pip", "mochi"}));
    EXPECT_TRUE(MeadowResidents::ids({}).empty());
}

TEST(MeadowResidents, ForLevelHandsOutCopies) {
    // The table is shared by all levels. If for_level() gave access to its entries, recolouring
    // one board would change each later board that uses the same look.
    Residents list = MeadowResidents::for_level(1, 2);
    list[0].color = "000000";
    list[0].id = "honk";
    EXPECT_EQ(MeadowResidents::MEADOWS()[0].color, "5FCB86");
    EXPECT_EQ(MeadowResidents::MEADOWS()[0].id, "puddle");
    EXPECT_EQ(MeadowResidents::for_level(1, 2)[0].color, "5FCB86");

    // resident() with an empty list reads the table itself, so its result has to be a copy as
    // well.
    Resident one = MeadowResidents::resident({}, 3);
    one.pattern = "none";
    EXPECT_EQ(MeadowResidents::MEADOWS()[3].pattern, "plus");
}

TEST(MeadowResidents, ResidentOfARegion) {
    // An empty list reads the table directly.
    EXPECT_EQ(MeadowResidents::resident({}, 12).hue, "blue");
    // The index wraps in both directions with a result that isn't negative: -1 gives 9 (slate) and
    // -13 gives 7 (sage). A plain C++ % would give -1 and -3, which are no positions in the table.
    EXPECT_EQ(MeadowResidents::resident({}, 0).hue, "mint");
    EXPECT_EQ(MeadowResidents::resident({}, -1).hue, "slate");
    EXPECT_EQ(MeadowResidents::resident({}, -13).hue, "sage");

    // Otherwise the list wraps on its own length: entry 2 of five for region 7.
    const Residents five = MeadowResidents::for_level(6, 5);  // lavender, rose, sage, peach, slate
    EXPECT_EQ(MeadowResidents::resident(five, 7).hue, "sage");
    EXPECT_EQ(MeadowResidents::resident(five, 4).hue, "slate");
    // Negative regions wrap on the list's length of five, not on ten: -1 and -6 both land on entry
    // 4.
    EXPECT_EQ(MeadowResidents::resident(five, -1).hue, "slate");
    EXPECT_EQ(MeadowResidents::resident(five, -6).hue, "slate");
}

TEST(MeadowResidents, MeadowForAnimal) {
    // An animal with two looks gets the earlier one in the table: pip is gold (index 3), not peach
    // (index 8). An unknown or empty id gets the first look, mint.
    EXPECT_EQ(MeadowResidents::meadow_for_animal("pip").hue, "gold");
    EXPECT_EQ(MeadowResidents::meadow_for_animal("mochi").hue, "lavender");
    EXPECT_EQ(MeadowResidents::meadow_for_animal("clover").hue, "sage");
    EXPECT_EQ(MeadowResidents::meadow_for_animal("honk").hue, "mint");
    EXPECT_EQ(MeadowResidents::meadow_for_animal("").hue, "mint");
}

TEST(MeadowResidents, FieldLookupsAndTheirFallbacks) {
    const Residents level = MeadowResidents::for_level(3, 3);  // blue, gold, cocoa
    EXPECT_EQ(MeadowResidents::color_for(level, 1), "E6C03C");
    EXPECT_EQ(MeadowResidents::outline_for(level, 2), "7A4A22");
    EXPECT_EQ(MeadowResidents::animal_id_for(level, 0), "olive");
    // The field lookups choose their entry as resident() does, so region 4 of a three-entry list
    // reads entry 4 mod 3 = 1.
    EXPECT_EQ(MeadowResidents::pattern_for(level, 4), "plus");  // wraps to entry 1

    // A record with no fields at all.
    const Residents blank = {Resident{}};
    // The fallbacks are fixed values of their own and not one row of the table: pip comes with
    // dots here, while the table gives dots to puddle.
    EXPECT_EQ(MeadowResidents::color_for(blank, 0), "A8D8C8");
    EXPECT_EQ(MeadowResidents::outline_for(blank, 0), "5C4033");
    EXPECT_EQ(MeadowResidents::animal_id_for(blank, 0), "pip");
    EXPECT_EQ(MeadowResidents::pattern_for(blank, 0), "dots");

    // One empty field falls back alone; the others are read as they are.
    Residents partial = MeadowResidents::for_level(2, 2);  // orange, blue
    // Only the colour of entry 1 is emptied, so its outline must still be the blue look's own, and
    // entry 0 must not change.
    partial[1].color.clear();
    EXPECT_EQ(MeadowResidents::color_for(partial, 1), "A8D8C8");
    EXPECT_EQ(MeadowResidents::outline_for(partial, 1), "1E628E");
    EXPECT_EQ(MeadowResidents::color_for(partial, 0), "F08C3A");
}

// --- palettes and motifs ---------------------------------------------------------------

constexpr MeadowPalette PALETTES[] = {MeadowPalette::STANDARD, MeadowPalette::COLOUR_BLIND};

// Keeps the order of the table, so colour i belongs to look i. The motif test below pairs the two
// lists by that index.
std::vector<Rgb> palette_colours(MeadowPalette palette) {
    std::vector<Rgb> out;
    for (const Resident& look : MeadowResidents::MEADOWS())
        out.push_back(
            ColourVision::from_hex(MeadowResidents::colours(look, palette).color).value());
    return out;
}

// Both colours pass through the same simulated sight before they are compared, so the result is
// the difference as that viewer would see it.
double seen_delta_e(const Rgb& x, const Rgb& y, Vision v) {
    return ColourVision::delta_e(ColourVision::simulate(x, v), ColourVision::simulate(y, v));
}

double smallest_delta_e(MeadowPalette palette, Vision v) {
    const std::vector<Rgb> colours = palette_colours(palette);
    double least = 1e9;
    for (size_t i = 0; i < colours.size(); ++i) {
        for (size_t j = i + 1; j < colours.size(); ++j)
            least = std::min(least, seen_delta_e(colours[i], colours[j], v));
    }
    return least;
}

TEST(MeadowPalettes, ColourBlindColoursStayApartUnderEverySight) {
    for (Vision v : ColourVision::ALL_VISIONS) {
        const double before = smallest_delta_e(MeadowPalette::STANDARD, v);
        const double after = smallest_delta_e(MeadowPalette::COLOUR_BLIND, v);
        // RecordProperty writes the measured distances to the test report, so they can be read
        // there even when the check below passes.
        RecordProperty(std::string("min_delta_e_standard_") + ColourVision::name(v),
                       std::to_string(before));
        RecordProperty(std::string("min_delta_e_colour_blind_") + ColourVision::name(v),
                       std::to_string(after));
        // The floor applies to each kind of sight on its own. A new colour that looks distinct in
        // ordinary sight can still fail here under one of the others.
        EXPECT_GE(after, 12.0) << ColourVision::name(v);
    }
    // The standard colours are the ones that merge: mint and peach under protanopia.
    EXPECT_LT(smallest_delta_e(MeadowPalette::STANDARD, Vision::PROTANOPIA), 5.0);
}

TEST(MeadowPalettes, CloseColourBlindColoursHaveMotifsOfDifferentFamilies) {
    const auto& looks = MeadowResidents::MEADOWS();
    const std::vector<Rgb> colours = palette_colours(MeadowPalette::COLOUR_BLIND);
    int close_pairs = 0;
    for (size_t i = 0; i < looks.size(); ++i) {
        for (size_t j = i + 1; j < looks.size(); ++j) {
            double least = 1e9;
            for (Vision v : ColourVision::ALL_VISIONS)
                least = std::min(least, seen_delta_e(colours[i], colours[j], v));
            // A pair counts as close by its worst case over all kinds of sight. Pairs at 15 or
            // more are told apart by colour; those between the floor of 12 and 15 also need motifs
            // of different families.
            if (least >= 15.0) continue;
            ++close_pairs;
            EXPECT_NE(MeadowResidents::motif_family(looks[i].pattern),
                      MeadowResidents::motif_family(looks[j].pattern))
                << looks[i].hue << " and " << looks[j].hue << " differ by " << least;
        }
    }
    // Ten colours under four kinds of sight cannot all be 15 apart; the rule has work to do.
    EXPECT_GT(close_pairs, 0);
}

TEST(MeadowPalettes, ColourBlindColoursFollowTheHueAndFallBackToTheLooksOwn) {
    const Resident& mint = MeadowResidents::MEADOWS()[0];
    EXPECT_EQ(MeadowResidents::colours(mint, MeadowPalette::STANDARD).color, "5FCB86");
    EXPECT_EQ(MeadowResidents::colours(mint, MeadowPalette::STANDARD).outline, "2A7A4A");
    EXPECT_NE(MeadowResidents::colours(mint, MeadowPalette::COLOUR_BLIND).color, "5FCB86");
    // Teal is no hue of the table, so the colour-blind palette has no entry for it and the look's
    // own colour is used.
    Resident odd{"pip", "teal", "112233", "000000", "dots"};
    EXPECT_EQ(MeadowResidents::colours(odd, MeadowPalette::COLOUR_BLIND).color, "112233");

    EXPECT_EQ(MeadowResidents::palette_named("colour_blind"), MeadowPalette::COLOUR_BLIND);
    // Names are matched exactly, case included. Anything unknown, such as an old or damaged
    // setting, selects the standard palette.
    for (const char* other : {"standard", "", "Colour_Blind", "dark"})
        EXPECT_EQ(MeadowResidents::palette_named(other), MeadowPalette::STANDARD) << other;
    // Each palette's name must read back as the same palette, or a stored choice would be lost on
    // the next load.
    for (MeadowPalette p : PALETTES)
        EXPECT_EQ(MeadowResidents::palette_named(MeadowResidents::palette_name(p)), p);
}

TEST(MeadowPalettes, MotifInkStandsOutFromEveryMeadow) {
    for (MeadowPalette palette : PALETTES) {
        for (const Resident& look : MeadowResidents::MEADOWS()) {
            const MeadowColours c = MeadowResidents::colours(look, palette);
            const MotifInk ink = MeadowResidents::motif_ink(c);
            const Rgb fill = ColourVision::from_hex(c.color).value();
            // The ink is partly transparent, so its own colour says little. It is first blended
            // over the meadow's fill, and the contrast is taken between that blend and the bare
            // fill.
            const double contrast =
                ColourVision::contrast(ColourVision::over(ink.colour, ink.alpha, fill), fill);
            RecordProperty(std::string("motif_contrast_") + MeadowResidents::palette_name(palette) +
                               "_" + look.hue,
                           std::to_string(contrast));
            EXPECT_GE(contrast, MeadowResidents::MOTIF_CONTRAST)
                << MeadowResidents::palette_name(palette) << " " << look.hue;
        }
    }
}

TEST(MeadowMotifs, NoTwoMeadowsOfABoardShareAMotif) {
    // Ten levels cover each possible starting look, because the start repeats after ten: level 11
    // begins at mint just as level 1 does.
    for (long long level = 1; level <= 10; ++level) {
        for (int size = 1; size <= PuzzleTypes::MAX_SIZE; ++size) {
            const Residents board = MeadowResidents::for_level(level, size);
            std::set<std::string> motifs;
            for (const Resident& r : board)
                motifs.insert(r.pattern);
            // A set drops duplicates, so equal sizes mean that no motif occurs twice. On boards
            // above ten meadows this means a look that returns can't keep its table motif.
            EXPECT_EQ(motifs.size(), board.size()) << "level " << level << " size " << size;
            // Past the tenth the colour comes round again, so the motif must differ at a glance
            // from the meadow whose colour it shares.
            for (size_t k = 10; k < board.size(); ++k) {
                // Example: on level 1 with size 12, meadows 10 and 11 are mint and orange again,
                // with the colours of meadows 0 and 1.
                EXPECT_EQ(board[k].color, board[k - 10].color);
                EXPECT_NE(MeadowResidents::motif_family(board[k].pattern),
                          MeadowResidents::motif_family(board[k - 10].pattern))
                    << "level " << level << " meadow " << k;
            }
        }
    }
}

}  // namespace
}  // namespace tw
