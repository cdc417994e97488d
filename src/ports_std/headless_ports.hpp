// Ports for running the game without a screen, speakers or phone: the command-line tools
// use them, with the manual clock and scheduler of ports_std/manual_clock.hpp, to play
// scripted sessions.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/android_bridge.hpp"
#include "platform/audio_out.hpp"
#include "platform/log.hpp"
#include "platform/platform_info.hpp"
#include "platform/random.hpp"
#include "puzzle/seeded_random.hpp"

namespace tw {

// Accepts every channel and sample and plays nothing.
class SilentAudioOut : public AudioOut {
  public:
    // Indexing adds an empty entry for a new name and leaves an existing one as it is, so creating
    // a channel twice keeps its sample.
    void create_channel(const std::string& channel) override { _channels[channel]; }
    bool has_channel(const std::string& channel) const override {
        return _channels.count(channel) > 0;
    }
    std::optional<SampleId> load_sample(const std::string& path) override;
    std::optional<SampleId> load_pcm16_mono(const std::string& pcm, int sample_rate_hz) override;
    double length_seconds(SampleId sample) const override;
    void set_sample(const std::string& channel, std::optional<SampleId> sample) override;
    std::optional<SampleId> sample_on(const std::string& channel) const override;
    void play(const std::string&, double, double) override {}
    void stop(const std::string&) override {}
    // play() records nothing, so this is false even right after it, however long the sample is.
    bool is_playing(const std::string&) const override { return false; }

  private:
    // An entry that holds nothing is a channel without a sample; has_channel() still reports it.
    std::map<std::string, std::optional<SampleId>> _channels;
    // Seconds of each PCM sample, indexed by SampleId. Entries are only appended, so an id once
    // handed out stays valid.
    std::vector<double> _lengths;
};

// Off Android every bridge call is refused.
class NoAndroidBridge : public AndroidBridge {
  public:
    bool has_bridge() const override { return false; }
    // No state is kept, so a bind that is tried again fails again.
    bool bind_runtime() override { return false; }
    bool bind_activity() override { return false; }
    bool bind_effect_class() override { return false; }
    bool bind_vibrator(VibratorLookup) override { return false; }
    bool bind_decor_view() override { return false; }
    bool has_create_predefined() const override { return false; }
    bool has_create_one_shot() const override { return false; }
    bool has_perform_haptic_feedback() const override { return false; }
    bool vibrate_predefined(int) override { return false; }
    bool vibrate_one_shot(int, int) override { return false; }
    bool vibrate_duration(int) override { return false; }
    bool perform_haptic_feedback(int, int) override { return false; }
    bool share_text(const std::string&) override { return false; }
};

// Answers with fixed values, so a session does not depend on the machine's real window, and
// refuses vibration.
class HeadlessPlatformInfo : public PlatformInfo {
  public:
    explicit HeadlessPlatformInfo(bool debug_build) : _debug(debug_build) {}
    PlatformKind kind() const override { return PlatformKind::OTHER; }
    bool is_debug_build() const override { return _debug; }
    SafeAreaInsets safe_area() const override { return {}; }
    WindowSize window_size() const override { return {393, 852}; }
    void set_clipboard_text(const std::string& text) override { clipboard = text; }
    bool vibrate_handheld(int, double) override { return false; }
    // Public so that the owner can read back what was copied. Each copy replaces the last, and the
    // system clipboard is not touched.
    std::string clipboard;

  private:
    bool _debug;
};

// Writing to standard error keeps log lines apart from what a tool prints on standard output.
class StderrLog : public Log {
  public:
    void error(const std::string& line) override;
};

// Draws come from one generator started with the given seed and from no other source, which lets a
// scripted session be repeated with the same numbers.
class PcgRandom : public Random {
  public:
    explicit PcgRandom(uint64_t seed) : _rng(seed) {}
    uint32_t next_u32() override { return _rng.next_u32(); }

  private:
    SeededRandom _rng;
};

}  // namespace tw
