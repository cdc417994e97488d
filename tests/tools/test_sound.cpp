// End-to-end tests of tumblewick-sound: the real binary writes the game's sound files, and
// each file is read back and measured here with code of the test's own.
#include <sys/types.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "characters/character_defs.hpp"
#include "run_tool.hpp"

namespace {

namespace fs = std::filesystem;
using tw::CastRecord;
using tw::CharacterDefs;
using tw::test::TempDir;
using tw::test::TempFile;
using tw::test::ToolRun;

// Samples per second; the header test checks that the files really declare this rate, on which the
// times and frequencies measured here depend.
constexpr double RATE = 44100.0;
// The largest positive 16-bit sample. The lowest one, -32768, comes out slightly beyond -1.0, so
// it fails the clipping test.
constexpr double FULL_SCALE = 32767.0;
// In decibels relative to full scale: 10^(-1/20) is about 0.891, or a sample value near 29204.
constexpr double PEAK_TARGET_DB = -1.0;

// The path of the binary is a macro set by the build, so the test runs the tool that was built
// with it.
ToolRun run_sound_tool(const std::vector<std::string>& args) {
    return tw::test::run_program(TUMBLEWICK_SOUND_TOOL, args);
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened yields an empty
// string, not an error, so callers find out by its size.
std::string read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Assembles a little-endian number, as WAV stores them: bytes 44 AC 00 00 give 0xAC44, which is
// 44100. The cast to unsigned char stops bytes from 0x80 up being sign-extended where char is
// signed. The index is not checked, so the caller must know that four bytes are there.
uint32_t u32_at(const std::string& b, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i)
        v |= uint32_t(static_cast<unsigned char>(b[at + i])) << (8 * i);
    return v;
}

uint16_t u16_at(const std::string& b, size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) |
                                 (static_cast<unsigned char>(b[at + 1]) << 8));
}

// The samples after the 44-byte header, as fractions of full scale.
std::vector<double> samples_of(const std::string& bytes) {
    std::vector<double> samples;
    // The bound needs both bytes of a sample, so an odd last byte is skipped and a file with
    // nothing after its header gives an empty list. The cast to int16_t restores the sign: FF FF
    // reads as -1, not 65535.
    for (size_t at = 44; at + 1 < bytes.size(); at += 2)
        samples.push_back(double(static_cast<int16_t>(u16_at(bytes, at))) / FULL_SCALE);
    return samples;
}

// For amplitudes, hence the factor 20: half of full scale is about -6 dB. Silence gives minus
// infinity.
double db(double level) {
    return 20.0 * std::log10(level);
}

// Takes absolute values, so a negative swing counts as much as a positive one; an empty list gives
// 0.
double peak_of(const std::vector<double>& s) {
    double peak = 0.0;
    for (double x : s)
        peak = std::max(peak, std::fabs(x));
    return peak;
}

// Mean square of each 10 ms frame.
std::vector<double> frame_powers(const std::vector<double>& s) {
    // 441 samples are 10 ms at 44100 per second.
    constexpr size_t FRAME = 441;
    std::vector<double> powers;
    for (size_t start = 0; start < s.size(); start += FRAME) {
        // The last frame may be short and is divided by its own length, so it is not measured as
        // too quiet: 1000 samples make frames of 441, 441 and 118.
        const size_t end = std::min(s.size(), start + FRAME);
        double sum = 0.0;
        for (size_t i = start; i < end; ++i)
            sum += s[i] * s[i];
        powers.push_back(sum / double(end - start));
    }
    return powers;
}

// RMS over the frames within 20 dB of the loudest: the sounding part, gaps left out.
double loudness_of(const std::vector<double>& s) {
    const std::vector<double> powers = frame_powers(s);
    // Dereferences the result at once, so the sound must have at least one sample; for an empty
    // one there is no maximum to point to.
    const double loudest = *std::max_element(powers.begin(), powers.end());
    double sum = 0.0;
    int counted = 0;
    for (double p : powers) {
        // These are powers, so 20 dB is a factor of 100, not 10. The loudest frame passes its own
        // test, which keeps the count above zero for the division.
        if (p < loudest / 100.0) continue;
        sum += p;
        ++counted;
    }
    return std::sqrt(sum / counted);
}

