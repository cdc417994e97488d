// Forced-singles replay of a layout, used to check that a teaching level needs exactly the
// rule its tip card names (rows and columns on level 2, the touch rule on level 3).
#pragma once

#include <vector>

namespace tw::levels_tool {

struct SinglesReplay {
    bool solved = false;
    std::vector<int> order;  // friends in the order seated
    int line_seats = 0;      // seats forced by a row or a column rather than a meadow
    int touch_seats = 0;     // seats whose unit is forced only because of the touch rule
};

// Seats, step by step, the single candidate of the first unit that has one (rows and
// columns interleaved, then meadows, as the grader visits them) and never guesses.
// Without `touch_rule` a candidate only has to avoid the rows, columns and meadows of the
// seated friends. `regions` must hold size² valid meadow ids.
SinglesReplay replay_singles(int size, const std::vector<int>& regions, bool touch_rule);

// Seats the tiles of `order` one after another and counts those that are, when their turn
// comes, the single candidate of a unit without a friend (touch rule on): how many of the
// tiles a guided walk points at are also the logical next move.
int forced_in_order(int size, const std::vector<int>& regions, const std::vector<int>& order);

}  // namespace tw::levels_tool
