// The level files written from a campaign: levels.json, levels_index.json and the shards,
// as compact JSON text, plus the summary table printed for a person.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "campaign.hpp"

namespace tw::levels_tool {

struct LevelFile {
    std::string name;  // file name inside the data directory
    std::string text;  // the whole file, ending in one newline
};

struct LevelFiles {
    static constexpr int CATALOG_VERSION = 1;
    static constexpr int LEVELS_PER_FILE = 50;  // levels.json holds the first 50, each shard 50
    static constexpr const char* RESOURCE_DIR = "data/";

    // levels.json first, then levels_index.json, then the shards in id order.
    static std::vector<LevelFile> render(const std::vector<Level>& levels);
    // "levels_051_100.json" for ids 51..100.
    static std::string shard_name(int id_start, int id_end);
    static void print_summary(std::ostream& out, const std::vector<Level>& levels);
};

}  // namespace tw::levels_tool