// Bursts of sound separated by gaps at least 15 dB down.
int syllables_of(const std::vector<double>& s) {
    const std::vector<double> powers = frame_powers(s);
    const double loudest = *std::max_element(powers.begin(), powers.end());
    int count = 0;
    bool sounding = false;
    // Two thresholds keep a wobble from being counted twice: a burst begins at a tenth of the
    // loudest power (-10 dB) and ends only below 0.0316 of it (-15 dB). Relative powers 1, 0.05,
    // 0.5, 0.02, 0.3 make two syllables, because the dip to 0.05 does not end the first one.
    for (double p : powers) {
        if (!sounding && p >= loudest * 0.1) ++count;
        if (p >= loudest * 0.1) sounding = true;
        if (p < loudest * 0.0316) sounding = false;
    }
    return count;
}

// An in-place radix-2 Fourier transform. The length must be a power of two, and the result is not
// scaled by it, which does no harm here because only relative strengths are compared.
void fft(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
    // Puts the values in bit-reversed order, which the passes below expect. Here j counts like i
    // but with its bits mirrored: for n = 8, i = 1, 2, 3 gives j = 4, 2, 6. Swapping only when i <
    // j moves a pair once instead of swapping it back.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    // Joins neighbouring transforms of half the length into one of length len, doubling until the
    // whole array is one transform.
    for (size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> step = std::polar(1.0, -2.0 * std::numbers::pi / double(len));
        for (size_t start = 0; start < n; start += len) {
            std::complex<double> w = 1.0;
            for (size_t k = 0; k < len / 2; ++k) {
                const std::complex<double> u = a[start + k];
                // Both inputs are read before either is stored, because the two results go back
                // into the same slots.
                const std::complex<double> v = a[start + k + len / 2] * w;
                a[start + k] = u + v;
                a[start + k + len / 2] = u - v;
                w *= step;
            }
        }
    }
}

// Where a sound's energy sits: the power spectrum averaged over its loud frames.
struct Spectrum {
    double centroid_hz = 0.0;  // the power-weighted mean frequency
    double dominant_hz = 0.0;  // the strongest bin
};

Spectrum spectrum_of(const std::vector<double>& s) {
    // 2048 samples are about 46 ms and give bins about 21.5 Hz wide. It has to remain a power of
    // two for fft.
    constexpr size_t N = 2048;
    std::vector<double> power(N / 2, 0.0);
    // Frames advance by 512 samples and the last may hang over the end by up to half its length:
    // 3528 samples (0.08 s) give five frames. Under 1024 samples there would be none, and the
    // centroid below would be 0 / 0.
    for (size_t start = 0; start + N <= s.size() + N / 2; start += N / 4) {
        std::vector<std::complex<double>> frame(N);
        for (size_t i = 0; i < N; ++i) {
            // A Hann window, which fades the frame's edges to zero; a hard cut would spread energy
            // over unrelated bins and blur the centroid.
            const double window = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * double(i) / N);
            frame[i] = start + i < s.size() ? s[start + i] * window : 0.0;
        }
        fft(frame);
        // For real input the upper half of the bins mirrors the lower, so half is enough. Powers
        // are summed without levelling the frames, so loud frames weigh more than quiet ones.
        for (size_t k = 0; k < N / 2; ++k)
            power[k] += std::norm(frame[k]);
    }
    Spectrum result;
    double total = 0.0;
    double weighted = 0.0;
    double strongest = 0.0;
    // Starts at bin 1, so that a constant offset, which lands in bin 0, does not count as a pitch.
    for (size_t k = 1; k < N / 2; ++k) {
        const double hz = double(k) * RATE / N;
        total += power[k];
        weighted += power[k] * hz;
        if (power[k] > strongest) {
            strongest = power[k];
            result.dominant_hz = hz;
        }
    }
    result.centroid_hz = weighted / total;
    return result;
}

