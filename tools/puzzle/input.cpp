// Input checks of the puzzle tool: JSON kinds, list lengths and index ranges, so that the
// core only ever sees boards it can index safely.
#include "input.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <set>

#include "puzzle/json_limits.hpp"
#include "puzzle/json_read.hpp"
#include "puzzle/puzzle_solver.hpp"
#include "puzzle/puzzle_types.hpp"
#include "puzzle/region_utils.hpp"

namespace tw::puzzle_tool {

namespace {

// Counted in bytes for text and in entries for lists and objects.
constexpr size_t DESCRIBE_LIMIT = 40;

std::string quoted(const char* key) {
    return std::string("\"") + key + "\"";
}

// Integers, and reals with no fraction (a stored 3.0 is 3); 3.5 or "3" is not one.
bool whole_number(const json& value, int64_t& out) {
    if (value.is_number_float()) {
        const double d = value.get<double>();
        if (std::trunc(d) != d) return false;
    }
    return json_to_int(value, out);
}

const json& member(const json& doc, const char* key) {
    const auto it = doc.find(key);
    if (it == doc.end()) throw InputError("missing " + quoted(key));
    return *it;
}

std::vector<int64_t> integer_list(const char* key, const json& value) {
    if (!value.is_array()) {
        throw InputError(quoted(key) + " must be a list of integers, got " + describe(value));
    }
    std::vector<int64_t> out;
    out.reserve(value.size());
    for (const json& entry : value) {
        int64_t n = 0;
        // The failing entry has not been added yet, so out.size() is its zero-based index: [0,
        // "x"] is reported as entry 1.
        if (!whole_number(entry, n)) {
            throw InputError(quoted(key) + " entry " + std::to_string(out.size()) +
                             " must be an integer, got " + describe(entry));
        }
        out.push_back(n);
    }
    return out;
}

int read_size(const json& doc) {
    const json& value = member(doc, "size");
    int64_t n = 0;
    if (!whole_number(value, n)) {
        throw InputError("\"size\" must be an integer, got " + describe(value));
    }
    // Compared while still 64 bits wide. Narrowing first would let 4294967297 wrap to 1 on the
    // usual platforms and pass as a valid size.
    if (n < 1 || n > PuzzleTypes::MAX_SIZE) {
        throw InputError("\"size\" must be an integer from 1 to " +
                         std::to_string(PuzzleTypes::MAX_SIZE) + ", got " + describe(value));
    }
    return static_cast<int>(n);
}

// Checks every entry against lo..hi; `what` completes "entry 3 is 9, outside ...".
std::vector<int> bounded(const char* key, const std::vector<int64_t>& list, int64_t lo, int64_t hi,
                         const std::string& what) {
    std::vector<int> out;
    out.reserve(list.size());
    for (const int64_t n : list) {
        if (n < lo || n > hi) {
            throw InputError(quoted(key) + " entry " + std::to_string(out.size()) + " is " +
                             std::to_string(n) + ", outside " + what);
        }
        out.push_back(static_cast<int>(n));
    }
    return out;
}

// A generator result that failed has no board; say so rather than "missing regions".
void reject_failed_generation(const json& doc) {
    const auto ok = doc.find("ok");
    // Both conditions are needed: a document with "ok": false that does hold regions is read
    // normally. Only the boolean false matches, since nlohmann does not treat the number 0 as
    // equal to it.
    if (ok != doc.end() && *ok == false && !doc.contains("regions")) {
        throw InputError(
            "the input is a failed generator result (\"ok\": false) and holds no board");
    }
}

// Uses the same letters as draw_board, so the message fits the drawing: id 2 gives "meadow C (id
// 2)".
std::string meadow_name(int id) {
    return "meadow " + std::string(1, static_cast<char>('A' + id)) + " (id " + std::to_string(id) +
           ")";
}

// Flood fill with an explicit stack: counts the tiles of start's meadow that can be reached from
// it across shared edges. The meadow is connected exactly when this equals its total number of
// tiles.
size_t tiles_reached(const Layout& layout, int start) {
    const int n = layout.size;
    const int id = layout.regions[start];
    std::vector<char> seen(layout.regions.size(), 0);
    std::vector<int> stack{start};
    seen[start] = 1;
    size_t reached = 0;
    while (!stack.empty()) {
        const int t = stack.back();
        stack.pop_back();
        ++reached;
        const int r = t / n;
        const int c = t % n;
        // A neighbour off the board becomes -1. The column tests prevent wrapping between rows: at
        // size 4, tile 3 ends row 0, and t + 1 would be tile 4 at the start of row 1.
        const int next[4] = {r > 0 ? t - n : -1, r + 1 < n ? t + n : -1, c > 0 ? t - 1 : -1,
                             c + 1 < n ? t + 1 : -1};
        for (const int x : next) {
            if (x >= 0 && !seen[x] && layout.regions[x] == id) {
                // Marked when pushed, not when popped, so a tile next to several visited ones is
                // stacked and counted once.
                seen[x] = 1;
                stack.push_back(x);
            }
        }
    }
    return reached;
}

// Finds the words for a layout that regions_are_valid has already refused. It stops at the lowest
// id with a fault, so further faults show up only after that one is corrected.
std::string meadow_fault(const Layout& layout) {
    for (int id = 0; id < layout.size; ++id) {
        const std::vector<int> tiles = RegionUtils::region_cells(layout.size, layout.regions, id);
        // Has to come before the connectivity test, because front() on an empty list is undefined.
        if (tiles.empty()) return meadow_name(id) + " has no tiles";
        if (tiles_reached(layout, tiles.front()) != tiles.size()) {
            return meadow_name(id) + " is split into separate parts";
        }
    }
    // Reached only if no single meadow explains the refusal; it keeps the error line complete.
    return "the layout is unusable";
}

// Lists and objects are written out only when small and flat: dumping recurses, and a
// deeply nested input would overflow the stack.
bool worth_writing_out(const json& value) {
    if (!value.is_structured()) return true;
    if (value.size() > DESCRIBE_LIMIT) return false;
    return std::none_of(value.begin(), value.end(),
                        [](const json& entry) { return entry.is_structured(); });
}

}  // namespace

json read_object(std::istream& in) {
    // Read no further than the limit allows, so that an endless input cannot fill the memory.
    std::string text(MAX_TOOL_INPUT_BYTES + 1, '\0');
    // The buffer is one byte larger than the limit, so an oversized input still measures as too
    // long for parse_json_limited instead of being cut to an acceptable length.
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A short input ends the read early, and gcount() tells how much arrived. Without the resize,
    // the unused zero bytes would be parsed as part of the text.
    text.resize(static_cast<size_t>(in.gcount()));
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
        throw InputError("standard input is empty; expected a JSON object");
    }
    JsonReadResult read = parse_json_limited(text, MAX_TOOL_INPUT_BYTES);
    if (!read.ok()) throw InputError("standard input is " + read.error);
    json doc = std::move(read.value);
    if (!doc.is_object()) {
        throw InputError(std::string("standard input must be a JSON object, got ") +
                         doc.type_name());
    }
    return doc;
}

