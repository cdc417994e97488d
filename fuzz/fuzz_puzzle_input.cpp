// Arbitrary text as the puzzle tool's standard input, through the commands that read a
// board (count, grade, fingerprint, show) and the scripted session (play, on a scratch save)
// exactly as the tool runs them. Bad input must end in the tool's one-line InputError;
// anything else escaping a command is a fault.
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "commands.hpp"
#include "flags.hpp"
#include "input.hpp"

namespace {

namespace tool = tw::puzzle_tool;

constexpr std::string_view COMMANDS[] = {"count", "grade", "fingerprint", "show", "play"};

void run(const tool::Command& command, const std::string& text) {
    std::istringstream in(text);
    std::ostringstream out;
    std::ostringstream err;
    tool::Streams io{in, out, err};
    try {
        command.run(tool::Flags::parse({}, command.flags), io);
    } catch (const tool::InputError&) {
        // The tool prints it as one line and exits with 2: the answer to bad input.
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const std::string_view name : COMMANDS) {
        const tool::Command* command = tool::find_command(name);
        if (command != nullptr) run(*command, text);
    }
    return 0;
}
