// Tests for the cast table: every record as the animals screen shows it, Honk, the look-ups
// with their fallbacks, and the image paths.
#include <gtest/gtest.h>

#include <string_view>

#include "characters/character_defs.hpp"

namespace tw {
namespace {

// Pins the cast data against EXPECTED_CAST, a second copy kept in this test. This helper compares
// two records field by field with EXPECT, so a wrong record reports each differing field. The
// listing test and the look-up by id go through it, while the fallback and index tests compare
// addresses and ids. A change to a record has to be made in both copies.
void expect_record(const CastRecord& got, const CastRecord& want) {
    EXPECT_EQ(got.id, want.id);
    EXPECT_EQ(got.name, want.name);
    EXPECT_EQ(got.species, want.species);
    EXPECT_EQ(got.meadow, want.meadow);
    EXPECT_EQ(got.blurb, want.blurb);
    EXPECT_EQ(got.body, want.body);
    EXPECT_EQ(got.accent, want.accent);
}

// Order matters: entry i is compared with CAST[i], so moving a record fails the listing test even
// if its contents stay the same.
const CastRecord EXPECTED_CAST[8] = {
    {"pip", "Pip", "bunny", "gold clover meadow", "Hops first. Saves a clover for later.", "F8F4F0",
     "F4ABB1"},
    {"mochi", "Mochi", "cat", "lavender nap meadow", "Naps between solves.", "2D282F", "F4ABB1"},
    {"finn", "Finn", "fox", "orange sun meadow", "Curious, with a soft spot for sunlit paths.",
     "F08C46", "FFF8F0"},
    {"puddle", "Puddle", "frog", "green pond meadow", "Never rushes a good think.", "6EC878",
     "BEE6A0"},
    {"maple", "Maple", "bear", "cocoa picnic meadow", "Treats every tile like a picnic.", "96644A",
     "DCB991"},
    {"biscuit", "Biscuit", "puppy", "rose berry meadow", "Wags when a row clicks into place.",
     "AA734B", "FAF5EB"},
    {"olive", "Olive", "otter", "blue river meadow", "Lines things up just so.", "8C644B",
     "E6CDAF"},
    {"clover", "Clover", "hedgehog", "sage hedge meadow", "Notices the quiet clues.", "6E5037",
     "E6C8A0"},
};

TEST(CharacterDefs, CastInItsListingOrder) {
    // ASSERT ends the test on a wrong size, before the loop can index past a shorter table.
    ASSERT_EQ(CharacterDefs::CAST.size(), 8u);
    for (size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(EXPECTED_CAST[i].id);
        expect_record(CharacterDefs::CAST[i], EXPECTED_CAST[i]);
    }
}

TEST(CharacterDefs, HonkIsTheGooseAndNotInTheCast) {
    EXPECT_EQ(CharacterDefs::HONK.id, "honk");
    EXPECT_EQ(CharacterDefs::HONK.name, "Honk");
    EXPECT_EQ(CharacterDefs::HONK.species, "goose");
    EXPECT_EQ(CharacterDefs::HONK.blurb, "Pops in when a friend sits in the wrong seat.");
    for (const CastRecord& member : CharacterDefs::CAST)
        EXPECT_NE(member.id, "honk");
}

TEST(CharacterDefs, ById) {
    for (const CastRecord& want : EXPECTED_CAST)
        expect_record(CharacterDefs::by_id(want.id), want);
    // Unknown ids, the goose included, fall back to the first record.
    for (std::string_view unknown : {"honk", "", "Pip", "pip "}) {
        SCOPED_TRACE(unknown);
        // Equal addresses show that the fallback is the table's own first record, not a copy.
        // "Pip" and "pip " land here because case and blanks count in the match.
        EXPECT_EQ(&CharacterDefs::by_id(unknown), &CharacterDefs::CAST[0]);
    }
}

TEST(CharacterDefs, ByIndexWrapsBothWays) {
    struct Case {
        int index;
        std::string_view id;
    };
    // Negative indices count back from the end. For -9 the C++ remainder by 8 is -1, and adding 8
    // gives 7, clover. The smallest int is a multiple of 8, so it lands on pip.
    const Case cases[] = {{0, "pip"},     {7, "clover"},           {8, "pip"},
                          {9, "mochi"},   {-1, "clover"},          {-8, "pip"},
                          {-9, "clover"}, {-17, "clover"},         {3, "puddle"},
                          {16, "pip"},    {-2147483647 - 1, "pip"}};
    for (const Case& c : cases)
        EXPECT_EQ(CharacterDefs::by_index(c.index).id, c.id) << c.index;
}

TEST(CharacterDefs, ImagePaths) {
    EXPECT_EQ(CharacterDefs::portrait_path("finn"), "assets/characters/finn.png");
    EXPECT_EQ(CharacterDefs::token_path("finn"), "assets/characters/finn_token.png");
    EXPECT_EQ(CharacterDefs::face_path("finn"), "assets/characters/finn_face.png");
    EXPECT_EQ(CharacterDefs::face_path("biscuit"), "assets/characters/biscuit_face.png");
}

}  // namespace
}  // namespace tw
