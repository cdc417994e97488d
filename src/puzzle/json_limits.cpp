// The depth scan and the limited parse.
#include "puzzle/json_limits.hpp"

namespace tw {

// Brackets and braces share one counter and their kinds are not matched, so malformed text gets a
// depth too. {"a":[1]} gives 2.
size_t json_depth(std::string_view text, size_t stop_above) {
    size_t depth = 0;
    size_t deepest = 0;
    bool in_string = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (in_string) {
            if (c == '\\') {
                // Steps over the escaped character, so an escaped quote does not end the string.
                ++i;
            } else if (c == '"') {
                in_string = false;
            }
            continue;
        }
        if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest) deepest = depth;
            if (deepest > stop_above) return deepest;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // Runs only above zero, since a stray closer would wrap the unsigned count.
            --depth;
        }
    }
    return deepest;
}

JsonReadResult parse_json_limited(std::string_view text, size_t max_bytes) {
    JsonReadResult result;
    // Set before the checks so that a refusal carries no value; a default json would be null,
    // which is itself valid JSON.
    result.value = nlohmann::json(nlohmann::json::value_t::discarded);
    if (text.size() > max_bytes) {
        result.error = "larger than " + std::to_string(max_bytes) + " bytes";
        return result;
    }
    if (json_depth(text, MAX_JSON_DEPTH) > MAX_JSON_DEPTH) {
        result.error = "nested deeper than " + std::to_string(MAX_JSON_DEPTH) + " levels";
        return result;
    }
    result.value = nlohmann::json::parse(text, nullptr, false);
    if (result.value.is_discarded()) result.error = "not valid JSON";
    return result;
}

}  // namespace tw
