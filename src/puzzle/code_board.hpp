// Opening a board code for play: the code must name a layout, and the layout must have
// exactly one solution, so that every clear is earned by logic alone.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tw {

struct CodeBoard {
    bool ok = false;
    int size = 0;
    std::vector<int> regions;
    std::vector<int> solution;  // the only solution, ascending
    std::string code;           // the code in its plain form
    std::string error;          // for the player, one sentence; empty when ok
};

// What the board maker shows about a layout while it is painted.
struct LayoutAssessment {
    bool valid = false;  // N connected meadows
    int solutions = 0;   // 0, 1, or 2 for two or more; 0 while not valid
    std::string band;    // the technique grade, once the solution is unique
    std::string text;    // one line for the player
    bool playable() const { return valid && solutions == 1; }
};

struct CodeBoards {
    static constexpr int MIN_PLAY_SIZE = 4;
    static constexpr int MAX_PLAY_SIZE = 10;

    // A typed or pasted code, ready to play, or the reason it cannot be.
    static CodeBoard open(std::string_view text);
    // Why a layout cannot be played, for the maker and the code screen; "" when it can.
    // `solutions` receives the count with cap 2 (2 meaning two or more).
    static std::string layout_problem(int size, const std::vector<int>& regions,
                                      int* solutions = nullptr);
    // Validity, the solution count (cap 2) and, once unique, the grade, in one line.
    static LayoutAssessment assess(int size, const std::vector<int>& regions);
};

}  // namespace tw
