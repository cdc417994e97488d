// AudioManager: the game's short sound effects, one player per sound so a sound restarts
// instead of overlapping itself, with throttles for bursts and a status line for the
// developer diagnostics. Haptic requests pass through to Haptics.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio_out.hpp"
#include "platform/clock.hpp"
#include "platform/resource_files.hpp"
#include "services/haptics.hpp"

namespace tw {

class AudioManager {
  public:
    static constexpr double VOICE_DB = -2.0;
    static constexpr double HONK_DB = 0.0;
    static constexpr double COMPLETE_DB = -3.0;
    static constexpr double BUTTON_DB = -16.0;
    static constexpr double HINT_APPLY_DB = -14.0;
    static constexpr int64_t VOICE_INTERVAL_MS = 40;  // across all friends
    static constexpr int64_t CLICK_INTERVAL_MS = 55;
    static constexpr int64_t NEVER_MS = -99999;
    // The raw fallback skips a standard WAV header and reads the rest as mono PCM.
    static constexpr size_t WAV_HEADER_BYTES = 44;
    static constexpr int RAW_SAMPLE_RATE_HZ = 44100;

    // The references must outlive the service. Warms at once.
    AudioManager(AudioOut& out, const ResourceFiles& files, const Clock& clock, Haptics& haptics);

    // "button", "complete", "invalid", then "animal_" + id in cast order.
    static std::vector<std::string> channel_names();
    // The sample a channel plays by default; "" for a name that is not a channel.
    static std::string default_path(const std::string& channel);
    static std::string second_voice_path(const std::string& animal_id);

    void play_tap();
    void play_place();
    void play_animal(const std::string& id);
    void play_invalid();
    void play_complete();
    void play_button();
    void play_undo();
    void play_hint();
    void play_hint_apply();
    void haptic_for(const std::string& kind);
    void set_enabled(bool v);
    void warm();
    std::string diag_line(const std::string& kind) const;
    bool uses_real_sample(const std::string& kind);

    bool enabled = true;
    std::string last_status;
    std::string last_error;

    // A button gives its click and its buzz as it goes down. While the action it leads to is
    // handled, the clicks and the press-like pulses ("button", "tap", "hint", "hint_apply")
    // that the action asks for are not given a second time; its voices, the honk and the
    // clear's sound and pulses still are. Scopes nest.
    class PressedAction {
      public:
        explicit PressedAction(AudioManager& audio) : _audio(audio) { ++_audio._pressed_actions; }
        ~PressedAction() { --_audio._pressed_actions; }
        PressedAction(const PressedAction&) = delete;
        PressedAction& operator=(const PressedAction&) = delete;

      private:
        AudioManager& _audio;
    };

  private:
    std::optional<SampleId> _load_stream(const std::string& path);
    void _play(const std::string& name, double db);
    bool _has_player(const std::string& name) const;
    std::string _path_of(const std::string& name) const;

    AudioOut& _out;
    const ResourceFiles& _files;
    const Clock& _clock;
    Haptics& _haptics;

    std::vector<std::string> _players;  // channels created so far, in creation order
    std::map<std::string, std::optional<SampleId>> _streams;
    std::map<std::string, std::string> _paths;
    std::map<std::string, SampleId> _alt;  // cast id -> second voice
    int64_t _last_button_ms = NEVER_MS;
    int64_t _last_animal_ms = NEVER_MS;
    int _pressed_actions = 0;
    bool _press_answered() const;
};

}  // namespace tw
