// Board codes: exact round trips, the length budget, and the refusal of every code that
// is one keystroke away from a real one.
#include "puzzle/board_code.hpp"

#include <cctype>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "puzzle/region_utils.hpp"
#include "support/board_text.hpp"
#include "support/grown_layout.hpp"

namespace tw {
namespace {

using test::grown_layout;
using test::regions_of;

const std::string ALPHABET(BoardCode::ALPHABET);

// The two symbols that complete `body` into a code that passes the check, found by trying
// every pair; lets a test build codes that check out but name no usable board.
std::string with_check(const std::string& body) {
    for (const char a : ALPHABET) {
        for (const char b : ALPHABET) {
            const std::string code = body + a + b;
            if (BoardCode::decode(code).error.find("check") == std::string::npos) return code;
        }
    }
    return "";
}

TEST(BoardCode, RandomLayoutsOfEverySizeComeBackExactly) {
    std::mt19937 rng(4402u);
    for (int n = BoardCode::MIN_SIZE; n <= BoardCode::MAX_SIZE; ++n) {
        for (int round = 0; round < 40; ++round) {
            const std::vector<int> regions = grown_layout(n, rng);
            ASSERT_TRUE(RegionUtils::regions_are_valid(n, regions));
            const std::string code = BoardCode::encode(n, regions);
            SCOPED_TRACE(code);
            ASSERT_EQ(static_cast<int>(code.size()), BoardCode::code_length(n));
            EXPECT_EQ(code.find_first_not_of(ALPHABET), std::string::npos);
            const DecodedBoard back = BoardCode::decode(code);
            ASSERT_TRUE(back.ok) << back.error;
            EXPECT_EQ(back.size, n);
            EXPECT_EQ(back.regions, regions);
        }
    }
}

// The extremes of the number a layout makes: every id as small or as large as it can be
// while the meadows stay connected (stripes numbered up and down).
TEST(BoardCode, LayoutsAtTheEndsOfTheRangeComeBack) {
    for (int n = BoardCode::MIN_SIZE; n <= BoardCode::MAX_SIZE; ++n) {
        std::vector<int> rising;
        std::vector<int> falling;
        for (int t = 0; t < n * n; ++t) {
            rising.push_back(t / n);
            falling.push_back(n - 1 - t / n);
        }
        for (const std::vector<int>& regions : {rising, falling}) {
            const DecodedBoard back = BoardCode::decode(BoardCode::encode(n, regions));
            ASSERT_TRUE(back.ok) << n << ": " << back.error;
            EXPECT_EQ(back.regions, regions);
        }
    }
}

TEST(BoardCode, LengthsFitTheBudgetAndStepByTwo) {
    for (int n = 1; n <= 10; ++n)
        EXPECT_LE(BoardCode::code_length(n), 80) << n;
    // A dropped or doubled symbol changes the length by one, which is never another
    // size's length.
    for (int n = 2; n <= BoardCode::MAX_SIZE; ++n)
        EXPECT_GE(BoardCode::code_length(n), BoardCode::code_length(n - 1) + 2) << n;
    EXPECT_EQ(BoardCode::code_length(0), 0);
    EXPECT_EQ(BoardCode::code_length(BoardCode::MAX_SIZE + 1), 0);
}

// Every code one keystroke away from a real one: each symbol replaced by each other symbol,
// each symbol dropped, each symbol inserted anywhere, each pair of different neighbours
// swapped. None may read as a board.
TEST(BoardCode, EveryOneSymbolChangeIsRefused) {
    std::mt19937 rng(77u);
    long tried = 0;
    for (int round = 0; round < 140; ++round) {
        const int n = 4 + round % 7;
        const std::string code = BoardCode::encode(n, grown_layout(n, rng));
        ASSERT_FALSE(code.empty());
        auto refused = [&](const std::string& changed) {
            ++tried;
            const DecodedBoard back = BoardCode::decode(changed);
            EXPECT_FALSE(back.ok) << code << " -> " << changed;
            EXPECT_FALSE(back.error.empty());
        };
        for (size_t i = 0; i < code.size(); ++i) {
            for (const char s : ALPHABET) {
                if (s == code[i]) continue;
                std::string changed = code;
                changed[i] = s;
                refused(changed);
            }
            refused(code.substr(0, i) + code.substr(i + 1));
            if (i + 1 < code.size() && code[i] != code[i + 1]) {
                std::string swapped = code;
                std::swap(swapped[i], swapped[i + 1]);
                refused(swapped);
            }
        }
        for (size_t i = 0; i <= code.size(); ++i) {
            for (const char s : ALPHABET)
                refused(code.substr(0, i) + s + code.substr(i));
        }
    }
    std::printf("[          ] %ld one-symbol changes of 140 codes, all refused\n", tried);
}

TEST(BoardCode, CaseSpacesAndDashesDoNotMatter) {
    const std::vector<int> regions = regions_of({"AABBB", "AACCB", "DDCCB", "DECCB", "EEEEB"});
    const std::string code = BoardCode::encode(5, regions);
    std::string lower;
    for (const char c : code)
        lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    for (const std::string& typed :
         {BoardCode::grouped(code), lower, "  " + BoardCode::grouped(lower) + "\n",
          code.substr(0, 3) + "-" + code.substr(3)}) {
        const DecodedBoard back = BoardCode::decode(typed);
        ASSERT_TRUE(back.ok) << typed << ": " << back.error;
        EXPECT_EQ(back.regions, regions);
    }
    EXPECT_EQ(BoardCode::grouped("ABCDEFGHJ"), "ABCD EFGH J");
}

// Codes already shared must keep opening the same board.
TEST(BoardCode, TheFormatStaysFixed) {
    const std::vector<int> regions = regions_of({"AAAB", "CABB", "CCDB", "CDDD"});
    EXPECT_EQ(BoardCode::encode(4, regions), "522WP9DXX2");
    const DecodedBoard back = BoardCode::decode("522WP9DXX2");
    ASSERT_TRUE(back.ok) << back.error;
    EXPECT_EQ(back.regions, regions);
}

TEST(BoardCode, RefusalsSayWhy) {
    const std::string good = BoardCode::encode(4, regions_of({"AAAB", "CABB", "CCDB", "CDDD"}));
    // Pieces of the good code, named so that each text below is built by appending.
    const std::string head3 = good.substr(0, 3);
    const std::string after4 = good.substr(4);
    const std::string middle3 = good.substr(1, 3);
    const std::string after1 = good.substr(1);
    struct Case {
        std::string text;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"", "the code is empty"},
        {"  - ", "the code is empty"},
        {head3 + "O" + after4,
         "the code holds 'O', which codes never use (they use 2-9 and A-Z but I, L and O)"},
        {"2" + middle3 + "0",
         "the code holds '0', which codes never use (they use 2-9 and A-Z but I, L and O)"},
        {good + "l",
         "the code holds 'l', which codes never use (they use 2-9 and A-Z but I, L "
         "and O)"},
        {"\xe2\x98\x85" + good,
         "the code holds a character, which codes never use (they use 2-9 and A-Z but I, L and "
         "O)"},
        {"Z" + after1,
         "the code's first symbol names no board size; it is not a board "
         "code"},
        {good.substr(0, good.size() - 1),
         "the code has 9 symbols, but a code for a 4x4 board has 10: a symbol is missing or "
         "extra"},
        {good.substr(0, 9) + (good[9] == '2' ? "3" : "2"),
         "the code does not check out: a symbol is mistyped"},
        {with_check("5ZZZZZZZ"), "the code does not name a board (its number is out of range)"},
        // 2x2 meadow ids 0 1 / 1 0: the number 6, payload symbols "28".
        {with_check("328"),
         "the code names an unusable layout: meadow A is split into separate "
         "parts"},
        {with_check("322"), "the code names an unusable layout: meadow B has no tiles"},
        {std::string(300, '2'), "the text is too long to be a board code"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const DecodedBoard back = BoardCode::decode(c.text);
        EXPECT_FALSE(back.ok);
        EXPECT_EQ(back.error, c.error);
        EXPECT_TRUE(back.regions.empty());
    }
}

TEST(BoardCode, OnlyValidLayoutsGetACode) {
    struct Case {
        int size;
        std::vector<int> regions;
    };
    const std::vector<Case> cases = {
        {4, regions_of({"AABB", "ABBA", "CCDD", "CCDD"})},  // meadow A in two parts
        {4, regions_of({"AAAA", "AAAA", "CCDD", "CCDD"})},  // no meadow B
        {4, {0, 1, 2}},                                     // too short
        {4, regions_of({"AABB", "AABB", "CCDD", "CCDE"})},  // id 4 on a 4x4 board
        {0, {}},
        {17, std::vector<int>(289, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BoardCode::encode(c.size, c.regions), "") << c.size;
}

}  // namespace
}  // namespace tw
