// A small campaign for play-state tests, the whole world built on it with the save file in
// memory, and a recorder of the play state's five signals in the order they arrive.
#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "puzzle/puzzle_types.hpp"
#include "services/level_catalog.hpp"
#include "services/save_manager.hpp"
#include "support/board_text.hpp"
#include "support/test_world.hpp"

namespace tw::test {

using Rows = std::vector<std::string>;
using Events = std::vector<std::string>;

// The 4x4 layout of most fixture levels. Its only arrangement is the stored solution:
// row 0 col 2, row 1 col 0, row 2 col 3, row 3 col 1.
inline const Rows MEADOWS4 = {"AAAA", "BBBA", "CCDD", "CCDD"};
inline const std::vector<int> SOLUTION4 = {2, 4, 11, 13};

inline nlohmann::json fixture_level(int id) {
    return {{"id", id}, {"size", 4}, {"regions", regions_of(MEADOWS4)}, {"solution", SOLUTION4}};
}

// Levels 1..12 share MEADOWS4 and SOLUTION4, except:
//  2 stores no solution, so every tile counts as a solution tile;
//  3 has clue tiles: a seated friend at tile 2 and a paw stamp at tile 0;
//  9 cannot be built (its regions do not fit the board).
inline nlohmann::json fixture_catalog() {
    nlohmann::json levels = nlohmann::json::array();
    for (int id = 1; id <= 12; ++id) {
        nlohmann::json level = fixture_level(id);
        if (id == 2) level.erase("solution");
        if (id == 3) {
            level["clues"] = clues_of({
                "x-@-",
                "----",
                "----",
                "----",
            });
        }
        if (id == 9) level["regions"] = {0, 1, 2};
        levels.push_back(level);
    }
    return {{"levels", levels}};
}

// Records every signal as one line. Like the board view, it takes the dirty list on every
// board_changed, so each "board_changed [..]" line shows what would be repainted.
class SignalRecorder {
  public:
    Events events;
    std::vector<int> last_dirty;  // the list taken at the latest board_changed

    explicit SignalRecorder(GameState& game) : _game(game) {
        _links.push_back(game.board_changed.connect([this] {
            std::string line = "board_changed [";
            last_dirty = _game.take_dirty();
            for (size_t k = 0; k < last_dirty.size(); ++k) {
                if (k > 0) line += ',';
                line += std::to_string(last_dirty[k]);
            }
            events.push_back(line + "]");
        }));
        _links.push_back(game.invalid_placement.connect(
            [this](int cell, const std::string& reason, int strikes) {
                events.push_back("invalid_placement " + std::to_string(cell) + " \"" + reason +
                                 "\" " + std::to_string(strikes));
            }));
        _links.push_back(
            game.strikes_exhausted.connect([this] { events.push_back("strikes_exhausted"); }));
        _links.push_back(game.level_completed.connect([this](int64_t id, int stars, int hints) {
            events.push_back("level_completed " + std::to_string(id) + " " + std::to_string(stars) +
                             " " + std::to_string(hints));
        }));
        _links.push_back(game.hint_previewed.connect([this](const HintRecord& hint) {
            events.push_back("hint_previewed " + hint.logic.value_or("-"));
        }));
    }

    // The events since the last call, which are then forgotten.
    Events take() { return std::exchange(events, {}); }

  private:
    GameState& _game;
    std::vector<Connection> _links;
};

// The services on the fixture catalog, with the save file in memory and a recorder
// subscribed. The writes made while loading are forgotten.
class GameStateTest : public ::testing::Test {
  protected:
    MapResourceFiles resources;
    MemoryUserFiles files;
    std::unique_ptr<TestWorld> world;
    std::unique_ptr<SignalRecorder> rec;

    void SetUp() override { build(fixture_catalog()); }

    void build(const nlohmann::json& catalog) {
        rec.reset();
        world.reset();
        resources.files[LevelCatalog::LEVELS_PATH] = catalog.dump();
        world = std::make_unique<TestWorld>(resources, files);
        rec = std::make_unique<SignalRecorder>(world->game());
        files.writes.clear();
        world->log.lines.clear();
    }

    GameState& game() { return world->game(); }
    SaveManager& save() { return world->save(); }
    const PuzzleBoard* board_in_play() { return world->board_in_play(); }
    void tick(int64_t ms) { world->clock.advance(ms); }

    // Starts a campaign level and forgets the start's signals and writes.
    void start(int64_t level_id) {
        game().start_level(level_id);
        ASSERT_TRUE(game().board().has_value());
        rec->take();
        files.writes.clear();
    }

    // The board's tile states drawn as board text ('.', 'x', '@', '!').
    Rows shown() const { return tiles_shown(world->game()); }

    // The newest signal since the last take, or "" when there was none; forgets them all.
    std::string last_event() {
        const Events events = rec->take();
        return events.empty() ? "" : events.back();
    }

    int writes() const { return files.write_count(SaveManager::SAVE_PATH); }
    nlohmann::json stored() const {
        return nlohmann::json::parse(files.files.at(SaveManager::SAVE_PATH));
    }
};

}  // namespace tw::test