Layout read_layout(const json& doc) {
    // Must run first: a failed result carries a size but no regions, so the later checks would
    // report only a missing key.
    reject_failed_generation(doc);
    Layout layout;
    layout.size = read_size(doc);
    const std::vector<int64_t> ids = integer_list("regions", member(doc, "regions"));
    const size_t total = static_cast<size_t>(layout.size) * layout.size;
    // The exact length is what lets later code index regions[r * size + c] without its own bounds
    // checks.
    if (ids.size() != total) {
        throw InputError("\"regions\" must hold " + std::to_string(total) + " entries (size " +
                         std::to_string(layout.size) + "), got " + std::to_string(ids.size()));
    }
    layout.regions =
        bounded("regions", ids, 0, layout.size - 1, "0.." + std::to_string(layout.size - 1));
    return layout;
}

std::vector<int> read_tiles(const json& doc, const char* key, int size, Need need) {
    const auto it = doc.find(key);
    // Null counts as absent only for an optional list. A required one goes on, and integer_list
    // refuses the null by kind.
    if (need == Need::OPTIONAL && (it == doc.end() || it->is_null())) return {};
    const std::vector<int64_t> tiles = integer_list(key, member(doc, key));
    // Tiles are numbered row by row from 0, so size 8 allows 0..63. Order and repeats are kept;
    // callers that need distinct tiles call require_distinct.
    const int last = size * size - 1;
    return bounded(key, tiles, 0, last, "the board (tiles 0.." + std::to_string(last) + ")");
}

void require_distinct(const char* key, const std::vector<int>& tiles) {
    std::set<int> seen;
    for (const int t : tiles) {
        if (!seen.insert(t).second) {
            throw InputError(quoted(key) + " lists tile " + std::to_string(t) + " twice");
        }
    }
}

void require_meadows(const Layout& layout) {
    // The search for the exact fault runs only after the check has failed, so valid layouts skip
    // it.
    if (RegionUtils::regions_are_valid(layout.size, layout.regions)) return;
    throw InputError("\"regions\" do not form " + std::to_string(layout.size) +
                     " connected meadows: " + meadow_fault(layout));
}

std::string describe(const json& value) {
    // Larger or nested values are summarised by size, for instance "a list of 64 entries", without
    // dumping them.
    if (!worth_writing_out(value)) {
        const size_t n = value.size();
        const std::string count = std::to_string(n);
        return value.is_array() ? "a list of " + count + (n == 1 ? " entry" : " entries")
                                : "an object with " + count + (n == 1 ? " key" : " keys");
    }
    // Dumping adds quotes and escapes control characters, so a newline inside a string cannot
    // break the one-line message.
    std::string text = value.dump(-1, ' ', false, json::error_handler_t::replace);
    if (text.size() <= DESCRIBE_LIMIT) return text;
    // 37 bytes plus the three dots make 40. text[cut] is the first byte left out; the loop moves
    // back until that byte starts a character, so the result can be slightly shorter.
    size_t cut = DESCRIBE_LIMIT - 3;
    // Never end inside a UTF-8 sequence.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return text.substr(0, cut) + "...";
}

std::string describe_arg(std::string_view arg) {
    // Wrapping the argument as a JSON string gives it the same quoting, escaping and shortening as
    // input values.
    return describe(json(std::string(arg)));
}

}  // namespace tw::puzzle_tool
