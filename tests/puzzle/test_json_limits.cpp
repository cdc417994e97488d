// The size and depth limits checked before a JSON text is parsed.
#include "puzzle/json_limits.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tw {
namespace {

// Writes `depth` openers, a single 0 and `depth` closers. One opener may hold several brackets:
// ten rounds of {"k":[ with ]} make 20 levels, while three rounds of the defaults make [[[0]]].
std::string nested(size_t depth, const std::string& open = "[", const std::string& close = "]") {
    std::string text;
    for (size_t i = 0; i < depth; ++i)
        text += open;
    text += "0";
    for (size_t i = 0; i < depth; ++i)
        text += close;
    return text;
}

struct DepthCase {
    const char* name;
    std::string text;
    size_t depth;
};

TEST(JsonLimits, DepthIsCountedOutsideStringsOnly) {
    const std::vector<DepthCase> cases = {
        {"a number", "42", 0},
        {"a flat object", R"({"a":1,"b":"x"})", 1},
        {"a list in an object", R"({"a":[1,[2]]})", 3},
        {"brackets inside a string", R"({"a":"[[[{{{"})", 1},
        {"an escaped quote does not end the string", R"({"a":"\"[[[[","b":[1]})", 2},
        {"an escaped backslash ends before the quote", R"({"a":"\\","b":[[1]]})", 3},
        {"siblings do not add up", R"([[1],[2],[3]])", 2},
        {"mixed objects and lists", nested(10, R"({"k":[)", "]}"), 20},
        {"unbalanced closers never go below zero", "]]]]][1]", 1},
    };
    for (const DepthCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The limit of 1000 lies above the deepest entry, 20, so the early stop can't cut a count
        // short here.
        EXPECT_EQ(json_depth(c.text, 1000), c.depth);
    }
    // The scan stops once past the limit asked for.
    EXPECT_EQ(json_depth(nested(100000), 64), 65u);
}

struct LimitCase {
    const char* name;
    std::string text;
    size_t max_bytes;
    const char* error;  // "" when the text is taken
};

TEST(JsonLimits, ParseRefusesTooLargeTooDeepAndBrokenTexts) {
    const std::vector<LimitCase> cases = {
        {"deepest allowed", nested(MAX_JSON_DEPTH), 1 << 20, ""},
        {"one level deeper", nested(MAX_JSON_DEPTH + 1), 1 << 20, "nested deeper than 64 levels"},
        {"a hundred thousand deep", nested(100000, "{\"a\":", "}"), 1 << 20,
         "nested deeper than 64 levels"},
        {"at the size limit", "[1,2,3]", 7, ""},
        {"one byte over", "[1,2,3] ", 7, "larger than 7 bytes"},
        {"not JSON", "{\"a\":", 1 << 20, "not valid JSON"},
        {"empty", "", 1 << 20, "not valid JSON"},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The size limit counts the bytes of the whole text, blanks included: [1,2,3] fits in 7,
        // and the same list with one trailing space does not.
        const JsonReadResult result = parse_json_limited(c.text, c.max_bytes);
        EXPECT_EQ(result.error, c.error);
        // A refusal has to come with a discarded value, so a caller may test either one and get
        // the same answer.
        EXPECT_EQ(result.ok(), !result.value.is_discarded());
    }
    const JsonReadResult deepest = parse_json_limited(nested(MAX_JSON_DEPTH), 1 << 20);
    // The value that passed can be copied and dumped, which recurse.
    const nlohmann::json copy = deepest.value;
    // nested() writes no whitespace, and neither does dump() by default, so the two texts can be
    // compared as they are.
    EXPECT_EQ(copy.dump(), nested(MAX_JSON_DEPTH));
}

}  // namespace
}  // namespace tw
