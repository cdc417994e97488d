// The puzzle tool's commands as a table: a new command is one run function and one row.
#pragma once

#include <istream>
#include <ostream>
#include <string_view>
#include <vector>

#include "flags.hpp"

namespace tw::puzzle_tool {

struct Streams {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
};

struct Command {
    std::string_view name;
    std::string_view synopsis;  // the flags after the name, e.g. "[--max K]"
    std::string_view about;     // what it does, its input and its output; indented lines
    std::vector<std::string_view> flags;
    // Returns the exit status. Checks everything and throws InputError before it writes.
    int (*run)(const Flags& flags, Streams& io);
};

const std::vector<Command>& command_table();
// Null when no command has that name.
const Command* find_command(std::string_view name);

}  // namespace tw::puzzle_tool