double ratio(double a, double b) {
    return std::max(a, b) / std::min(a, b);
}

// Read from the game's own cast table, so a friend added there is expected here without an edit to
// this test.
std::vector<std::string> friend_ids() {
    std::vector<std::string> ids;
    for (const CastRecord& member : CharacterDefs::CAST)
        ids.emplace_back(member.id);
    return ids;
}

// Every file the game's sound service loads.
std::set<std::string> expected_names() {
    std::set<std::string> names = {"goose_honk.wav", "complete.wav", "button.wav"};
    for (const std::string& id : friend_ids()) {
        names.insert(id + ".wav");
        names.insert(id + "_b.wav");
    }
    return names;
}

// Keyed by file name, because a directory is listed in no fixed order; two directories with the
// same content then compare equal.
std::map<std::string, std::string> files_in(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir))
        files[entry.path().filename().string()] = read_bytes(entry.path());
    return files;
}

std::set<std::string> names_of(const std::map<std::string, std::string>& files) {
    std::set<std::string> names;
    for (const auto& [name, bytes] : files)
        names.insert(name);
    return names;
}

// One run of the tool for the whole suite: its files, read back.
class SoundFiles : public ::testing::Test {
  protected:
    // Runs once before the suite's tests. The status is only stored here, and the directory is
    // read only after success, because iterating over one that was not created would throw.
    static void SetUpTestSuite() {
        _scratch = new TempDir;
        _run = run_sound_tool({"--out", (_scratch->path() / "audio").string()});
        if (_run.status == 0) _files = files_in(_scratch->path() / "audio");
    }
    static void TearDownTestSuite() {
        delete _scratch;
        _scratch = nullptr;
    }
    // A failed assertion here skips the test body, so a broken tool shows its own error message
    // instead of a lookup failure in an empty map.
    void SetUp() override { ASSERT_EQ(_run.status, 0) << _run.err; }

    // These take names without the extension. Using at() makes a missing file throw instead of
    // quietly adding an empty entry, and samples are decoded anew on each call.
    static const std::string& bytes(const std::string& name) { return _files.at(name + ".wav"); }
    static std::vector<double> samples(const std::string& name) { return samples_of(bytes(name)); }
    static double seconds(const std::string& name) { return double(samples(name).size()) / RATE; }

    // Shared by the suite's tests, which only read them. The directory is held by pointer so that
    // the teardown can end its life, and the file contents stay in memory regardless.
    static TempDir* _scratch;
    static ToolRun _run;
    static std::map<std::string, std::string> _files;
};

TempDir* SoundFiles::_scratch = nullptr;
ToolRun SoundFiles::_run;
std::map<std::string, std::string> SoundFiles::_files;

TEST_F(SoundFiles, WritesExactlyTheFilesTheGameLoads) {
    // Equality of sets catches a leftover or unexpected file as well as a missing one.
    EXPECT_EQ(names_of(_files), expected_names());
    EXPECT_EQ(_run.err, "");
    // A row per file between the column heads and the loudness summary.
    const size_t rows = size_t(std::count(_run.out.begin(), _run.out.end(), '\n'));
    EXPECT_EQ(rows, expected_names().size() + 2) << _run.out;
    EXPECT_NE(_run.out.find("friend voices: loudness"), std::string::npos);
}

