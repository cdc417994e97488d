// Lets a test put the play state straight into a state that play would reach only slowly
// (three strikes, a hint on show, a clear's results), then watch what the code under test
// does with it. Game code never includes this.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "services/game_state.hpp"

namespace tw {

struct GameStateTestAccess {
    struct Edit {
        std::optional<PuzzleBoard>& board;
        int64_t& current_level_id;
        bool& is_daily;
        bool& is_endless;
        int64_t& endless_index;
        Residents& region_residents;
        std::string& selected_animal_id;
        int& strikes;
        LastError& last_error;
        std::string& last_check_message;
        bool& completing;
        int& hints_used_this_level;
        int& hint_tier;
        std::optional<HintRecord>& pending_hint;
        std::optional<HintRecord>& highlight;
        ClearResult& last_clear;
        PlaySettings& settings;
    };

    static Edit edit(GameState& g) {
        return {g._board,
                g._current_level_id,
                g._is_daily,
                g._is_endless,
                g._endless_index,
                g._region_residents,
                g._selected_animal_id,
                g._strikes,
                g._last_error,
                g._last_check_message,
                g._completing,
                g._hints_used_this_level,
                g._hint_tier,
                g._pending_hint,
                g._highlight,
                g._last_clear,
                g._settings};
    }
};

namespace test {
inline GameStateTestAccess::Edit edit(GameState& game) {
    return GameStateTestAccess::edit(game);
}
}  // namespace test

}  // namespace tw
