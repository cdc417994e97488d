// tumblewick-levels: builds the campaign from a master seed and writes the level files,
// the same bytes for the same seed, then prints the difficulty curve.
#include <charconv>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "campaign.hpp"
#include "level_files.hpp"
#include "ports_std/atomic_file.hpp"

namespace tw::levels_tool {

namespace {

constexpr int EXIT_FAILED = 1;
constexpr int EXIT_BAD_ARGUMENTS = 2;

constexpr std::string_view HELP =
    "tumblewick-levels: builds the Tumblewick campaign and writes its level files.\n"
    "\n"
    "Usage: tumblewick-levels --out DIR [--seed S]   (also --out=DIR, --seed=S)\n"
    "       tumblewick-levels --help\n"
    "\n"
    "Writes DIR/levels.json (levels 1-50), DIR/levels_index.json (the campaign order and\n"
    "the shard list) and one shard file per further 50 levels (DIR/levels_051_100.json,\n"
    "...), creating DIR when needed. The index names the shards as \"data/<file>\", so DIR\n"
    "is meant to be the game's data directory.\n"
    "\n"
    "Every level is generated from a seed derived from S (0 to 2147483647, default 1) and\n"
    "has exactly one solution; the same S always writes byte-identical files. Level 1 is\n"
    "the 4x4 tutorial board, level 2 (the other 4x4 solution) is forced mostly by its rows\n"
    "and columns, level 3 needs the touch rule; sizes then grow to 10x10, each size sorted\n"
    "by its grade on the hint techniques, and no level before 40 needs a guess even with\n"
    "singles and stamp sweeps alone. Each level record names the hardest technique it\n"
    "needs. Standard output gets a table of every level (slot, id, size, band, score,\n"
    "guesses, classic guesses, hardest technique, seed, animal), how many levels use each\n"
    "technique, and a summary per size.\n"
    "\n"
    "Exit status: 0 on success, 1 when the campaign cannot be built or a file cannot be\n"
    "written, 2 on a bad command line, with one line on standard error naming the problem.\n";

// Not derived from std::exception, so main can tell a bad command line, exit status 2, from an
// internal error, exit status 1.
struct BadArguments {
    std::string message;
};

struct Options {
    bool help = false;
    std::string out;
    int64_t seed = Campaign::DEFAULT_SEED;
};

std::string quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

// The whole text must be a number: "12x" stops at the x and is refused, as are an empty text and
// one too large for 64 bits. "-1" does parse, and the range test then turns it away.
int64_t parse_seed(std::string_view text) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || value < 0 || value > Campaign::MAX_SEED) {
        throw BadArguments{"--seed must be an integer from 0 to " +
                           std::to_string(Campaign::MAX_SEED) + ", got " + quoted(text)};
    }
    return value;
}

// Collects the raw values first and judges them after the loop, so the order of the options does
// not matter. An unknown or repeated option throws even when --help is also present.
Options parse(const std::vector<std::string_view>& args) {
    Options options;
    std::optional<std::string_view> out;
    std::optional<std::string_view> seed;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            continue;
        }
        // Without an '=' eq is npos, and substr then yields the whole argument as the name. The
        // split is at the first '=', so --out=a=b means the directory a=b.
        const size_t eq = arg.find('=');
        const std::string_view name = arg.substr(0, eq);
        // Points at the variable the option fills, so that both options share the checks for a
        // missing and a repeated value.
        std::optional<std::string_view>* slot = name == "--out"    ? &out
                                                : name == "--seed" ? &seed
                                                                   : nullptr;
        if (slot == nullptr) throw BadArguments{"unexpected argument " + quoted(arg)};
        // Stays empty when no value follows. A next argument that starts with "--" is not taken as
        // one, so "--out --seed 5" reports that --out needs a value; "--seed -5" does take the -5,
        // and parse_seed refuses it.
        std::string_view value;
        if (eq != std::string_view::npos) {
            value = arg.substr(eq + 1);
        } else if (i + 1 < args.size() && args[i + 1].substr(0, 2) != "--") {
            // Advances the loop's own index, so the value is not read again as an option.
            value = args[++i];
        }
        if (value.empty()) throw BadArguments{std::string(name) + " needs a value"};
        if (slot->has_value()) throw BadArguments{std::string(name) + " is given more than once"};
        *slot = value;
    }
    // Returns before the required and range checks, so --help works without --out and ignores a
    // seed out of range.
    if (options.help) return options;
    if (!out) throw BadArguments{"--out DIR is required"};
    options.out = std::string(*out);
    if (seed) options.seed = parse_seed(*seed);
    return options;
}

// Made before the long build, so that a bad --out fails at once.
bool make_directory(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // The result of create_directories is not used, since it is also false when the directory
    // already exists. What counts is that a directory is there now; a plain file of that name
    // fails here.
    if (std::filesystem::is_directory(dir, ec)) return true;
    std::cerr << "tumblewick-levels: cannot create directory " << dir.string() << '\n';
    return false;
}

// Stops at the first failure; the files replaced before it keep their new content.
bool write_files(const std::filesystem::path& dir, const std::vector<LevelFile>& files) {
    for (const LevelFile& file : files) {
        // Each file whole or not at all: a full disk must not leave a truncated shard.
        const FileWriteResult written = replace_file(dir, file.name, file.text);
        if (!written.ok) {
            std::cerr << "tumblewick-levels: " << written.error << '\n';
            return false;
        }
    }
    return true;
}

// The steps run from cheap to final: the directory, the build, the files, then the table. A failed
// build returns before any level file is touched.
int run(const Options& options) {
    if (options.help) {
        std::cout << HELP;
        return 0;
    }
    if (!make_directory(options.out)) return EXIT_FAILED;
    const BuildResult campaign = build_campaign(options.seed);
    if (!campaign.ok) {
        std::cerr << "tumblewick-levels: seed " << options.seed << ": " << campaign.error << '\n';
        return EXIT_FAILED;
    }
    if (!write_files(options.out, LevelFiles::render(campaign.levels))) return EXIT_FAILED;
    LevelFiles::print_summary(std::cout, campaign.levels);
    // Output may still sit in the buffer; flushing it brings a write error into the stream's state
    // before the test below. By then the level files are already in place, even though the exit
    // status is 1.
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "tumblewick-levels: cannot write standard output\n";
        return EXIT_FAILED;
    }
    return 0;
}

}  // namespace

}  // namespace tw::levels_tool

int main(int argc, char** argv) {
    using namespace tw::levels_tool;
    try {
        // Skips the program name. The views point into argv, which lasts as long as the program,
        // and parse copies the directory into its own string.
        const std::vector<std::string_view> args(argv + 1, argv + argc);
        return run(parse(args));
    } catch (const BadArguments& e) {
        std::cerr << "tumblewick-levels: " << e.message << " (tumblewick-levels --help explains)\n";
        return EXIT_BAD_ARGUMENTS;
    } catch (const std::exception& e) {
        // Does not return here: control falls through to the EXIT_FAILED at the end.
        std::cerr << "tumblewick-levels: internal error: " << e.what() << '\n';
    }
    return EXIT_FAILED;
}
