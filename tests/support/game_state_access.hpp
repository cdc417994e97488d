// Lets a test put the play state straight into a state that play would reach only slowly
// (three strikes, a hint on show, a clear's results), then watch what the code under test
// does with it. Game code never includes this.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "services/game_state.hpp"
#include "support/board_text.hpp"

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

    // Endless starts draw their candidates from `generator` from now on.
    static void set_endless_generator(GameState& g, GameState::EndlessGenerator generator) {
        g._generate = std::move(generator);
    }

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

// The tiles of the board in play drawn as board text ('.', 'x', '@', '!').
inline std::vector<std::string> tiles_shown(const GameState& game) {
    std::vector<std::string> rows;
    const PuzzleBoard& b = *game.board();
    for (int r = 0; r < b.size; ++r) {
        std::string row;
        for (int c = 0; c < b.size; ++c)
            row += ".x@!"[PuzzleTypes::stored(b.cells[b.index(r, c)]) & 3];
        rows.push_back(row);
    }
    return rows;
}

// Puts every tile of the board in play from board text, past the rules and without a signal:
// for a board play would refuse (friends side by side) or an edit not yet saved.
inline void put_tiles(GameState& game, const std::vector<std::string>& rows) {
    std::vector<CellState> cells = states_of(rows);
    if (!game.board() || cells.size() != game.board()->cells.size())
        throw std::invalid_argument("board text does not fit the board in play");
    edit(game).board->cells = std::move(cells);
}
}  // namespace test

}  // namespace tw
