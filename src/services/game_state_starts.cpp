// The daily and endless starts of the play state.
#include "calendar/calendar.hpp"
#include "puzzle/daily_puzzle.hpp"
#include "puzzle/json_read.hpp"
#include "puzzle/puzzle_canon.hpp"
#include "services/game_state.hpp"
#include "services/level_catalog.hpp"
#include "services/save_manager.hpp"

namespace tw {

namespace {

constexpr int MIN_SIZE = 4;
constexpr int SIZES = 5;  // 4x4 to 8x8
constexpr int FIRST_ATTEMPTS = 180;
// The retries use the seed plus 9973, 19946 and so on up to 388947, so the last resort offset of
// 424242 lies beyond them all.
constexpr int64_t SEED_BUMP = 9973;
constexpr int BUMPS = 39;
constexpr int BUMP_ATTEMPTS = 80;
constexpr int64_t LAST_RESORT_OFFSET = 424242;
constexpr int LAST_RESORT_ATTEMPTS = 400;
constexpr int64_t FRESH_BUMP = 13007;
constexpr int FRESH_BUMPS = 59;
constexpr int FRESH_ATTEMPTS = 100;

// Built from size, regions and solution only, so the same board reached from another seed counts
// as already seen.
std::string fingerprint_of(const GeneratorResult& r) {
    return PuzzleCanon::fingerprint(r.size, r.regions, r.solution);
}

}  // namespace

// Picks the level for a date, builds its board and then lays any saved progress over it.
void GameState::start_daily(const std::string& iso_local) {
    _flush_pending_save();
    _is_daily = true;
    _is_endless = false;
    _is_code = false;
    // On a replay the argument is _daily_date itself, so clearing the field before this line would
    // lose the date.
    _daily_date = iso_local.empty() ? Calendar::today_local(_clock) : iso_local;
    // A level already assigned to the date wins over the computed one, so a date keeps its board
    // even if the catalog count changes.
    int64_t level_id = _save.assigned_daily_level(_daily_date);
    if (level_id <= 0) {
        level_id =
            DailyPuzzle::level_id_for_date(Calendar::day_index(_daily_date), _catalog.count());
    }
    _save.assign_daily_level(_daily_date, level_id);
    _begin_board(level_id);
    if (!_board) {
        _log.error("start_daily could not build board for level_id=" + std::to_string(level_id));
        board_changed.emit();
        return;
    }
    const nlohmann::json payload = _save.get_unfinished_daily();
    // Progress saved for another date is ignored, as is a payload without cells.
    if (json_str(payload, "date") == _daily_date && payload.contains("cells")) {
        _restore_payload(payload);
    }
    board_changed.emit();
}

// Tries the index's own seed, then up to 39 bumped seeds at the same size, and stops at the first
// success.
std::optional<GeneratorResult> GameState::_generate_endless(int size) {
    GeneratorResult result = _generate(size, _endless_seed, FIRST_ATTEMPTS);
    for (int bump = 1; !result.ok && bump <= BUMPS; ++bump) {
        result = _generate(size, _endless_seed + bump * SEED_BUMP, BUMP_ATTEMPTS);
    }
    if (!result.ok) {
        // The last resort is always 4x4, whatever size was asked for, so callers must take the
        // size from the result.
        result = _generate(MIN_SIZE, _endless_seed + LAST_RESORT_OFFSET, LAST_RESORT_ATTEMPTS);
    }
    if (!result.ok) return std::nullopt;
    return result;
}

// A board of `size` the player has never been given: the index's own first candidate (when
// `with_first`), then the alternatives of the freshness bumps.
std::optional<GeneratorResult> GameState::_fresh_endless(int size, bool with_first,
                                                         std::string& fp) {
    // Without the first candidate the search starts at bump 1, since the caller has already
    // generated and rejected bump 0. Failed and already seen boards are skipped, and fp is written
    // only when a board is returned.
    for (int bump = with_first ? 0 : 1; bump <= FRESH_BUMPS; ++bump) {
        GeneratorResult other =
            bump == 0 ? _generate(size, _endless_seed, FIRST_ATTEMPTS)
                      : _generate(size, _endless_seed + FRESH_BUMP * bump, FRESH_ATTEMPTS);
        if (!other.ok) continue;
        const std::string other_fp = fingerprint_of(other);
        if (_save.endless_fingerprint_seen(other_fp)) continue;
        fp = other_fp;
        return other;
    }
    return std::nullopt;
}

// A size that has given the player every board it finds steps aside for the next size, in
// the order the indices take them, that still has a fresh one.
std::optional<GeneratorResult> GameState::_step_aside(int size, std::string& fp) {
    for (int step = 1; step < SIZES; ++step) {
        // Wraps around the five sizes: from 7 the steps give 8, 4, 5 and 6. Stopping before step 5
        // keeps the original size out.
        const int other = MIN_SIZE + (size - MIN_SIZE + step) % SIZES;
        if (auto fresh = _fresh_endless(other, true, fp)) return fresh;
    }
    return std::nullopt;
}

void GameState::start_endless() {
    _flush_pending_save();
    _is_daily = false;
    _is_endless = true;
    _is_code = false;
    _daily_date.clear();
    _endless_index = _save.next_endless_index();
    _endless_seed = SaveManager::endless_seed_for(_endless_index);
    // The size cycles with the index: index 0 gives 4, index 4 gives 8 and index 7 gives 6.
    const int size = MIN_SIZE + static_cast<int>(_endless_index % SIZES);
    std::optional<GeneratorResult> generated = _generate_endless(size);
    // If even the last resort fails, the player gets campaign level 1 instead of no board.
    if (!generated) {
        _is_endless = false;
        start_level(1);
        return;
    }
    // Taken before the move below, which may leave the generated result empty.
    std::string fp = fingerprint_of(*generated);
    GeneratorResult result = std::move(*generated);
    if (_save.endless_fingerprint_seen(fp)) {
        // Other seeds of the same size come first; another size is tried only once those run out.
        std::optional<GeneratorResult> fresh = _fresh_endless(size, false, fp);
        if (!fresh) fresh = _step_aside(size, fp);
        if (fresh) {
            result = std::move(*fresh);
        } else {
            _log.error("Every endless size has given all the boards it finds; one comes again");
        }
    }
    // Here fp matches the board really used, whether first, fresh or repeated, because the
    // searches change it only on success.
    _save.remember_endless_fingerprint(fp);
    // Index 0 becomes -1 and index 4 becomes -5, which keeps endless ids apart from the 0 of code
    // boards.
    _current_level_id = -(_endless_index + 1);
    PuzzleBoard fresh;
    fresh.setup(result.size, result.regions, result.clues, _current_level_id, result.seed,
                result.solution);
    _board = std::move(fresh);
    _region_residents =
        MeadowResidents::for_level(std::max<int64_t>(1, _endless_index + 1), _board->size);
    _reset_for_board();
    board_changed.emit();
}

// A daily replay keeps its stored date, even after midnight. An endless one asks the save for the
// next index again rather than reusing _endless_index.
void GameState::replay() {
    if (_is_code) {
        start_code_board(CodeBoards::open(_board_code), _code_kind);
    } else if (_is_daily) {
        start_daily(_daily_date);
    } else if (_is_endless) {
        start_endless();
    } else {
        start_level(_current_level_id);
    }
}

// Level id 0 belongs to no catalog level, so no campaign record is read or written.
void GameState::start_code_board(const CodeBoard& opened, const std::string& kind) {
    // Checked before anything else, so a code that does not open leaves the current board and mode
    // untouched.
    if (!opened.ok) return;
    _flush_pending_save();
    _is_daily = false;
    _is_endless = false;
    _is_code = true;
    _code_kind = kind;
    _board_code = opened.code;
    _daily_date.clear();
    _current_level_id = 0;
    PuzzleBoard fresh;
    fresh.setup(opened.size, opened.regions, {}, _current_level_id, 0, opened.solution);
    _board = std::move(fresh);
    _region_residents = MeadowResidents::for_level(1, _board->size);
    _reset_for_board();
    board_changed.emit();
}

}  // namespace tw