TEST_F(SoundFiles, EveryFileHasTheCanonicalPcmHeader) {
    for (const auto& [name, b] : _files) {
        SCOPED_TRACE(name);
        // The 44-byte header and at least one 2-byte sample; being fatal, it also guards the fixed
        // offsets read below.
        ASSERT_GE(b.size(), 46u);
        EXPECT_EQ(b.substr(0, 4), "RIFF");
        // The RIFF size leaves out the first 8 bytes, and the data size further down leaves out
        // all 44: a file of 1000 samples has 2044 bytes and declares 2036 and 2000.
        EXPECT_EQ(u32_at(b, 4), b.size() - 8);
        EXPECT_EQ(b.substr(8, 8), "WAVEfmt ");
        EXPECT_EQ(u32_at(b, 16), 16u);     // fmt chunk size
        EXPECT_EQ(u16_at(b, 20), 1u);      // PCM
        EXPECT_EQ(u16_at(b, 22), 1u);      // mono
        EXPECT_EQ(u32_at(b, 24), 44100u);  // sample rate
        EXPECT_EQ(u32_at(b, 28), 88200u);  // bytes per second
        EXPECT_EQ(u16_at(b, 32), 2u);      // bytes per frame
        EXPECT_EQ(u16_at(b, 34), 16u);     // bits per sample
        EXPECT_EQ(b.substr(36, 4), "data");
        EXPECT_EQ(u32_at(b, 40), b.size() - 44);
        EXPECT_EQ(b.size() % 2, 0u);
    }
}

TEST_F(SoundFiles, LengthsSuitWhereEachSoundPlays) {
    struct Limit {
        std::string name;
        double min_seconds;
        double max_seconds;
    };
    std::vector<Limit> limits = {
        {"goose_honk", 0.2, 0.8}, {"complete", 1.0, 1.5}, {"button", 0.04, 0.08}};
    // A voice follows every seat, so it must be over well before the next one.
    for (const std::string& id : friend_ids()) {
        limits.push_back({id, 0.08, 0.6});
        limits.push_back({id + "_b", 0.08, 0.6});
    }
    for (const Limit& limit : limits) {
        // The lower limit is inclusive and the upper one exclusive.
        SCOPED_TRACE(limit.name);
        EXPECT_GE(seconds(limit.name), limit.min_seconds);
        EXPECT_LT(seconds(limit.name), limit.max_seconds);
    }
}

// A sound that starts or stops away from zero clicks; a DC offset thumps when it is cut.
TEST_F(SoundFiles, EveryFileFadesFromAndToSilenceWithoutOffset) {
    // Half a millisecond and one millisecond at 44100 samples per second, rounded down from 22.05
    // and 44.1.
    const size_t half_ms = 22;
    const size_t one_ms = 44;
    for (const auto& [name, b] : _files) {
        SCOPED_TRACE(name);
        const std::vector<double> s = samples_of(b);
        // Longer than both edges together, so the fade-in and the fade-out are measured on
        // separate samples and the index from the end cannot wrap.
        ASSERT_GT(s.size(), 2 * one_ms);
        // The first and last sample may be off zero by one 16-bit step at most.
        EXPECT_LE(std::fabs(s.front()), 1.0 / FULL_SCALE);
        EXPECT_LE(std::fabs(s.back()), 1.0 / FULL_SCALE);
        for (size_t i = 0; i < one_ms; ++i) {
            const double limit = i < half_ms ? 0.03 : 0.1;
            EXPECT_LE(std::fabs(s[i]), limit) << "sample " << i;
            EXPECT_LE(std::fabs(s[s.size() - 1 - i]), limit) << "sample " << i << " from the end";
        }
        double sum = 0.0;
        for (double x : s)
            sum += x;
        // The mean of the samples is the offset; 0.002 of full scale is about 65 steps of 16 bits.
        EXPECT_LT(std::fabs(sum / double(s.size())), 0.002) << "DC offset";
    }
}

TEST_F(SoundFiles, EveryFilePeaksAtMinusOneDbfsAndNothingClips) {
    for (const auto& [name, b] : _files) {
        SCOPED_TRACE(name);
        const std::vector<double> s = samples_of(b);
        // With the tolerance, the peak must lie between about 0.871 and 0.912 of full scale, so a
        // file that is too quiet fails as well as one that is too loud.
        EXPECT_NEAR(db(peak_of(s)), PEAK_TARGET_DB, 0.2);
        EXPECT_LT(peak_of(s), 1.0);
    }
}

