// Reading and checking the JSON that the puzzle tool gets on standard input. Every check
// throws InputError with one line that names the key and the problem.
#pragma once

#include <istream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace tw::puzzle_tool {

using json = nlohmann::json;

// Bad command line or bad input; main prints the message as one line and exits with 2.
class InputError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

enum class Need { REQUIRED, OPTIONAL };

// A board as the input states it. `regions` holds size² ids in 0..size-1, but the meadows
// need not be connected or all present: that is require_meadows' job.
struct Layout {
    int size = 0;
    std::vector<int> regions;
};

// The whole stream as one JSON object.
json read_object(std::istream& in);

// "size" (1..PuzzleTypes::MAX_SIZE) and "regions".
Layout read_layout(const json& doc);

// A list of tile indices on the board; an absent or null optional list is empty.
std::vector<int> read_tiles(const json& doc, const char* key, int size, Need need);

void require_distinct(const char* key, const std::vector<int>& tiles);

// The meadows must be N non-empty, orthogonally connected regions.
void require_meadows(const Layout& layout);

// A JSON value shortened for an error line.
std::string describe(const json& value);
// A command-line argument, quoted and escaped like a JSON string, for an error line.
std::string describe_arg(std::string_view arg);

}  // namespace tw::puzzle_tool
