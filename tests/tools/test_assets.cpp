// The committed assets: every picture and sound the game loads is in assets/, whole, and in
// the shape the game expects (sizes that stay crisp on a 3× screen, alpha where the picture
// sits over other things, the sound format the audio fallback reads).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "characters/character_defs.hpp"
#include "services/audio_manager.hpp"
#include "test_assets_readers.hpp"

namespace {

namespace fs = std::filesystem;
using tw::AudioManager;
using tw::CastRecord;
using tw::CharacterDefs;

const fs::path ROOT = fs::path(TUMBLEWICK_SOURCE_DIR);

std::string read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

struct Picture {
    std::string path;  // a game path, "assets/…"
    uint32_t width;
    uint32_t height;
    bool needs_alpha;  // drawn over other things
};

// Every picture the game loads, from the cast's path rules and the screens' fixed paths, with
// its shipped size (three times the largest it is shown; the widget tests check that against
// the screens' own measures).
std::vector<Picture> game_pictures() {
    std::vector<Picture> out;
    for (const CastRecord& member : CharacterDefs::CAST) {
        out.push_back({CharacterDefs::portrait_path(member.id), 768, 768, true});
        out.push_back({CharacterDefs::token_path(member.id), 256, 256, true});
        out.push_back({CharacterDefs::face_path(member.id), 192, 192, true});
    }
    const std::vector<Picture> fixed = {
        {"assets/characters/honk.png", 720, 800, true},
        {"assets/characters/honk_laugh.png", 720, 800, true},
        {"assets/characters/cast_hero.png", 1152, 384, true},
        {"assets/ui/mark_paw.png", 256, 256, true},
        {"assets/ui/mark_x.png", 256, 256, true},
        {"assets/ui/logo_tumblewick.png", 1200, 400, true},
        {"assets/ui/rules_cards.png", 1080, 372, true},
        {"assets/backgrounds/garden.png", 1179, 2556, false},
        {"assets/brand/pindlebar-intro-still.png", 1200, 2600, false},
    };
    out.insert(out.end(), fixed.begin(), fixed.end());
    return out;
}

// The desktop package and the phone builds take these by name.
std::vector<Picture> icons() {
    std::vector<Picture> out;
    for (uint32_t side : {16u, 24u, 32u, 48u, 64u, 72u, 96u, 128u, 144u, 192u, 256u, 512u, 1024u})
        out.push_back(
            {"assets/icons/tumblewick_" + std::to_string(side) + ".png", side, side, true});
    return out;
}

void expect_picture(const Picture& picture) {
    SCOPED_TRACE(picture.path);
    const fs::path file = ROOT / picture.path;
    ASSERT_TRUE(fs::exists(file));
    const tw::test::PngInfo png = tw::test::read_png(read_bytes(file));
    ASSERT_EQ(png.error, "");
    EXPECT_EQ(png.width, picture.width);
    EXPECT_EQ(png.height, picture.height);
    EXPECT_EQ(png.bit_depth, 8);
    if (picture.needs_alpha) {
        EXPECT_EQ(png.colour_type, 6);
    } else {
        EXPECT_TRUE(png.colour_type == 2 || png.colour_type == 6) << png.colour_type;
    }
}

void expect_game_wav(const std::string& path) {
    SCOPED_TRACE(path);
    const fs::path file = ROOT / path;
    ASSERT_TRUE(fs::exists(file));
    const tw::test::WavInfo wav = tw::test::read_wav(read_bytes(file));
    ASSERT_EQ(wav.error, "");
    EXPECT_EQ(wav.format, 1);  // PCM
    EXPECT_EQ(wav.channels, 1);
    EXPECT_EQ(wav.sample_rate, 44100u);
    EXPECT_EQ(wav.bits, 16);
    EXPECT_GT(wav.data_bytes, 0u);
    // The audio fallback skips exactly 44 bytes to reach the samples.
    EXPECT_TRUE(wav.canonical);
}

TEST(Assets, EveryPictureTheGameLoadsIsWholeAtItsSize) {
    for (const Picture& picture : game_pictures())
        expect_picture(picture);
}

TEST(Assets, DesktopIconsAtEverySize) {
    for (const Picture& picture : icons())
        expect_picture(picture);
}

TEST(Assets, PngCheckCatchesDamage) {
    const std::string good = read_bytes(ROOT / "assets/ui/mark_paw.png");
    ASSERT_EQ(tw::test::read_png(good).error, "");
    std::string flipped = good;
    flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x40);
    EXPECT_NE(tw::test::read_png(flipped).error, "");
    EXPECT_NE(tw::test::read_png(good.substr(0, good.size() - 20)).error, "");
    EXPECT_NE(tw::test::read_png("GIF89a" + good.substr(6)).error, "");
}

TEST(Assets, EverySoundTheAudioManagerLoads) {
    for (const std::string& channel : AudioManager::channel_names())
        expect_game_wav(AudioManager::default_path(channel));
    int second_voices = 0;
    for (const CastRecord& member : CharacterDefs::CAST) {
        const std::string path = AudioManager::second_voice_path(std::string(member.id));
        if (!fs::exists(ROOT / path)) continue;
        ++second_voices;
        expect_game_wav(path);
    }
    EXPECT_GE(second_voices, 4);
}

// Everything under assets/ is embedded in the game, so a stray file only makes it bigger.
TEST(Assets, NothingStrayAndWithinBudget) {
    std::set<std::string> known;
    for (const Picture& picture : game_pictures())
        known.insert(picture.path);
    for (const Picture& picture : icons())
        known.insert(picture.path);
    uintmax_t total = 0;
    for (const auto& entry : fs::recursive_directory_iterator(ROOT / "assets")) {
        if (!entry.is_regular_file()) continue;
        const std::string path = fs::relative(entry.path(), ROOT).generic_string();
        if (path.starts_with("assets/fonts/")) continue;
        total += entry.file_size();
        if (path.starts_with("assets/audio/")) {
            EXPECT_TRUE(path.ends_with(".wav")) << path;
            continue;
        }
        EXPECT_TRUE(known.contains(path)) << "not loaded by the game: " << path;
    }
    EXPECT_LT(total, uintmax_t{8} << 20);
}

}  // namespace
