// Size and depth limits for every JSON text the game and its tools read, checked before the
// text is parsed. nlohmann's parser and destructor are iterative, but copying, comparing and
// dumping a value recurse once per level of nesting: a file nested a hundred thousand deep
// would overflow the stack in the first copy.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace tw {

// Far deeper than anything we write (a save nests four levels, a level file three) and far
// shallower than what the stack can take.
inline constexpr size_t MAX_JSON_DEPTH = 64;

// The largest save the game writes stays far below this: every history it keeps is capped.
inline constexpr size_t MAX_SAVE_BYTES = size_t{16} << 20;
// A level file or shard; ours are a few kilobytes each.
inline constexpr size_t MAX_LEVEL_FILE_BYTES = size_t{8} << 20;
// The ad configuration files.
inline constexpr size_t MAX_CONFIG_BYTES = size_t{1} << 20;
// One JSON document on a tool's standard input.
inline constexpr size_t MAX_TOOL_INPUT_BYTES = size_t{16} << 20;

// nlohmann::json's move is noexcept; tidy follows it into a throw its null case never reaches.
// NOLINTNEXTLINE(bugprone-exception-escape)
struct JsonReadResult {
    nlohmann::json value;  // discarded unless `error` is empty
    std::string error;     // why the text was refused: too large, too deep or not JSON
    bool ok() const { return error.empty(); }
};

// The deepest nesting of lists and objects in `text`, counted without parsing (strings and
// their escapes are skipped). Stops counting once `stop_above` is passed.
size_t json_depth(std::string_view text, size_t stop_above);

// Parses `text` when it is at most `max_bytes` long and nests at most MAX_JSON_DEPTH deep.
JsonReadResult parse_json_limited(std::string_view text, size_t max_bytes);

}  // namespace tw