// The friends are heard one after another as they are seated; none may stand out.
TEST_F(SoundFiles, FriendVoicesShareOneLoudness) {
    std::map<std::string, double> levels;
    double sum = 0.0;
    for (const std::string& id : friend_ids()) {
        for (const std::string& name : {id, id + "_b"}) {
            levels[name] = db(loudness_of(samples(name)));
            sum += levels[name];
        }
    }
    const double mean = sum / double(levels.size());
    for (const auto& [name, level] : levels) {
        // Within 1 dB of the shared mean, so two voices can differ by 2 dB at most.
        EXPECT_NEAR(level, mean, 1.0) << name;
    }
    // The click sits under the voices by design (the game plays it 16 dB down as well).
    EXPECT_LT(db(loudness_of(samples("button"))), mean - 1.0);
}

// Each species has its own register and colour: for every pair of friends, the average
// spectrum's centre or its strongest frequency lies well apart.
TEST_F(SoundFiles, EverySpeciesSoundsDifferent) {
    const std::vector<std::string> ids = friend_ids();
    std::map<std::string, Spectrum> spectra;
    for (const std::string& id : ids)
        spectra[id] = spectrum_of(samples(id));
    for (size_t i = 0; i < ids.size(); ++i) {
        for (size_t j = i + 1; j < ids.size(); ++j) {
            const Spectrum& a = spectra[ids[i]];
            const Spectrum& b = spectra[ids[j]];
            // One clear difference is enough: centroids of 1000 and 1050 Hz are only 1.05 apart,
            // but strongest bins of 600 and 720 Hz give 1.2, and the pair passes.
            const double apart =
                std::max(ratio(a.centroid_hz, b.centroid_hz), ratio(a.dominant_hz, b.dominant_hz));
            EXPECT_GE(apart, 1.15)
                << ids[i] << " (" << a.centroid_hz << " / " << a.dominant_hz << " Hz) and "
                << ids[j] << " (" << b.centroid_hz << " / " << b.dominant_hz << " Hz)";
        }
    }
}

// A second voice is a different call, not the first one again: it has another number of
// syllables, another length or another spectrum.
TEST_F(SoundFiles, SecondVoicesDifferFromFirstVoices) {
    for (const std::string& id : friend_ids()) {
        SCOPED_TRACE(id);
        const std::vector<double> first = samples(id);
        const std::vector<double> second = samples(id + "_b");
        const Spectrum a = spectrum_of(first);
        const Spectrum b = spectrum_of(second);
        const bool other_rhythm = syllables_of(first) != syllables_of(second);
        // Lengths of 0.30 and 0.35 s give 1.17 and count as different.
        const bool other_length = ratio(double(first.size()), double(second.size())) >= 1.15;
        const bool other_colour = std::max(ratio(a.centroid_hz, b.centroid_hz),
                                           ratio(a.dominant_hz, b.dominant_hz)) >= 1.15;
        EXPECT_TRUE(other_rhythm || other_length || other_colour)
            << syllables_of(first) << " vs " << syllables_of(second) << " syllables, "
            << first.size() << " vs " << second.size() << " samples, " << a.centroid_hz << " vs "
            << b.centroid_hz << " Hz";
    }
}

TEST(SoundTool, TwoRunsWriteIdenticalBytes) {
    const TempDir scratch;
    const ToolRun one = run_sound_tool({"--out", (scratch.path() / "one").string()});
    // Uses the --out=DIR spelling, so both ways of passing the directory are covered. The reports
    // are compared too, so the printed text may not depend on which directory was given.
    const ToolRun two = run_sound_tool({"--out=" + (scratch.path() / "two").string()});
    ASSERT_EQ(one.status, 0) << one.err;
    ASSERT_EQ(two.status, 0) << two.err;
    const auto first = files_in(scratch.path() / "one");
    // Without this, two empty directories would count as identical.
    EXPECT_EQ(first.size(), expected_names().size());
    // Compared inside EXPECT_TRUE so that a failure does not print the raw audio bytes.
    EXPECT_TRUE(first == files_in(scratch.path() / "two"));
    EXPECT_EQ(one.out, two.out);
}

