// Tests for the meadow looks: the table, the residents of a level, the resident of a region,
// the look of an animal, the fallbacks for empty fields, and copies that leave the table alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "puzzle/meadow_residents.hpp"
#include "puzzle/puzzle_types.hpp"

namespace tw {
namespace {

std::vector<std::string> hues(const Residents& residents) {
    std::vector<std::string> out;
    for (const Resident& r : residents)
        out.push_back(r.hue);
    return out;
}

TEST(MeadowResidents, TableOfTenLooks) {
    const Resident expected[10] = {
        {"puddle", "mint", "5FCB86", "2A7A4A", "dots"},
        {"finn", "orange", "F08C3A", "B85A12", "stripes"},
        {"olive", "blue", "4A9ED4", "1E628E", "waves"},
        {"pip", "gold", "E6C03C", "A68614", "plus"},
        {"maple", "cocoa", "C4844E", "7A4A22", "checks"},
        {"mochi", "lavender", "9A74D0", "5A3A96", "diamonds"},
        {"biscuit", "rose", "E87888", "A83A4A", "dashes"},
        {"clover", "sage", "A8B040", "5E6418", "hatch"},
        {"pip", "peach", "F3B27A", "B86A2A", "dots"},
        {"mochi", "slate", "7A90A8", "3A5068", "waves"},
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
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(PuzzleTypes::REGION_COLORS[i], MeadowResidents::MEADOWS()[i].color) << i;
}

TEST(MeadowResidents, ForLevelStartsAtTheLevelsOwnLookAndWraps) {
    struct Case {
        long long level_id;
        int size;
        std::vector<std::string> hues;
    };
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
    EXPECT_EQ(MeadowResidents::ids(MeadowResidents::for_level(1, 4)),
              (std::vector<std::string>{"puddle", "finn", "olive", "pip"}));
    // Pip and Mochi each have two looks, so both live in two meadows of this board.
    EXPECT_EQ(
        MeadowResidents::ids(MeadowResidents::for_level(4, 7)),
        (std::vector<std::string>{"pip", "maple", "mochi", "biscuit", "clover", "pip", "mochi"}));
    EXPECT_TRUE(MeadowResidents::ids({}).empty());
}

TEST(MeadowResidents, ForLevelHandsOutCopies) {
    Residents list = MeadowResidents::for_level(1, 2);
    list[0].color = "000000";
    list[0].id = "honk";
    EXPECT_EQ(MeadowResidents::MEADOWS()[0].color, "5FCB86");
    EXPECT_EQ(MeadowResidents::MEADOWS()[0].id, "puddle");
    EXPECT_EQ(MeadowResidents::for_level(1, 2)[0].color, "5FCB86");

    Resident one = MeadowResidents::resident({}, 3);
    one.pattern = "none";
    EXPECT_EQ(MeadowResidents::MEADOWS()[3].pattern, "plus");
}

TEST(MeadowResidents, ResidentOfARegion) {
    // An empty list reads the table directly.
    EXPECT_EQ(MeadowResidents::resident({}, 12).hue, "blue");
    EXPECT_EQ(MeadowResidents::resident({}, 0).hue, "mint");
    EXPECT_EQ(MeadowResidents::resident({}, -1).hue, "slate");
    EXPECT_EQ(MeadowResidents::resident({}, -13).hue, "sage");

    // Otherwise the list wraps on its own length: entry 2 of five for region 7.
    const Residents five = MeadowResidents::for_level(6, 5);  // lavender, rose, sage, peach, slate
    EXPECT_EQ(MeadowResidents::resident(five, 7).hue, "sage");
    EXPECT_EQ(MeadowResidents::resident(five, 4).hue, "slate");
    EXPECT_EQ(MeadowResidents::resident(five, -1).hue, "slate");
    EXPECT_EQ(MeadowResidents::resident(five, -6).hue, "slate");
}

TEST(MeadowResidents, MeadowForAnimal) {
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
    EXPECT_EQ(MeadowResidents::pattern_for(level, 4), "plus");  // wraps to entry 1

    // A record with no fields at all.
    const Residents blank = {Resident{}};
    EXPECT_EQ(MeadowResidents::color_for(blank, 0), "A8D8C8");
    EXPECT_EQ(MeadowResidents::outline_for(blank, 0), "5C4033");
    EXPECT_EQ(MeadowResidents::animal_id_for(blank, 0), "pip");
    EXPECT_EQ(MeadowResidents::pattern_for(blank, 0), "dots");

    // One empty field falls back alone; the others are read as they are.
    Residents partial = MeadowResidents::for_level(2, 2);  // orange, blue
    partial[1].color.clear();
    EXPECT_EQ(MeadowResidents::color_for(partial, 1), "A8D8C8");
    EXPECT_EQ(MeadowResidents::outline_for(partial, 1), "1E628E");
    EXPECT_EQ(MeadowResidents::color_for(partial, 0), "F08C3A");
}

}  // namespace
}  // namespace tw
