// tumblewick-puzzle: picks the command from the table, prints help, and turns every
// InputError into one line on standard error and exit status 2.
#include <algorithm>
#include <exception>
#include <iostream>
#include <string_view>
#include <vector>

#include "commands.hpp"
#include "input.hpp"

namespace tw::puzzle_tool {

namespace {

// Covers a missing or unknown command, bad flags and any InputError thrown while a command runs.
// HELP_OUTRO promises this number and the meaning of 1, so the text and these constants must
// change together.
constexpr int EXIT_BAD_INPUT = 2;
constexpr int EXIT_FAILED = 1;

constexpr std::string_view HELP_INTRO =
    "tumblewick-puzzle: counts, generates, grades, fingerprints, draws and plays Tumblewick "
    "boards.\n"
    "\n"
    "Usage: tumblewick-puzzle <command> [flags]   (a flag is --name value or --name=value)\n"
    "       tumblewick-puzzle help [command]\n"
    "\n"
    "Every command but generate reads one JSON object on standard input; every command\n"
    "but show writes one JSON document and a newline on standard output. A board is\n"
    "N x N tiles, N from 1 to 16; tile i sits in row i / N and column i % N, counted\n"
    "from the top left. \"regions\" gives the meadow id (0..N-1) of every tile, row by row.\n"
    "Numbers such as 3.0 count as integers; keys a command does not use are ignored.\n"
    "\n"
    "Commands:\n";

constexpr std::string_view HELP_OUTRO =
    "\n"
    "Exit status: 0 on success; 1 when generate finds no puzzle, when standard output or\n"
    "the save in --save-dir cannot be written; 2 on a bad command line or bad input (JSON\n"
    "over 16 MiB or nested over 64 deep included); each failure with one line on standard\n"
    "error naming the problem.\n";

void print_command_help(std::ostream& out, const Command& command) {
    out << "  " << command.name;
    if (!command.synopsis.empty()) out << ' ' << command.synopsis;
    out << '\n' << command.about;
}

// The command section is built from command_table(), so a new entry appears without touching the
// text. The stream is a parameter because dispatch sends this help to standard error when no
// command is given, while run_help sends it to standard output.
void print_help(std::ostream& out) {
    out << HELP_INTRO;
    for (const Command& command : command_table())
        print_command_help(out, command);
    out << HELP_OUTRO;
}

// Turns the null that find_command gives for an unknown name into an InputError, so callers can
// use the reference without a test. Both "help <command>" and dispatch go through here and reject
// a name with the same message.
const Command& command_named(std::string_view name) {
    const Command* command = find_command(name);
    if (command == nullptr) {
        throw InputError("unknown command " + describe_arg(name) +
                         " (tumblewick-puzzle --help lists them)");
    }
    return *command;
}

// "help" alone, or "help <command>".
int run_help(const std::vector<std::string_view>& args, Streams& io) {
    // args[0] is the help word itself: "help play" has two entries, while "help play x" has three
    // and the error names "x".
    if (args.size() > 2) throw InputError("unexpected argument " + describe_arg(args[2]));
    if (args.size() == 2) {
        print_command_help(io.out, command_named(args[1]));
    } else {
        print_help(io.out);
    }
    return 0;
}

int dispatch(const std::vector<std::string_view>& args, Streams& io) {
    if (args.empty()) {
        print_help(io.err);
        return EXIT_BAD_INPUT;
    }
    if (args[0] == "help" || args[0] == "--help" || args[0] == "-h") return run_help(args, io);
    const Command& command = command_named(args[0]);
    const std::vector<std::string_view> rest(args.begin() + 1, args.end());
    // Searched before Flags::parse, so --help anywhere after the command prints its help even when
    // the other flags are wrong, and the command never runs.
    if (std::find(rest.begin(), rest.end(), "--help") != rest.end()) {
        print_command_help(io.out, command);
        return 0;
    }
    return command.run(Flags::parse(rest, command.flags), io);
}

}  // namespace

}  // namespace tw::puzzle_tool

int main(int argc, char** argv) {
    using namespace tw::puzzle_tool;
    Streams io{std::cin, std::cout, std::cerr};
    try {
        const std::vector<std::string_view> args(argv + 1, argv + argc);
        const int status = dispatch(args, io);
        // A full device or a closed standard output must not pass for success.
        std::cout.flush();
        // A failed flush replaces whatever status the command returned.
        if (!std::cout) {
            std::cerr << "tumblewick-puzzle: cannot write standard output\n";
            return EXIT_FAILED;
        }
        return status;
    } catch (const InputError& e) {
        // Handlers are tried in the order written, so this one must stay ahead of the general
        // ones, which label the failure an internal error.
        std::cerr << "tumblewick-puzzle: " << e.what() << '\n';
        return EXIT_BAD_INPUT;
    } catch (const std::exception& e) {
        std::cerr << "tumblewick-puzzle: internal error: " << e.what() << '\n';
    } catch (...) {
        std::cerr << "tumblewick-puzzle: internal error\n";
    }
    // Reached only from the two internal-error handlers; the other paths have returned by now.
    return 1;
}
