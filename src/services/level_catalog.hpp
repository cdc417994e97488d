// The campaign content: level records read from the read-only resources, the campaign
// order and slots, lazily loaded shards, boards built for a level id, milestone bands.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "characters/character_defs.hpp"
#include "platform/log.hpp"
#include "platform/resource_files.hpp"
#include "puzzle/puzzle_board.hpp"

namespace tw {

struct MilestoneBand {
    int start = 0;
    int end = 0;
    std::string label;  // "51–100"
};

class LevelCatalog {
  public:
    static constexpr const char* LEVELS_PATH = "data/levels.json";
    static constexpr const char* INDEX_PATH = "data/levels_index.json";
    static constexpr int64_t START_LEVEL = 53;  // its shard is read at start
    // A campaign longer than this in the index is a damaged file, not content.
    static constexpr int64_t MAX_CAMPAIGN = 1'000'000;

    // Both references must outlive the catalog. Loads the level files at once.
    LevelCatalog(const ResourceFiles& files, Log& log);

    std::vector<nlohmann::json> levels;  // registered records, in registration order
    nlohmann::json meta = nlohmann::json::object();
    std::vector<int64_t> campaign;

    void load();
    int64_t count() const;
    int64_t campaign_count() const;
    int64_t level_id_for_slot(int64_t slot) const;
    int64_t slot_for_level(int64_t level_id) const;
    int64_t next_level_id(int64_t level_id) const;
    // The record as read from its file, or an empty object for an unknown id.
    nlohmann::json get_level(int64_t level_id);
    std::optional<PuzzleBoard> make_board(int64_t level_id);
    const CastRecord& animal_for_level(int64_t level_id);
    std::vector<MilestoneBand> milestone_bands() const;
    int64_t catalog_version() const;

  private:
    const ResourceFiles& _files;
    Log& _log;
    std::map<int64_t, size_t> _by_id;  // level id -> position in `levels`
    std::vector<nlohmann::json> _shards;
    std::set<std::string> _loaded_shards;
    int64_t _campaign_count = 0;

    void _clear();
    std::optional<nlohmann::json> _read_object(const std::string& path) const;
    void _read_index();
    void _register(const nlohmann::json& record);
    void _register_all(const nlohmann::json& file_object);
    void _ensure(int64_t level_id);
};

}  // namespace tw
