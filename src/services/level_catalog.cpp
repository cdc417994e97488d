// Level files: the index (optional), levels.json (required) and shards read on demand.
#include "services/level_catalog.hpp"

#include <algorithm>
#include <limits>

#include "puzzle/json_limits.hpp"
#include "puzzle/json_read.hpp"
#include "puzzle/puzzle_types.hpp"
#include "puzzle/region_utils.hpp"

namespace tw {

namespace {

// The id range alone identifies a shard: one covering 51 to 100 gives "51_100". Index entries with
// the same range therefore count as one shard in _loaded_shards.
std::string shard_key(const json& shard) {
    return std::to_string(json_int(shard, "id_start", 0)) + "_" +
           std::to_string(json_int(shard, "id_end", 0));
}

// Order and duplicates are kept, and entries json_to_int refuses are skipped. Anything but an
// array gives an empty list, which the callers take as "no campaign order given" and answer with
// their own fallback.
std::vector<int64_t> id_list(const json& value) {
    std::vector<int64_t> out;
    if (!value.is_array()) return out;
    for (const auto& entry : value) {
        int64_t id = 0;
        if (json_to_int(entry, id)) out.push_back(id);
    }
    return out;
}

// Tolerant list of integers: entries that are not numbers are dropped.
std::vector<int> int_entries(const json& value) {
    std::vector<int> out;
    if (!value.is_array()) return out;
    for (const auto& entry : value) {
        int64_t v = 0;
        // The range test comes before the cast, so a value too large for int is dropped instead of
        // turning into some other tile number.
        if (json_to_int(entry, v) && v >= INT32_MIN && v <= INT32_MAX) {
            out.push_back(static_cast<int>(v));
        }
    }
    return out;
}

}  // namespace

LevelCatalog::LevelCatalog(const ResourceFiles& files, Log& log) : _files(files), _log(log) {
    load();
}

// Empties all that load() fills, so load() can run again on the same object. `levels` and `_by_id`
// have to be cleared together, because the map holds positions in the vector.
void LevelCatalog::_clear() {
    levels.clear();
    meta = json::object();
    campaign.clear();
    _by_id.clear();
    _shards.clear();
    _loaded_shards.clear();
    _campaign_count = 0;
}

// An unreadable file, a failed parse and a top level that is not an object all come back as
// nullopt, so each caller decides whether that is an error.
std::optional<json> LevelCatalog::_read_object(const std::string& path) const {
    const auto text = _files.read_text(path);
    if (!text) return std::nullopt;
    JsonReadResult parsed = parse_json_limited(*text, MAX_LEVEL_FILE_BYTES);
    if (!parsed.ok()) {
        // Plain syntax errors stay silent here because load() and _ensure() log their own message
        // for them. Other reasons are logged now, since the caller sees only nullopt.
        if (parsed.error != "not valid JSON") _log.error(path + " is " + parsed.error);
        return std::nullopt;
    }
    if (!parsed.value.is_object()) return std::nullopt;
    return std::move(parsed.value);
}

void LevelCatalog::_read_index() {
    if (!_files.exists(INDEX_PATH)) return;
    const auto index = _read_object(INDEX_PATH);
    if (!index) return;  // an unreadable index is not an error: levels.json gives the campaign
    meta = *index;
    if (meta.contains("shards") && meta["shards"].is_array()) {
        // The entries are kept as raw JSON; _ensure() reads their ranges and file names when a
        // level is asked for.
        for (const auto& shard : meta["shards"])
            _shards.push_back(shard);
    }
    _campaign_count = json_int(meta, "campaign_count", 0);
    // The count is clamped before the loop below, which adds one id per counted level. A count of
    // 2,000,000 is logged and becomes 1,000,000; -5 becomes 0.
    if (_campaign_count > MAX_CAMPAIGN || _campaign_count < 0) {
        _log.error("Invalid campaign_count " + std::to_string(_campaign_count) + " in " +
                   INDEX_PATH);
        _campaign_count = std::clamp<int64_t>(_campaign_count, 0, MAX_CAMPAIGN);
    }
    // An explicit list wins over the count. Without one, the campaign is the ids 1 to
    // campaign_count, so a count of 3 gives 1, 2, 3.
    campaign = id_list(meta.value("campaign", json()));
    if (campaign.empty()) {
        for (int64_t id = 1; id <= _campaign_count; ++id)
            campaign.push_back(id);
    }
}

void LevelCatalog::load() {
    _clear();
    // The index goes first because its meta and campaign take precedence; the steps below fill in
    // only what it left empty. If levels.json then fails, what the index gave stays in place.
    _read_index();
    if (!_files.exists(LEVELS_PATH)) {
        _log.error("Missing levels.json");
        return;
    }
    const auto main_file = _read_object(LEVELS_PATH);
    if (!main_file) {
        _log.error("Invalid levels.json");
        return;
    }
    if (meta.empty()) meta = *main_file;
    _register_all(*main_file);
    if (campaign.empty()) {
        campaign = id_list(main_file->value("campaign", json()));
        // With no order in either file, the campaign follows the registration order of the records
        // in levels.json.
        if (campaign.empty()) {
            for (const auto& record : levels)
                campaign.push_back(json_int(record, "id", -1));
        }
        _campaign_count = static_cast<int64_t>(campaign.size());
    }
    // This comes last so that the shard's records cannot slip into a campaign derived from
    // `levels` above.
    if (!_shards.empty()) _ensure(START_LEVEL);
}

// A record without a positive id is ignored. A repeated id overwrites the earlier record in place,
// so the last one read wins and the positions in `_by_id` stay right.
void LevelCatalog::_register(const json& record) {
    const int64_t id = json_int(record, "id", -1);
    if (id <= 0) return;
    auto it = _by_id.find(id);
    if (it != _by_id.end()) {
        levels[it->second] = record;
        return;
    }
    // The size before the push is the position the new record is about to get, so these two lines
    // must keep their order.
    _by_id[id] = levels.size();
    levels.push_back(record);
}

void LevelCatalog::_register_all(const json& file_object) {
    auto it = file_object.find("levels");
    if (it == file_object.end() || !it->is_array()) return;
    for (const auto& record : *it)
        _register(record);
}

// Reads the shard that should hold a level not yet registered. Ranges include both ends, and the
// first shard whose range contains the id settles the matter, whether or not its file can be read.
void LevelCatalog::_ensure(int64_t level_id) {
    if (_by_id.count(level_id) > 0) return;
    for (const auto& shard : _shards) {
        if (level_id < json_int(shard, "id_start", 0) || level_id > json_int(shard, "id_end", 0))
            continue;
        const std::string key = shard_key(shard);
        // A shard already read that did not bring this id will not bring it now, so the file is
        // not read again.
        if (_loaded_shards.count(key) > 0) return;
        const std::string file = json_str(shard, "file");
        if (file.empty() || !_files.exists(file)) {
            _log.error("Missing shard " + file);
            return;
        }
        const auto shard_file = _read_object(file);
        if (!shard_file) {
            _log.error("Bad shard " + file);
            return;
        }
        _register_all(*shard_file);
        // Marked only after a successful read: a missing or bad shard is tried, and logged, again
        // at the next request.
        _loaded_shards.insert(key);
        return;
    }
}

// Shards not read yet leave `_by_id` short, so the larger number is used: 500 declared and 60
// registered gives 500.
int64_t LevelCatalog::count() const {
    return std::max<int64_t>(_campaign_count, static_cast<int64_t>(_by_id.size()));
}

int64_t LevelCatalog::campaign_count() const {
    return _campaign_count > 0 ? _campaign_count : static_cast<int64_t>(campaign.size());
}

// Slots start at 1, and a slot outside the list is returned unchanged as a level id. With the
// campaign 10, 20, slot 2 gives 20 and slot 3 gives 3.
int64_t LevelCatalog::level_id_for_slot(int64_t slot) const {
    if (slot >= 1 && slot <= static_cast<int64_t>(campaign.size())) return campaign[slot - 1];
    return slot;
}

// Returns 0 for a level outside the campaign, which is free to mean that because slots start at 1.
// An id listed twice gets its first slot.
int64_t LevelCatalog::slot_for_level(int64_t level_id) const {
    auto it = std::find(campaign.begin(), campaign.end(), level_id);
    return it == campaign.end() ? 0 : (it - campaign.begin()) + 1;
}

// Returns 0 when nothing follows. In a campaign of 10, 20, 30, level 20 leads to 30 and level 30
// to 0, while level 40, outside it, leads to 41.
int64_t LevelCatalog::next_level_id(int64_t level_id) const {
    const int64_t slot = slot_for_level(level_id);
    // The largest id a file can hold has no id after it.
    if (slot == 0) return level_id < std::numeric_limits<int64_t>::max() ? level_id + 1 : 0;
    if (slot >= campaign_count()) return 0;
    return level_id_for_slot(slot + 1);
}

// Not const, because _ensure() may read a shard and grow `levels`. The copy returned is unaffected
// by that growth.
json LevelCatalog::get_level(int64_t level_id) {
    _ensure(level_id);
    auto it = _by_id.find(level_id);
    return it == _by_id.end() ? json::object() : levels[it->second];
}

std::optional<PuzzleBoard> LevelCatalog::make_board(int64_t level_id) {
    const json record = get_level(level_id);
    const std::string id_text = std::to_string(level_id);
    if (record.empty()) {
        _log.error("LevelCatalog.make_board missing level_id=" + id_text);
        return std::nullopt;
    }
    const json regions_value = record.value("regions", json());
    std::vector<int> regions;
    const bool regions_read = json_int_list(regions_value, regions);
    if (!regions_value.is_array() || regions_value.empty()) {
        _log.error("LevelCatalog.make_board bad regions for level_id=" + id_text);
        return std::nullopt;
    }
    const int64_t size = json_int(record, "size", 0);
    if (size <= 0) {
        _log.error("LevelCatalog.make_board produced empty board for level_id=" + id_text);
        return std::nullopt;
    }
    // This limit must hold before size is narrowed to int and squared below.
    if (size > PuzzleTypes::MAX_SIZE) {
        _log.error("LevelCatalog.make_board size " + std::to_string(size) + " above " +
                   std::to_string(PuzzleTypes::MAX_SIZE) + " for level_id=" + id_text);
        return std::nullopt;
    }
    // Hints, the solution counter and the painting all need N connected meadows.
    if (!regions_read || !RegionUtils::regions_are_valid(static_cast<int>(size), regions)) {
        _log.error("LevelCatalog.make_board bad regions for level_id=" + id_text);
        return std::nullopt;
    }
    // A tile off the board would be dropped, and an empty solution counts every tile as one.
    const std::vector<int> solution = int_entries(record.value("solution", json()));
    // Tiles are numbered from 0, so size 5 allows 0 to 24. An empty solution has no tile to fail
    // the test and passes.
    const int64_t tiles = size * size;
    if (std::any_of(solution.begin(), solution.end(),
                    [tiles](int t) { return t < 0 || t >= tiles; })) {
        _log.error("LevelCatalog.make_board bad solution for level_id=" + id_text);
        return std::nullopt;
    }
    PuzzleBoard board;
    board.setup(static_cast<int>(size), regions, int_entries(record.value("clues", json())),
                level_id, json_int(record, "seed", 0), solution);
    return board;
}

// An unknown level yields an empty record, so it gets "pip" just as a record without an animal
// does.
const CastRecord& LevelCatalog::animal_for_level(int64_t level_id) {
    return CharacterDefs::by_id(json_str(get_level(level_id), "animal", "pip"));
}

// Bands are 50 levels wide, or 100 once the campaign exceeds 1000. The last is cut at the total:
// 120 levels give 1–50, 51–100 and 101–120. An empty campaign gives no bands.
std::vector<MilestoneBand> LevelCatalog::milestone_bands() const {
    const int64_t total = campaign_count();
    const int64_t width = total > 1000 ? 100 : 50;
    std::vector<MilestoneBand> bands;
    for (int64_t start = 1; start <= total; start += width) {
        const int64_t end = std::min(total, start + width - 1);
        bands.push_back({static_cast<int>(start), static_cast<int>(end),
                         std::to_string(start) + "\u2013" + std::to_string(end)});
    }
    return bands;
}

int64_t LevelCatalog::catalog_version() const {
    int64_t version = 0;
    // "catalog_version" is tried first; if it is absent or not readable as an integer, "version"
    // gets its turn, and 1 stands when neither works.
    for (const char* key : {"catalog_version", "version"}) {
        auto it = meta.find(key);
        if (it != meta.end() && json_to_int(*it, version)) return version;
    }
    return 1;
}

}  // namespace tw
