// Tolerant readers for free-form JSON maps: a missing key or a value of the
// wrong kind gives the fallback, and numbers meant as integers are truncated.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tw {

using json = nlohmann::json;

// A JSON number as a 64-bit integer; non-numbers and non-finite or huge reals give `fallback`.
inline bool json_to_int(const json& value, int64_t& out) {
    if (value.is_number_integer()) {
        if (value.is_number_unsigned() &&
            value.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
            return false;
        }
        out = value.get<int64_t>();
        return true;
    }
    if (value.is_number_float()) {
        const double d = value.get<double>();
        if (!std::isfinite(d) || d >= 9.2e18 || d <= -9.2e18) return false;
        out = static_cast<int64_t>(d);
        return true;
    }
    return false;
}

inline int64_t json_int(const json& obj, const char* key, int64_t fallback) {
    if (!obj.is_object()) return fallback;
    auto it = obj.find(key);
    int64_t out = 0;
    if (it == obj.end() || !json_to_int(*it, out)) return fallback;
    return out;
}

inline std::string json_str(const json& obj, const char* key, const std::string& fallback = "") {
    if (!obj.is_object()) return fallback;
    auto it = obj.find(key);
    if (it == obj.end() || !it->is_string()) return fallback;
    return it->get<std::string>();
}

inline bool json_bool(const json& obj, const char* key, bool fallback) {
    if (!obj.is_object()) return fallback;
    auto it = obj.find(key);
    if (it == obj.end() || !it->is_boolean()) return fallback;
    return it->get<bool>();
}

// A list of integers; entries that are not numbers, or out of int range, make the read fail.
inline bool json_int_list(const json& value, std::vector<int>& out) {
    if (!value.is_array()) return false;
    out.clear();
    out.reserve(value.size());
    for (const auto& entry : value) {
        int64_t v = 0;
        if (!json_to_int(entry, v) || v < std::numeric_limits<int>::min() ||
            v > std::numeric_limits<int>::max()) {
            return false;
        }
        out.push_back(static_cast<int>(v));
    }
    return true;
}

}  // namespace tw
