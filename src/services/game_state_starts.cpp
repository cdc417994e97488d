// The daily and endless starts of the play state.
#include "puzzle/daily_puzzle.hpp"
#include "puzzle/json_read.hpp"
#include "puzzle/puzzle_canon.hpp"
#include "services/game_state.hpp"
#include "services/level_catalog.hpp"
#include "services/save_manager.hpp"
#include "services/streak_tracker.hpp"

namespace tw {

namespace {

constexpr int FIRST_ATTEMPTS = 180;
constexpr int64_t SEED_BUMP = 9973;
constexpr int BUMPS = 39;
constexpr int BUMP_ATTEMPTS = 80;
constexpr int64_t LAST_RESORT_OFFSET = 424242;
constexpr int LAST_RESORT_ATTEMPTS = 400;
constexpr int64_t FRESH_BUMP = 13007;
constexpr int FRESH_BUMPS = 59;
constexpr int FRESH_ATTEMPTS = 100;

std::string fingerprint_of(const GeneratorResult& r) {
    return PuzzleCanon::fingerprint(r.size, r.regions, r.solution);
}

}  // namespace

void GameState::start_daily(const std::string& iso_local) {
    _flush_pending_save();
    is_daily = true;
    is_endless = false;
    is_code = false;
    daily_date = iso_local.empty() ? StreakTracker::today_local(_clock) : iso_local;
    int64_t level_id = _save.assigned_daily_level(daily_date);
    if (level_id <= 0) level_id = DailyPuzzle::level_id_for_date(_catalog, _clock, daily_date);
    _save.assign_daily_level(daily_date, level_id);
    _begin_board(level_id);
    if (!board) {
        _log.error("start_daily could not build board for level_id=" + std::to_string(level_id));
        board_changed.emit();
        return;
    }
    const nlohmann::json payload = _save.get_unfinished_daily();
    if (json_str(payload, "date") == daily_date && payload.contains("cells")) {
        _restore_payload(payload);
    }
    board_changed.emit();
}

std::optional<GeneratorResult> GameState::_generate_endless(int size) {
    PuzzleGenerator generator;
    GeneratorResult result = generator.generate_unique(size, endless_seed, FIRST_ATTEMPTS);
    for (int bump = 1; !result.ok && bump <= BUMPS; ++bump) {
        result = generator.generate_unique(size, endless_seed + bump * SEED_BUMP, BUMP_ATTEMPTS);
    }
    if (!result.ok) {
        result =
            generator.generate_unique(4, endless_seed + LAST_RESORT_OFFSET, LAST_RESORT_ATTEMPTS);
    }
    if (!result.ok) return std::nullopt;
    return result;
}

// Steers away from a recently played puzzle; keeps the remembered one when nothing is fresh.
GeneratorResult GameState::_freshen_endless(GeneratorResult result, int size, std::string& fp) {
    if (!_save.endless_fingerprint_seen(fp)) return result;
    PuzzleGenerator generator;
    for (int bump = 1; bump <= FRESH_BUMPS; ++bump) {
        GeneratorResult other =
            generator.generate_unique(size, endless_seed + FRESH_BUMP * bump, FRESH_ATTEMPTS);
        if (!other.ok) continue;
        const std::string other_fp = fingerprint_of(other);
        if (_save.endless_fingerprint_seen(other_fp)) continue;
        fp = other_fp;
        return other;
    }
    return result;
}

void GameState::start_endless() {
    _flush_pending_save();
    is_daily = false;
    is_endless = true;
    is_code = false;
    daily_date.clear();
    endless_index = _save.next_endless_index();
    endless_seed = SaveManager::endless_seed_for(endless_index);
    const int size = 4 + static_cast<int>(endless_index % 5);
    std::optional<GeneratorResult> generated = _generate_endless(size);
    if (!generated) {
        is_endless = false;
        start_level(1);
        return;
    }
    std::string fp = fingerprint_of(*generated);
    const GeneratorResult result = _freshen_endless(std::move(*generated), size, fp);
    _save.remember_endless_fingerprint(fp);
    current_level_id = -(endless_index + 1);
    PuzzleBoard fresh;
    fresh.setup(result.size, result.regions, result.clues, current_level_id, result.seed,
                result.solution);
    board = std::move(fresh);
    region_residents =
        MeadowResidents::for_level(std::max<int64_t>(1, endless_index + 1), board->size);
    _reset_for_board();
    board_changed.emit();
}

// Level id 0 belongs to no catalog level, so no campaign record is read or written.
void GameState::start_code_board(const CodeBoard& opened, const std::string& kind) {
    if (!opened.ok) return;
    _flush_pending_save();
    is_daily = false;
    is_endless = false;
    is_code = true;
    code_kind = kind;
    board_code = opened.code;
    daily_date.clear();
    current_level_id = 0;
    PuzzleBoard fresh;
    fresh.setup(opened.size, opened.regions, {}, current_level_id, 0, opened.solution);
    board = std::move(fresh);
    region_residents = MeadowResidents::for_level(1, board->size);
    _reset_for_board();
    board_changed.emit();
}

}  // namespace tw
