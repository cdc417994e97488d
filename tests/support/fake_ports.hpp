// Fake ports for core tests: resources from a map, a log that records its lines, and a
// clock that moves only when the test says so.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock.hpp"
#include "platform/log.hpp"
#include "platform/random.hpp"
#include "platform/resource_files.hpp"

namespace tw::test {

class MapResourceFiles : public ResourceFiles {
public:
    std::map<std::string, std::string> files;
    mutable std::vector<std::string> reads;  // every path read, in order

    bool exists(const std::string& path) const override { return files.count(path) > 0; }
    std::optional<std::string> read_text(const std::string& path) const override {
        reads.push_back(path);
        auto it = files.find(path);
        if (it == files.end()) return std::nullopt;
        return it->second;
    }
};

class RecordingLog : public Log {
public:
    std::vector<std::string> lines;
    void error(const std::string& line) override { lines.push_back(line); }
};

class ManualClock : public Clock {
public:
    int64_t ms = 0;
    int64_t unix = 1'700'000'000;
    DateTime local;
    DateTime utc;

    int64_t monotonic_ms() const override { return ms; }
    int64_t monotonic_us() const override { return ms * 1000; }
    int64_t unix_seconds() const override { return unix; }
    DateTime local_now() const override { return local; }
    DateTime utc_now() const override { return utc; }
    void advance(int64_t step_ms) {
        ms += step_ms;
        unix += step_ms / 1000;
    }
};

// Draws a scripted sequence, then repeats its last value.
class ScriptedRandom : public Random {
public:
    std::vector<uint32_t> draws;
    size_t next = 0;
    uint32_t next_u32() override {
        if (draws.empty()) return 0;
        const uint32_t v = draws[std::min(next, draws.size() - 1)];
        ++next;
        return v;
    }
};

}  // namespace tw::test
