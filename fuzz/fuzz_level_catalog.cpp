// Arbitrary level files through LevelCatalog: the input is levels.json, the index and one
// shard, cut apart at 0xFF bytes; then the lookups the screens and the play state make.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "fuzz_support.hpp"
#include "puzzle/json_read.hpp"
#include "services/level_catalog.hpp"
#include "support/fake_ports.hpp"

namespace {

using nlohmann::json;
using tw::LevelCatalog;
using tw::fuzz::check;

constexpr const char* SHARD_PATH = "data/levels_shard.json";
// Enough ids to reach past the first shards without turning each run into a long walk.
constexpr size_t IDS_PER_LIST = 8;

// The shard text goes under every name the index gives, so that the index can reach it.
std::vector<std::string> shard_paths(const std::optional<std::string>& index_text) {
    std::vector<std::string> paths{SHARD_PATH};
    if (!index_text) return paths;
    const json index = json::parse(*index_text, nullptr, false);
    if (!index.is_object() || !index.contains("shards") || !index["shards"].is_array()) {
        return paths;
    }
    for (const json& shard : index["shards"]) {
        if (shard.is_object() && shard.contains("file") && shard["file"].is_string()) {
            paths.push_back(shard["file"].get<std::string>());
        }
    }
    return paths;
}

std::vector<int64_t> ids_to_ask(const LevelCatalog& catalog) {
    std::vector<int64_t> ids = {
        1, 2, 53, 0, -1, std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min()};
    for (size_t k = 0; k < catalog.campaign.size() && k < IDS_PER_LIST; ++k) {
        ids.push_back(catalog.campaign[k]);
    }
    if (!catalog.campaign.empty()) ids.push_back(catalog.campaign.back());
    const json& shards = catalog.meta.contains("shards") ? catalog.meta.at("shards") : json();
    if (shards.is_array()) {
        for (size_t k = 0; k < shards.size() && k < IDS_PER_LIST; ++k) {
            ids.push_back(tw::json_int(shards[k], "id_start", 0));
            ids.push_back(tw::json_int(shards[k], "id_end", 0));
        }
    }
    return ids;
}

void look_up(LevelCatalog& catalog, int64_t id) {
    catalog.slot_for_level(id);
    catalog.next_level_id(id);
    catalog.animal_for_level(id);
    const json record = catalog.get_level(id);
    check(record.is_object(), "get_level returns an object");
    if (!record.empty()) check(tw::json_int(record, "id", -1) == id, "get_level returns its id");
    const auto board = catalog.make_board(id);
    if (!board) return;
    check(board->size > 0 && board->cells.size() == size_t(board->size) * size_t(board->size),
          "make_board gives a board with size² tiles");
    // What the play state asks of a fresh board.
    board->find_conflicts();
    board->is_complete_and_valid();
    for (int i = 0; board->in_board(i); ++i) {
        board->placement_violation(i);
        board->is_blocked_mark(i);
    }
}

void look_around(LevelCatalog& catalog) {
    const int64_t campaign_count = catalog.campaign_count();
    check(catalog.count() >= static_cast<int64_t>(catalog.levels.size()),
          "count covers every registered record");
    for (const int64_t slot :
         {int64_t{-1}, int64_t{0}, int64_t{1}, int64_t{2}, campaign_count, campaign_count + 1}) {
        catalog.level_id_for_slot(slot);
    }
    for (const int64_t id : ids_to_ask(catalog))
        look_up(catalog, id);
    catalog.milestone_bands();
    catalog.catalog_version();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto parts = tw::fuzz::split_input(data, size, 3);
    tw::test::MapResourceFiles files;
    if (parts[0]) files.files[LevelCatalog::LEVELS_PATH] = *parts[0];
    if (parts[1]) files.files[LevelCatalog::INDEX_PATH] = *parts[1];
    if (parts[2]) {
        for (const std::string& path : shard_paths(parts[1]))
            files.files[path] = *parts[2];
    }
    tw::test::RecordingLog log;
    LevelCatalog catalog(files, log);
    look_around(catalog);
    return 0;
}
