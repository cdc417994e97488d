// The soak's invariants: the dirty-list contract at every board_changed, the signals'
// arguments, the board and play state after every action, and the save file, which must
// always reload in a fresh run to exactly the data held in memory.
#include <algorithm>

#include "puzzle/json_read.hpp"
#include "puzzle/puzzle_types.hpp"
#include "soak/soak.hpp"

namespace tw::soak {

namespace {

using T = PuzzleTypes;
using nlohmann::json;

// A save of a long game stays a few kilobytes (capped lists, pruned streak days).
constexpr size_t MAX_SAVE_BYTES = 64 * 1024;

std::string list_text(const std::vector<int>& v) {
    std::string out = "[";
    for (size_t k = 0; k < v.size(); ++k) {
        if (k > 0) out += ',';
        out += std::to_string(v[k]);
    }
    out += ']';
    return out;
}

// A tile state is a closed enum, but a bad restore could still cast any number into one.
bool valid_state(CellState state) {
    return T::state_from(T::stored(state)).has_value();
}

}  // namespace

Soak::Look Soak::_look_now() {
    GameState& game = _game();
    Look look;
    if (!game.board()) return look;
    look.valid = true;
    look.size = game.board()->size;
    look.level_id = game.board()->level_id;
    look.cells = game.board()->cells;
    if (game.highlight()) look.highlight = *game.highlight();
    look.strikes = game.strikes();
    look.error_reason = game.last_error().reason;
    look.check_message = game.last_check_message();
    // The view shows conflicts only while a hint, an error tile or auto-check is on.
    if (game.highlight() || game.last_error().cell >= 0 || game.settings().auto_check) {
        look.conflicts = game.conflicts().cells;
        std::sort(look.conflicts.begin(), look.conflicts.end());
    }
    return look;
}

// What the board view relies on: the dirty list names every tile whose look changed since
// the last board_changed, or is empty, which repaints the whole board. Changes whose reach
// is not a list of tiles (a new board, a hint on show or gone, the conflicts) need it empty.
void Soak::_on_board_changed() {
    ++_counts.board_changed;
    const std::vector<int> dirty = _game().take_dirty();
    const Look now = _look_now();
    if (!dirty.empty()) {
        ++_counts.partial_repaints;
        const std::string listed = " (dirty list " + list_text(dirty) + ")";
        if (!now.valid || !_shown.valid || _board_replaced || now.size != _shown.size ||
            now.level_id != _shown.level_id) {
            _fail("a new board came with a dirty list" + listed);
            return;
        }
        for (int tile : dirty) {
            if (tile < 0 || tile >= now.size * now.size) _fail("dirty tile off the board" + listed);
        }
        for (int i = 0; i < now.size * now.size; ++i) {
            if (now.cells[i] != _shown.cells[i] &&
                std::find(dirty.begin(), dirty.end(), i) == dirty.end()) {
                _fail("tile " + std::to_string(i) + " changed from " +
                      std::to_string(T::stored(_shown.cells[i])) + " to " +
                      std::to_string(T::stored(now.cells[i])) + " but is not listed" + listed);
            }
        }
        if (now.highlight != _shown.highlight) _fail("a hint came or went" + listed);
        if (now.conflicts != _shown.conflicts) _fail("the conflicts changed" + listed);
    }
    if (_board_replaced) _start_cells = now.cells;
    _shown = now;
    _board_replaced = false;
}

void Soak::_on_invalid(int cell, int strikes) {
    GameState& game = _game();
    ++_counts.refusals;
    if (!game.settings().relaxed_mode) ++_counts.strikes;
    if (strikes != game.strikes() || strikes < 0 || strikes > GameState::MAX_STRIKES) {
        _fail("invalid_placement carried " + std::to_string(strikes) + " strikes, the play state " +
              std::to_string(game.strikes()));
    }
    if (!game.board() || !game.board()->in_board(cell)) _fail("refused a tile off the board");
}

// level_completed comes after every record is written, so the file must already hold the
// clear and an empty unfinished slot for the mode.
void Soak::_on_completed(int64_t level_id, int stars) {
    GameState& game = _game();
    ++_counts.completions;
    const std::string mode = game.is_daily() ? "daily" : game.is_endless() ? "endless" : "campaign";
    ++_counts.completions_by_mode[mode];
    if (!game.completing() || level_id != game.current_level_id() || stars < 1 || stars > 3) {
        _fail("level_completed " + std::to_string(level_id) + " with " + std::to_string(stars) +
              " stars");
        return;
    }
    const auto it = _files.files.find(SaveManager::SAVE_PATH);
    const json stored = it == _files.files.end() ? json() : json::parse(it->second, nullptr, false);
    if (!stored.is_object()) {
        _fail("no readable save at a clear");
        return;
    }
    const char* slot = game.is_daily()     ? "unfinished_daily"
                       : game.is_endless() ? "unfinished_endless"
                                           : "unfinished_levels";
    const json kept = stored.value(slot, json());
    const bool cleared =
        mode == "campaign" ? !kept.contains(std::to_string(level_id)) : kept == json::object();
    if (!cleared) _fail(std::string(slot) + " kept a cleared board");
    if (json_int(stored.value("unfinished", json()), "level_id", 0) == level_id) {
        _fail("unfinished kept a cleared board");
    }
    if (mode == "campaign" && !stored["completed"].contains(std::to_string(level_id))) {
        _fail("the clear is not in the file");
    }
    if (mode == "daily" && !stored["daily"][game.daily_date()].contains("score")) {
        _fail("the daily clear is not in the file");
    }
    if (json_int(stored["streaks"], "current", 0) < 1) _fail("the streak did not count the clear");
}

void Soak::_check_board() {
    GameState& game = _game();
    if (!game.dirty_cells().empty()) _fail("tiles left dirty after the action, never shown");
    if (!_log.lines.empty()) _fail("logged: " + _log.lines.front());
    if (!game.board()) {
        _fail("no board after a start with the shipped levels");
        return;
    }
    const PuzzleBoard& b = *game.board();
    const int tiles = b.size * b.size;
    if (b.size < 4 || b.size > 16 || static_cast<int>(b.cells.size()) != tiles) {
        _fail("a board of size " + std::to_string(b.size));
        return;
    }
    for (int i = 0; i < tiles; ++i) {
        if (!valid_state(b.cells[i]))
            _fail("tile " + std::to_string(i) + " in state " +
                  std::to_string(T::stored(b.cells[i])));
        if (b.is_clue(i) && T::stored(b.cells[i]) != b.clues[i]) _fail("a clue tile changed");
    }
    if (game.strikes() < 0 || game.strikes() > GameState::MAX_STRIKES)
        _fail("strikes out of range");
    if (game.hint_tier() < 0 || game.hint_tier() > 3) _fail("hint tier out of range");
    if (game.hints_used_this_level() < 0) _fail("negative hints used");
    if (game.elapsed_ms() < 0) _fail("negative elapsed time");
    if (game.pending_hint().has_value() != game.highlight().has_value()) {
        _fail("a pending hint without its highlight, or the reverse");
    }
    if (game.undo_stack().size() > GameState::UNDO_DEPTH) _fail("undo stack over its depth");
    _counts.deepest_undo = std::max(_counts.deepest_undo, game.undo_stack().size());
    for (const UndoRecord& r : game.undo_stack()) {
        if (static_cast<int>(r.cells.size()) != tiles ||
            !std::all_of(r.cells.begin(), r.cells.end(), valid_state) || r.strikes < 0 ||
            r.strikes > GameState::MAX_STRIKES) {
            _fail("an undo record that does not fit the board");
            break;
        }
    }
    // What the screen shows is refreshed on board_changed only, so nothing it shows may
    // change after the action's last one.
    const Look now = _look_now();
    if (_shown.valid && (now.cells != _shown.cells || now.highlight != _shown.highlight ||
                         now.strikes != _shown.strikes || now.error_reason != _shown.error_reason ||
                         now.check_message != _shown.check_message)) {
        _fail("the board, hint, strikes or messages changed without board_changed");
    }
}

void Soak::_check_save() {
    if (!_files.writes.empty()) {
        _counts.save_writes += static_cast<int64_t>(_files.writes.size());
        _files.writes.clear();
        _reloaded.reset();
    }
    if (!_reloaded) {
        const auto it = _files.files.find(SaveManager::SAVE_PATH);
        if (it == _files.files.end()) {
            _fail("no save file");
            return;
        }
        _counts.largest_save = std::max(_counts.largest_save, it->second.size());
        if (it->second.size() > MAX_SAVE_BYTES) {
            _fail("the save grew to " + std::to_string(it->second.size()) + " bytes");
        }
        // A fresh run of the program, on a copy so that its own writes would show.
        test::MemoryUserFiles copy;
        copy.files[SaveManager::SAVE_PATH] = it->second;
        test::RecordingLog log;
        SaveManager fresh(copy, _services->catalog, _clock, log, true);
        fresh.load_save();
        ++_counts.reloads;
        if (!log.lines.empty()) _fail("reloading logged: " + log.lines.front());
        if (!copy.writes.empty()) _fail("reloading had to rewrite the save");
        _reloaded = std::move(fresh.data);
    }
    _check_unfinished();
    if (*_reloaded != _save().data) {
        const auto it = _files.files.find(SaveManager::SAVE_PATH);
        if (!json::parse(it->second, nullptr, false).is_object()) {
            _fail("the save file is not a JSON object");
            return;
        }
        _fail("the save reloads to other data than the game holds: " +
              json::diff(*_reloaded, _save().data).dump());
    }
}

}  // namespace tw::soak

namespace tw::soak {

// Progress is never lost: once a board has been edited, the save holds it as it is shown,
// in the slot of its mode; until then the slot may still hold an earlier board.
void Soak::_check_unfinished() {
    GameState& game = _game();
    if (!game.board() || game.completing()) return;
    const json slot = game.is_daily() ? _save().get_unfinished_daily()
                                      : _save().get_unfinished(game.board()->level_id);
    const bool same_board = json_int(slot, "level_id", 0) == game.board()->level_id &&
                            (!game.is_daily() || json_str(slot, "date") == game.daily_date());
    if (same_board) {
        if (slot.value("cells", json()) != json(game.board()->cells)) {
            _fail("the save holds other tiles than the board in play");
        }
    } else if (game.board()->cells != _start_cells) {
        _fail("an edited board is missing from the save");
    }
}

}  // namespace tw::soak
