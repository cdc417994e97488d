// tumblewick-sound: synthesizes every sound the game plays and writes them as WAV files,
// the same bytes on every run, then prints each file's length and levels.
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mastering.hpp"
#include "ports_std/atomic_file.hpp"
#include "sound_set.hpp"
#include "wav_file.hpp"

namespace tw::sound {

namespace {

// Goes from the command line to finished files: main has parse turn the arguments into Options,
// then run makes the directory, builds the whole sound set in memory, writes one WAV per sound and
// prints the table. Bad arguments travel as an exception and exit with 2; a failed directory or
// file travels as false, after the helper has printed its own message, and exits with 1.
constexpr int EXIT_FAILED = 1;
constexpr int EXIT_BAD_ARGUMENTS = 2;

constexpr std::string_view HELP =
    "tumblewick-sound: synthesizes the Tumblewick sound effects and writes them as WAV files.\n"
    "\n"
    "Usage: tumblewick-sound --out DIR   (also --out=DIR)\n"
    "       tumblewick-sound --help\n"
    "\n"
    "Writes into DIR, creating it when needed: two voices for every friend (<id>.wav and\n"
    "<id>_b.wav), goose_honk.wav, complete.wav and button.wav, each 44.1 kHz 16-bit mono\n"
    "PCM with the canonical 44-byte header. Every sound is synthesized from fixed recipes\n"
    "and seeds, so each run writes byte-identical files. Every file peaks at -1 dBFS and\n"
    "fades in and out; the friends' voices share one loudness. Standard output gets a\n"
    "table of each file's length, peak, loudness and limiting.\n"
    "\n"
    "Exit status: 0 on success, 1 when DIR or a file cannot be written, 2 on a bad command\n"
    "line, with one line on standard error naming the problem.\n";

// Not derived from std::exception, so main needs a separate catch for it, which gives exit status
// 2.
struct BadArguments {
    std::string message;
};

struct Options {
    bool help = false;
    std::string out;
};

Options parse(const std::vector<std::string_view>& args) {
    Options options;
    std::optional<std::string_view> out;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            continue;
        }
        // Without '=' eq is npos and the whole argument is compared. Only the first '=' splits, so
        // --out=a=b gives the value a=b.
        const size_t eq = arg.find('=');
        if (arg.substr(0, eq) != "--out") {
            throw BadArguments{"unexpected argument '" + std::string(arg) + "'"};
        }
        std::string_view value;
        if (eq != std::string_view::npos) {
            value = arg.substr(eq + 1);
        } else if (i + 1 < args.size() && args[i + 1].substr(0, 2) != "--") {
            // Moving i on keeps the loop from reading the value as an argument of its own. A next
            // word starting with -- is not taken, so --out --help reports a missing value.
            value = args[++i];
        }
        if (value.empty()) throw BadArguments{"--out needs a value"};
        if (out) throw BadArguments{"--out is given more than once"};
        out = value;
    }
    // Checked after the loop, so --help works without --out, yet a bad argument beside it still
    // throws.
    if (options.help) return options;
    if (!out) throw BadArguments{"--out DIR is required"};
    options.out = std::string(*out);
    return options;
}

bool make_directory(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // This check decides the result, not the error from creating: a directory that already exists
    // passes, a plain file of that name fails.
    if (std::filesystem::is_directory(dir, ec)) return true;
    std::cerr << "tumblewick-sound: cannot create directory " << dir.string() << '\n';
    return false;
}

bool write_file(const std::filesystem::path& path, const std::string& bytes) {
    const tw::FileWriteResult written =
        tw::replace_file(path.parent_path(), path.filename().string(), bytes);
    if (written.ok) return true;
    std::cerr << "tumblewick-sound: " << written.error << '\n';
    return false;
}

double decibels(double level) {
    // log10 of 0 is minus infinity, so silence prints as -999; a level of 0.5 gives about -6.02.
    return level > 0.0 ? 20.0 * std::log10(level) : -999.0;
}

void print_row(const FinishedSound& sound) {
    // Measured on the 16-bit samples that go into the file, so their rounding is included. The
    // limiting can't be read back from samples and comes with the sound.
    const Signal s = from_pcm16(sound.pcm);
    std::printf("%-14s %7.3f %9.2f %13.2f %10.2f\n", sound.name.c_str(), seconds_of(s),
                decibels(peak_of(s)), decibels(loudness_of(s)), sound.limited_db);
}

void print_summary(const std::vector<FinishedSound>& sounds) {
    std::printf("%-14s %7s %9s %13s %10s\n", "file", "seconds", "peak dBFS", "loudness dBFS",
                "limited dB");
    // Both start far outside real levels, so the first friend voice replaces them.
    double quietest = 1e9;
    double loudest = -1e9;
    for (const FinishedSound& sound : sounds) {
        print_row(sound);
        if (sound.role != SoundRole::friend_voice) continue;
        const double level = decibels(loudness_of(from_pcm16(sound.pcm)));
        quietest = std::min(quietest, level);
        loudest = std::max(loudest, level);
    }
    std::printf("friend voices: loudness %.2f to %.2f dBFS, spread %.2f dB\n", quietest, loudest,
                loudest - quietest);
}

// The directory comes first, so a bad path fails before any synthesis. Writing stops at the first
// failure, leaving earlier files in place and printing no table.
int run(const Options& options) {
    if (options.help) {
        std::cout << HELP;
        return 0;
    }
    const std::filesystem::path dir(options.out);
    if (!make_directory(dir)) return EXIT_FAILED;
    const std::vector<FinishedSound> sounds = make_sound_set();
    for (const FinishedSound& sound : sounds) {
        if (!write_file(dir / (sound.name + ".wav"), wav_bytes(sound.pcm))) return EXIT_FAILED;
    }
    print_summary(sounds);
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "tumblewick-sound: cannot write standard output\n";
        return EXIT_FAILED;
    }
    return 0;
}

}  // namespace

}  // namespace tw::sound

int main(int argc, char** argv) {
    using namespace tw::sound;
    try {
        const std::vector<std::string_view> args(argv + 1, argv + argc);
        return run(parse(args));
    } catch (const BadArguments& e) {
        std::cerr << "tumblewick-sound: " << e.message << " (tumblewick-sound --help explains)\n";
        return EXIT_BAD_ARGUMENTS;
    } catch (const std::exception& e) {
        // With no return here, control drops to EXIT_FAILED below.
        std::cerr << "tumblewick-sound: internal error: " << e.what() << '\n';
    }
    return EXIT_FAILED;
}