// The committed sounds are the tool's output, so nobody edits them by hand and `make assets`
// rewrites them unchanged.
TEST(SoundTool, CommittedSoundsAreExactlyAFreshRun) {
    const fs::path shipped = fs::path(TUMBLEWICK_SOURCE_DIR) / "assets" / "audio";
    ASSERT_TRUE(fs::is_directory(shipped));
    const TempDir scratch;
    const ToolRun run = run_sound_tool({"--out", scratch.path().string()});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto built = files_in(scratch.path());
    const auto committed = files_in(shipped);
    // Fatal because the loop below looks up each built name among the committed files, and at()
    // throws for one that is not there.
    ASSERT_EQ(names_of(committed), names_of(built))
        << "a sound was added, renamed or left over; run tumblewick-sound --out assets/audio";
    for (const auto& [name, bytes] : built) {
        EXPECT_TRUE(bytes == committed.at(name))
            << "assets/audio/" << name << " differs from the tool's output; regenerate it";
    }
}

TEST(SoundTool, BadArgumentsExitTwoWithOneLineAndWriteNothing) {
    const TempDir scratch;
    // Lies inside the scratch directory but is not created here, so its existence after a run
    // would show that the tool had written something.
    const std::string dir = (scratch.path() / "audio").string();
    const std::string tail = " (tumblewick-sound --help explains)\n";
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    // A flag that follows --out is not taken as its value, so "--out --help" is an error and not a
    // request for help. The rows that give a usable directory and then a bad argument require the
    // whole command line to be checked before anything is created.
    const std::vector<Case> cases = {
        {{}, "--out DIR is required"},
        {{"--out"}, "--out needs a value"},
        {{"--out="}, "--out needs a value"},
        {{"--out", "--help"}, "--out needs a value"},
        {{"--out", dir, "--out", dir}, "--out is given more than once"},
        {{"--out", dir, "--seed", "3"}, "unexpected argument '--seed'"},
        {{"--out", dir, "extra"}, "unexpected argument 'extra'"},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& a : c.args)
            shown += a + " ";
        SCOPED_TRACE(shown);
        const ToolRun run = run_sound_tool(c.args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "tumblewick-sound: " + c.err + tail);
        EXPECT_EQ(run.out, "");
        EXPECT_FALSE(fs::exists(dir));
    }
}

TEST(SoundTool, UnusableOutputExitsOneWithOneLine) {
    const TempDir scratch;
    // A directory that cannot be made: its parent is a plain file.
    const fs::path blocker = scratch.path() / "blocker";
    // The unnamed stream is closed at the end of this statement, so the file is complete on disk
    // before the tool runs.
    std::ofstream(blocker) << "a file, not a directory";
    const fs::path under_file = blocker / "audio";
    ToolRun run = run_sound_tool({"--out", under_file.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "tumblewick-sound: cannot create directory " + under_file.string() + "\n");
    EXPECT_EQ(run.out, "");

    // A file that cannot be written: a directory stands where it goes.
    const fs::path dir = scratch.path() / "audio";
    // Creates the output directory and, inside it, a directory with the name of a sound file. The
    // tool can then use the output directory but fails when it renames a finished file into place.
    fs::create_directories(dir / "pip.wav");
    run = run_sound_tool({"--out", dir.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "tumblewick-sound: cannot rename over pip.wav: Is a directory\n");
    EXPECT_EQ(run.out, "");
}

TEST(SoundTool, HelpGoesToStandardOutput) {
    for (const std::string flag : {"--help", "-h"}) {
        SCOPED_TRACE(flag);
        const ToolRun run = run_sound_tool({flag});
        EXPECT_EQ(run.status, 0);
        // A match at position 0 means that the help begins with this line.
        EXPECT_EQ(run.out.rfind("tumblewick-sound: synthesizes the Tumblewick sound effects", 0),
                  0u);
        EXPECT_NE(run.out.find("Usage: tumblewick-sound --out DIR"), std::string::npos);
        EXPECT_EQ(run.err, "");
    }
}

}  // namespace
