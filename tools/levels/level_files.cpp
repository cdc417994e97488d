// Level records hold only what the game reads, the hardest technique included (level select
// shows it); the rest of the grade stays in the summary table.
#include "level_files.hpp"

#include <algorithm>
#include <cstdio>
#include <map>

#include <nlohmann/json.hpp>

namespace tw::levels_tool {

namespace {

using nlohmann::json;

// The json type keeps object keys sorted, so the order written here does not affect the bytes of
// the file.
json record_of(const Level& level) {
    return {{"id", level.id},
            {"size", level.size},
            {"regions", level.regions},
            {"solution", level.solution},
            {"seed", level.seed},
            {"animal", level.animal},
            {"technique", level.grade.hardest}};
}

json records_of(const std::vector<Level>& levels, size_t begin, size_t end) {
    // Starts as an explicit array, so that an empty range is written as [] and not as null.
    json list = json::array();
    for (size_t i = begin; i < end; ++i)
        list.push_back(record_of(levels[i]));
    return list;
}

// dump() without an indent puts the whole document on one line; the newline that ends the file is
// added here.
LevelFile file_of(std::string name, const json& doc) {
    return {std::move(name), doc.dump() + "\n"};
}

// `format` must take exactly two ints. Text beyond 63 characters would be cut; a shard name stays
// well below that even with the longest ints.
std::string formatted(const char* format, int a, int b) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, a, b);
    return buffer;
}

}  // namespace

std::string LevelFiles::shard_name(int id_start, int id_end) {
    // The padding is a minimum width: 51 becomes 051, while an id of 1000 keeps its four digits.
    return formatted("levels_%03d_%03d.json", id_start, id_end);
}

std::vector<LevelFile> LevelFiles::render(const std::vector<Level>& levels) {
    const size_t per_file = LEVELS_PER_FILE;
    // With 50 levels or fewer they all fit in levels.json, and the shard list stays empty.
    const size_t head = std::min(levels.size(), per_file);
    std::vector<LevelFile> files;
    files.push_back(file_of("levels.json", {{"catalog_version", CATALOG_VERSION},
                                            {"levels", records_of(levels, 0, head)}}));

    // Lists every level's id, those in levels.json included, whereas the shard entries start after
    // the head.
    json campaign = json::array();
    for (const Level& level : levels)
        campaign.push_back(level.id);
    json shards = json::array();
    // Kept aside because the index comes before the shards in the result, yet needs all their
    // ranges first.
    std::vector<LevelFile> shard_files;
    // For 120 levels, begin is 50 and then 100, which gives ids 51 to 100 and a shorter last
    // shard, 101 to 120.
    for (size_t begin = head; begin < levels.size(); begin += per_file) {
        const size_t end = std::min(levels.size(), begin + per_file);
        // The range comes from the first and last record alone, so it is right only while ids rise
        // without gaps, as build_campaign numbers them.
        const int id_start = levels[begin].id;
        const int id_end = levels[end - 1].id;
        const std::string name = shard_name(id_start, id_end);
        shards.push_back({{"id_start", id_start},
                          {"id_end", id_end},
                          {"file", std::string(RESOURCE_DIR) + name}});
        shard_files.push_back(file_of(name, {{"catalog_version", CATALOG_VERSION},
                                             {"levels", records_of(levels, begin, end)}}));
    }
    files.push_back(file_of("levels_index.json", {{"catalog_version", CATALOG_VERSION},
                                                  {"campaign_count", levels.size()},
                                                  {"campaign", campaign},
                                                  {"shards", shards}}));
    files.insert(files.end(), shard_files.begin(), shard_files.end());
    return files;
}

void LevelFiles::print_summary(std::ostream& out, const std::vector<Level>& levels) {
    out << "slot   id  size   band      score  guesses  classic  hardest         seed              "
           "animal\n";
    // Shared by the rows of all three tables; snprintf cuts a row that is too long, its newline
    // included, and does not overrun the buffer.
    char line[200];
    std::map<std::string, int> needing;  // levels whose hardest technique it is
    for (size_t i = 0; i < levels.size(); ++i) {
        const Level& l = levels[i];
        std::snprintf(line, sizeof line,
                      "%4zu %4d  %2dx%-2d  %-8s  %5d  %7d  %7d  %-14s  %-16lld  %s\n", i + 1, l.id,
                      l.size, l.size, l.grade.band.c_str(), l.grade.score, l.grade.guesses,
                      l.classic.guesses, l.grade.hardest.c_str(), static_cast<long long>(l.seed),
                      l.animal.c_str());
        out << line;
        ++needing[l.grade.hardest];
    }
    // How many levels need each technique (use it at least once), and how many have it as
    // their hardest.
    out << "\ntechnique        levels using it  hardest in\n";
    for (int t = 0; t < TECHNIQUE_COUNT; ++t) {
        // The tally above is keyed by the text in grade.hardest, so a technique is found there
        // only if its id is spelled the same.
        const std::string id(TechniqueLadder::id(static_cast<Technique>(t)));
        int using_it = 0;
        for (const Level& l : levels)
            using_it += l.grade.uses[static_cast<size_t>(t)] > 0;
        // Asking count first keeps the lookup from adding an empty entry for a technique that is
        // no level's hardest.
        std::snprintf(line, sizeof line, "%-16s %15d  %10d\n", id.c_str(), using_it,
                      needing.count(id) ? needing[id] : 0);
        out << line;
    }
    // One line per size: the score range and how many levels fall in each band.
    std::map<int, std::vector<const Level*>> by_size;
    std::vector<int> sizes;
    for (const Level& l : levels) {
        // Indexing creates an empty group for a new size, so the test must come before the push.
        // It records each size once, in campaign order.
        if (by_size[l.size].empty()) sizes.push_back(l.size);
        by_size[l.size].push_back(&l);
    }
    out << "\nsize   slots    score    bands\n";
    for (int size : sizes) {
        // A size is listed only when a level of it is stored, so the group is never empty and
        // front() and back() are valid.
        const std::vector<const Level*>& group = by_size[size];
        int lo = group.front()->grade.score;
        int hi = lo;
        std::map<std::string, int> bands;
        for (const Level* l : group) {
            lo = std::min(lo, l->grade.score);
            hi = std::max(hi, l->grade.score);
            ++bands[l->grade.band];
        }
        // The slot range is the first and last id of the group, which relies on each size filling
        // one unbroken stretch, such as 1 to 2 for 4x4.
        std::snprintf(line, sizeof line, "%2dx%-2d  %3d-%-3d  %3d-%-3d ", size, size,
                      group.front()->id, group.back()->id, lo, hi);
        out << line;
        for (const auto& [band, count] : bands)
            out << ' ' << band << ' ' << count;
        out << '\n';
    }
}

}  // namespace tw::levels_tool
