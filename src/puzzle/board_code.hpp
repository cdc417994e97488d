// Board codes: a short text that names a meadow layout exactly (its size and every tile's
// meadow id, so colours and friends come out the same), for players to share and type in.
//
// A code is letters and digits a person can read aloud: 2-9 and A-Z without I, L and O, 31
// symbols in all. Case, spaces and dashes do not matter when a code is read back.
//
// Layout of a code of size N (version 1):
//   - one size symbol, N - 1;
//   - the meadow ids as one number in base N (tile 0 the most significant digit), written in
//     base 31, most significant symbol first, in a fixed number of symbols for that size;
//   - two check symbols chosen so that, over every symbol s_i of the whole code (i from 0),
//     sum s_i = 0 and sum (i + 1) s_i = 0, both modulo 31.
// Because 31 is prime, the first sum changes whenever any one symbol changes, and the second
// whenever two neighbouring symbols are swapped. Code lengths grow by at least two from one
// size to the next, so a letter left out or typed twice never reads as a code of another
// size. A 10x10 board takes 71 symbols.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tw {

struct DecodedBoard {
    bool ok = false;
    int size = 0;
    std::vector<int> regions;
    std::string error;  // one line saying why the text is not a board code; empty when ok
};

struct BoardCode {
    static constexpr int MIN_SIZE = 1;
    static constexpr int MAX_SIZE = 16;
    static constexpr std::string_view ALPHABET = "23456789ABCDEFGHJKMNPQRSTUVWXYZ";

    // The code of a layout that passes regions_are_valid; "" for any other layout.
    static std::string encode(int size, const std::vector<int>& regions);
    // The layout a code names. Refuses (ok false, with the reason) any text that is not a
    // whole, unchanged code of a valid layout; never guesses at a mistyped one.
    static DecodedBoard decode(std::string_view text);
    // The number of symbols in a code of that size; 0 outside MIN_SIZE..MAX_SIZE.
    static int code_length(int size);
    // Why a layout of size² ids is not N connected meadows ("meadow C is split into separate
    // parts"); "" when it is.
    static std::string layout_fault(int size, const std::vector<int>& regions);
    // The code in groups of four, split by spaces, for showing to a person.
    static std::string grouped(std::string_view code);
};

}  // namespace tw
