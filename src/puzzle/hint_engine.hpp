// Hints of three strengths over one ladder of techniques: where to look, tiles to stamp, the
// next step whatever it is (and the solver's seat only when no technique applies). A visible
// conflict comes first, then a board without a finish, which gets the paw or friend to take back.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "puzzle/meadow_residents.hpp"
#include "puzzle/puzzle_board.hpp"

namespace tw {

// Every key that can be absent is optional, so a record says exactly which keys it carries;
// to_json writes only the present ones.
struct HintRecord {
    bool ok = false;
    std::string type;
    std::optional<int> hint_level;
    std::optional<int> cell;
    std::optional<std::vector<int>> highlight_rows;
    std::optional<std::vector<int>> highlight_cols;
    std::optional<std::vector<int>> highlight_regions;
    std::optional<std::vector<int>> highlight_cells;
    std::optional<std::vector<int>> preview_marks;
    std::optional<int> preview_animal;
    std::string message;
    std::optional<std::string> logic;
    bool is_reveal = false;
    std::optional<std::string> action;
    // The technique id of the reasoning ("last_tile", "friend_reach", ..., "solver"), or
    // "no_finish" for a take-back; absent on conflict and no-puzzle records.
    std::optional<std::string> technique;

    // Readers for consumers: an absent list is empty, an absent preview is -1, an absent
    // action is the fallback.
    std::vector<int> rows() const { return highlight_rows.value_or(std::vector<int>{}); }
    std::vector<int> cols() const { return highlight_cols.value_or(std::vector<int>{}); }
    std::vector<int> regions() const { return highlight_regions.value_or(std::vector<int>{}); }
    std::vector<int> cells() const { return highlight_cells.value_or(std::vector<int>{}); }
    std::vector<int> marks() const { return preview_marks.value_or(std::vector<int>{}); }
    int preview_animal_or_none() const { return preview_animal.value_or(-1); }
    std::string action_or(const std::string& fallback) const { return action.value_or(fallback); }
};

void to_json(nlohmann::json& j, const HintRecord& h);

struct HintEngine {
    // `board` may be null (no puzzle open); a board that was never built counts as none.
    // `residents` is the play state's list, used only to name meadows. Strength is clamped
    // to 1..3. Reads the board and never changes it.
    static HintRecord request_hint(const PuzzleBoard* board, int strength,
                                   const Residents& residents);
};

}  // namespace tw
