// Spoken tile names: every tile says its row and column from 1, its meadow's colour name and
// its state; meadows without a colour name are numbered; bad indices and short lists are safe.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "puzzle/meadow_residents.hpp"
#include "puzzle/puzzle_board.hpp"
#include "puzzle/tile_speech.hpp"
#include "support/board_text.hpp"

namespace tw {
namespace {

// A 4 × 4 board of four 2 × 2 meadows, one tile of each state on the top row.
const std::vector<std::string> MEADOWS = {
    "AABB",
    "AABB",
    "CCDD",
    "CCDD",
};
const std::vector<std::string> STATES = {
    ".x@!",
    "....",
    "....",
    "...@",
};

PuzzleBoard board_of(const std::vector<std::string>& meadows,
                     const std::vector<std::string>& states) {
    PuzzleBoard b;
    EXPECT_TRUE(b.setup(static_cast<int>(meadows.size()), test::regions_of(meadows)));
    b.cells = test::states_of(states);
    return b;
}

TEST(TileSpeech, EveryTileSaysWhereItIsItsMeadowAndWhatIsOnIt) {
    const PuzzleBoard board = board_of(MEADOWS, STATES);
    // Level 1's meadows: mint, orange, blue, gold.
    const Residents residents = MeadowResidents::for_level(1, 4);
    struct Case {
        int index;
        const char* name;
    };
    for (const Case& c : {
             Case{0, "Row 1, column 1, mint meadow, empty"},
             Case{1, "Row 1, column 2, mint meadow, paw"},
             Case{2, "Row 1, column 3, orange meadow, friend"},
             Case{3, "Row 1, column 4, orange meadow, wrong paw"},
             Case{6, "Row 2, column 3, orange meadow, empty"},
             Case{9, "Row 3, column 2, blue meadow, empty"},
             Case{15, "Row 4, column 4, gold meadow, friend"},
         }) {
        EXPECT_EQ(TileSpeech::name(board, residents, c.index), c.name) << "tile " << c.index;
    }
}

TEST(TileSpeech, MeadowsFollowTheLevelsResidentsAndNumberThoseWithoutAColourName) {
    const PuzzleBoard board = board_of(MEADOWS, STATES);
    // Level 9 starts at the peach meadow and wraps round to mint.
    const Residents level_9 = MeadowResidents::for_level(9, 4);
    EXPECT_EQ(TileSpeech::name(board, level_9, 0), "Row 1, column 1, peach meadow, empty");
    EXPECT_EQ(TileSpeech::name(board, level_9, 15), "Row 4, column 4, orange meadow, friend");

    Residents unnamed = level_9;
    unnamed[3].hue.clear();
    EXPECT_EQ(TileSpeech::meadow_name(unnamed, 3), "meadow 4");
    EXPECT_EQ(TileSpeech::name(board, unnamed, 15), "Row 4, column 4, meadow 4, friend");
}

TEST(TileSpeech, StateWordsAndOutOfRangeInput) {
    EXPECT_STREQ(TileSpeech::state_word(PuzzleTypes::CELL_EMPTY), "empty");
    EXPECT_STREQ(TileSpeech::state_word(PuzzleTypes::CELL_MARKED), "paw");
    EXPECT_STREQ(TileSpeech::state_word(PuzzleTypes::CELL_ANIMAL), "friend");
    EXPECT_STREQ(TileSpeech::state_word(PuzzleTypes::CELL_WRONG), "wrong paw");
    EXPECT_STREQ(TileSpeech::state_word(static_cast<CellState>(7)), "empty");

    PuzzleBoard board = board_of(MEADOWS, STATES);
    const Residents residents = MeadowResidents::for_level(1, 4);
    EXPECT_EQ(TileSpeech::name(board, residents, -1), "");
    EXPECT_EQ(TileSpeech::name(board, residents, 16), "");
    // Lists cut short are never read past their end.
    board.regions.resize(1);
    EXPECT_EQ(TileSpeech::name(board, residents, 2), "Row 1, column 3, mint meadow, friend");
    board.cells.resize(2);
    EXPECT_EQ(TileSpeech::name(board, residents, 1), "Row 1, column 2, mint meadow, paw");
    EXPECT_EQ(TileSpeech::name(board, residents, 2), "");
    EXPECT_EQ(TileSpeech::name(PuzzleBoard{}, residents, 0), "");
}

}  // namespace
}  // namespace tw
