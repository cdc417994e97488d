// tumblewick-soak [--actions N] [--seed S] [--data DIR]: random play with the invariants
// checked after every action, then a summary. Exits 1 at the first broken invariant, with
// the action number and the seed that replay it.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "soak/soak.hpp"

namespace {

// Arguments are read strictly as flag and value pairs. The first bad pair returns false, with any
// earlier pairs already written into `options`, so the caller must not run with them after a
// failure.
bool parse_args(int argc, char** argv, tw::soak::SoakOptions& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Checked before the flag is recognised, so a lone `--seed` (i = 1, argc = 2) is refused
        // without reading past the last argument.
        if (i + 1 >= argc) return false;
        const char* value = argv[++i];
        char* end = nullptr;
        if (arg == "--actions") {
            options.actions = std::strtoll(value, &end, 10);
        } else if (arg == "--seed") {
            options.seed = std::strtoull(value, &end, 10);
        } else if (arg == "--data") {
            // A directory is not a number: `end` is still null here, so falling through to the
            // check below would dereference it.
            options.data_root = value;
            continue;
        } else {
            return false;
        }
        // The whole value must be consumed: "12x" stops at 'x', and an empty value leaves `end` at
        // its start. Both are refused.
        if (end == value || *end != '\0') return false;
    }
    // strtoll accepts a minus sign, so negative counts are caught here; zero passes.
    return options.actions >= 0;
}

void print_summary(const tw::soak::SoakOptions& options, const tw::soak::SoakCounts& c) {
    std::printf("soak: %lld actions, seed %llu, %.1f s (%.0f actions/s)\n",
                static_cast<long long>(options.actions),
                static_cast<unsigned long long>(options.seed), c.seconds,
                c.seconds > 0 ? static_cast<double>(options.actions) / c.seconds : 0.0);
    std::printf("actions:");
    for (const auto& [kind, count] : c.actions)
        std::printf(" %s %lld", kind.c_str(), static_cast<long long>(count));
    std::printf("\ncompletions: %lld (", static_cast<long long>(c.completions));
    // Empty before the first mode only, which gives "campaign 3, daily 1" with no stray comma.
    const char* sep = "";
    for (const auto& [mode, count] : c.completions_by_mode) {
        std::printf("%s%s %lld", sep, mode.c_str(), static_cast<long long>(count));
        sep = ", ";
    }
    std::printf(")\nrefused seats: %lld, strikes: %lld, strikes exhausted: %lld\n",
                static_cast<long long>(c.refusals), static_cast<long long>(c.strikes),
                static_cast<long long>(c.strikes_exhausted));
    std::printf("hints previewed: %lld\n", static_cast<long long>(c.hints_previewed));
    std::printf("board_changed: %lld (%lld with a dirty list), deepest undo: %zu\n",
                static_cast<long long>(c.board_changed), static_cast<long long>(c.partial_repaints),
                c.deepest_undo);
    std::printf("save writes: %lld, reloads checked: %lld, largest save: %zu bytes\n",
                static_cast<long long>(c.save_writes), static_cast<long long>(c.reloads),
                c.largest_save);
}

}  // namespace

int main(int argc, char** argv) {
    tw::soak::SoakOptions options;
    // Set before parsing so that `--data` can replace it.
    options.data_root = TUMBLEWICK_SOURCE_DIR;
    if (!parse_args(argc, argv, options)) {
        std::fprintf(stderr, "usage: tumblewick-soak [--actions N] [--seed S] [--data DIR]\n");
        // Differs from the 1 of a broken invariant, so scripts can tell bad usage from a failed
        // run.
        return 64;
    }
    tw::soak::Soak soak(options);
    const bool held = soak.run();
    // Printed before the verdict, so a failed run shows its counts too.
    print_summary(options, soak.counts());
    if (!held) {
        std::printf("FAILED at %s\n", soak.failure().c_str());
        return 1;
    }
    std::printf("invariants: all held\n");
    return 0;
}
