// Helpers shared by the fuzz targets: splitting one input into several files, the shipped
// level files as read-only resources, and a check that stops the run with a message.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/fake_ports.hpp"

namespace tw::fuzz {

// Valid UTF-8 never holds this byte, so it cannot occur inside a real file's text.
inline constexpr char SEPARATOR = '\xff';

// The input cut at SEPARATOR into at most `parts` pieces; the last takes the rest as it is.
// Pieces the input does not reach are absent, which stands for a missing file.
inline std::vector<std::optional<std::string>> split_input(const uint8_t* data, size_t size,
                                                           size_t parts) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::optional<std::string>> out(parts);
    size_t from = 0;
    for (size_t k = 0; k < parts; ++k) {
        const size_t cut = k + 1 < parts ? text.find(SEPARATOR, from) : std::string::npos;
        out[k] = text.substr(from, cut == std::string::npos ? std::string::npos : cut - from);
        if (cut == std::string::npos) break;
        from = cut + 1;
    }
    return out;
}

// The game's own level files (data/*.json of the source tree), read once.
inline const std::map<std::string, std::string>& shipped_levels() {
    static const std::map<std::string, std::string> files = [] {
        std::map<std::string, std::string> read;
        const std::filesystem::path dir = std::filesystem::path(TUMBLEWICK_SOURCE_DIR) / "data";
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path(), std::ios::binary);
            read["data/" + entry.path().filename().string()] =
                std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        if (read.count("data/levels.json") == 0) {
            std::fprintf(stderr, "fuzz: no data/levels.json under %s\n", dir.c_str());
            std::abort();
        }
        return read;
    }();
    return files;
}

// Some of the shipped levels, in one levels.json under their own ids and in their campaign
// order: the real content, but cheap enough to load on every run.
inline test::MapResourceFiles sample_resources(const std::set<int64_t>& ids) {
    nlohmann::json levels = nlohmann::json::array();
    nlohmann::json campaign = nlohmann::json::array();
    for (const auto& [path, text] : shipped_levels()) {
        const auto file = nlohmann::json::parse(text, nullptr, false);
        if (!file.is_object() || !file.contains("levels")) continue;
        for (const auto& record : file["levels"]) {
            if (ids.count(record.value("id", int64_t{0})) > 0) levels.push_back(record);
        }
    }
    const auto index = nlohmann::json::parse(shipped_levels().at("data/levels_index.json"));
    for (const auto& id : index.at("campaign")) {
        if (ids.count(id.get<int64_t>()) > 0) campaign.push_back(id);
    }
    const nlohmann::json doc = {{"catalog_version", 1}, {"levels", levels}, {"campaign", campaign}};
    test::MapResourceFiles resources;
    resources.files["data/levels.json"] = doc.dump();
    return resources;
}

// A broken promise of the code under test: print what differs and stop, so that libFuzzer
// keeps the input as a crash.
[[noreturn]] inline void fail(const std::string& what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what.c_str());
    std::abort();
}

inline void check(bool ok, const char* what) {
    if (!ok) fail(what);
}

}  // namespace tw::fuzz
