// AudioManager: warming, loading with the raw-PCM fallback, channel playback and throttles.
#include "services/audio_manager.hpp"

#include <algorithm>
#include <cstdio>

#include "characters/character_defs.hpp"

namespace tw {

namespace {

// Plays short sounds on named output channels and passes haptic pulses on. warm() creates the
// channels and fills three maps: the main sample of each channel, the second animal voices and the
// path each channel now carries. The play methods apply their throttles and skips, then most go
// through _play(), which finds a sample, restarts the channel and leaves the result in last_status
// and last_error for diag_line().
const std::string ANIMAL_PREFIX = "animal_";

}  // namespace

AudioManager::AudioManager(AudioOut& out, const ResourceFiles& files, const Clock& clock,
                           Haptics& haptics)
    : _out(out), _files(files), _clock(clock), _haptics(haptics) {
    warm();
}

// Each name needs a matching branch in default_path(); without one its path is empty and the
// channel gets no sample.
std::vector<std::string> AudioManager::channel_names() {
    std::vector<std::string> names = {"button", "complete", "invalid"};
    for (const CastRecord& member : CharacterDefs::CAST) {
        names.push_back(ANIMAL_PREFIX + std::string(member.id));
    }
    return names;
}

std::string AudioManager::default_path(const std::string& channel) {
    if (channel == "button") return "assets/audio/button.wav";
    if (channel == "complete") return "assets/audio/complete.wav";
    // The channel and its file have different names here, so the path cannot be built from the
    // channel name.
    if (channel == "invalid") return "assets/audio/goose_honk.wav";
    if (channel.starts_with(ANIMAL_PREFIX)) {
        const std::string id = channel.substr(ANIMAL_PREFIX.size());
        for (const CastRecord& member : CharacterDefs::CAST) {
            // An id outside the cast falls through to the empty path, which _load_stream() turns
            // down at once.
            if (member.id == id) return "assets/audio/" + id + ".wav";
        }
    }
    return "";
}

std::string AudioManager::second_voice_path(const std::string& animal_id) {
    return "assets/audio/" + animal_id + "_b.wav";
}

bool AudioManager::_has_player(const std::string& name) const {
    return std::find(_players.begin(), _players.end(), name) != _players.end();
}

// _paths follows the voice an animal channel carries now; a name not in it falls back to the
// default file.
std::string AudioManager::_path_of(const std::string& name) const {
    const auto it = _paths.find(name);
    return it != _paths.end() ? it->second : default_path(name);
}

// May run again: existing channels are kept, while samples and paths are loaded afresh.
void AudioManager::warm() {
    for (const std::string& name : channel_names()) {
        if (_has_player(name)) continue;
        _out.create_channel(name);
        _players.push_back(name);
    }
    _streams.clear();
    _alt.clear();
    _paths.clear();
    for (const std::string& name : _players) {
        const std::string path = default_path(name);
        _paths[name] = path;
        const std::optional<SampleId> sample = _load_stream(path);
        // A failed load is stored as an empty entry, which _play() takes as a cue to try again.
        _streams[name] = sample;
        _out.set_sample(name, sample);
    }
    for (const CastRecord& member : CharacterDefs::CAST) {
        const std::string path = second_voice_path(std::string(member.id));
        // The second voice is optional, so an animal without one simply stays out of _alt.
        if (!_files.exists(path)) continue;
        if (const auto sample = _load_stream(path)) _alt[std::string(member.id)] = *sample;
    }
}

std::optional<SampleId> AudioManager::_load_stream(const std::string& path) {
    if (path.empty()) return std::nullopt;
    // The output's own loader goes first. The fallback cuts off a header of fixed length and takes
    // the rest as 16-bit mono at RAW_SAMPLE_RATE_HZ, so it suits only files laid out that way.
    if (const auto sample = _out.load_sample(path)) return sample;
    if (!_files.exists(path)) return std::nullopt;
    const std::optional<std::string> bytes = _files.read_text(path);
    // A file no longer than the header holds no sound data.
    if (!bytes || bytes->size() <= WAV_HEADER_BYTES) return std::nullopt;
    return _out.load_pcm16_mono(bytes->substr(WAV_HEADER_BYTES), RAW_SAMPLE_RATE_HZ);
}

void AudioManager::_play(const std::string& name, double db) {
    if (!enabled) {
        last_status = "sound off";
        last_error = "";
        return;
    }
    if (!_has_player(name)) {
        last_status = "missing player";
        last_error = name;
        return;
    }
    if (!_out.sample_on(name)) {
        // A reference into the map, so a sample loaded below is remembered for later plays.
        std::optional<SampleId>& remembered = _streams[name];
        if (!remembered) {
            // A sample missing at warm time may have arrived since.
            remembered = _load_stream(_path_of(name));
        }
        if (!remembered) {
            last_status = "no stream";
            last_error = _path_of(name);
            return;
        }
        _out.set_sample(name, remembered);
    }
    // Stopped first so that a quick repeat starts the sound from its beginning.
    if (_out.is_playing(name)) _out.stop(name);
    _out.play(name, db, 1.0);
    last_status = "playing";
    last_error = "";
}

// Makes no sound and only leaves a status for the diagnostics, as play_place() does.
void AudioManager::play_tap() {
    if (!enabled) return;
    last_status = "silent paw";
    last_error = "";
}

void AudioManager::play_place() {
    if (!enabled) return;
    last_status = "animal voice only";
    last_error = "";
}

void AudioManager::play_animal(const std::string& id) {
    if (!enabled) {
        last_status = "sound off";
        last_error = "";
        return;
    }
    const int64_t now = _clock.monotonic_ms();
    // A call that comes too soon is dropped whole, and last_status keeps its earlier value.
    if (now - _last_animal_ms < VOICE_INTERVAL_MS) return;
    _last_animal_ms = now;
    const std::string name = ANIMAL_PREFIX + id;
    if (_has_player(name)) {
        const auto alt = _alt.find(id);
        // The clock picks the voice: 1001 ms is odd and takes the second one, 1000 ms takes the
        // first.
        if (alt != _alt.end() && now % 2 != 0) {
            _out.set_sample(name, alt->second);
            _paths[name] = second_voice_path(id);
        } else {
            // Has to be set every time, since an earlier call may have left the second voice on
            // the channel.
            _out.set_sample(name, _streams[name]);
            _paths[name] = default_path(name);
        }
    }
    _play(name, VOICE_DB);
}

void AudioManager::play_invalid() {
    if (enabled) {
        // Silences the other channels so that the honk is heard alone.
        for (const std::string& name : _players) {
            if (name != "invalid" && _out.is_playing(name)) _out.stop(name);
        }
    }
    _play("invalid", HONK_DB);
}

void AudioManager::play_complete() {
    _play("complete", COMPLETE_DB);
}

// While _pressed_actions is above zero the button, undo and hint sounds are skipped, and so are
// the press pulses in haptic_for().
bool AudioManager::_press_answered() const {
    return _pressed_actions > 0;
}

void AudioManager::play_button() {
    if (_press_answered()) return;
    if (!enabled) return;
    const int64_t now = _clock.monotonic_ms();
    if (now - _last_button_ms < CLICK_INTERVAL_MS) return;
    _last_button_ms = now;
    _play("button", BUTTON_DB);
}

// Shares the button channel but not its click throttle, so quick undos each restart the sound.
void AudioManager::play_undo() {
    if (_press_answered()) return;
    _play("button", BUTTON_DB);
}

void AudioManager::play_hint() {
    if (_press_answered()) return;
    _play("button", BUTTON_DB);
}

void AudioManager::play_hint_apply() {
    if (_press_answered()) return;
    _play("button", HINT_APPLY_DB);
}

void AudioManager::haptic_for(const std::string& kind) {
    const bool press_pulse =
        kind == "button" || kind == "tap" || kind == "hint" || kind == "hint_apply";
    // Only the four press kinds are held back; another kind, such as "invalid", goes through. The
    // sound switch plays no part here.
    if (press_pulse && _press_answered()) return;
    _haptics.play(kind);
}

void AudioManager::set_enabled(bool v) {
    enabled = v;
    if (!v) {
        for (const std::string& name : _players) {
            if (_out.is_playing(name)) _out.stop(name);
        }
    } else {
        // Clears both throttles, so the first sound after switching on is not dropped because of
        // one played just before.
        _last_button_ms = NEVER_MS;
        _last_animal_ms = NEVER_MS;
    }
}

std::string AudioManager::diag_line(const std::string& kind) const {
    // Prefers the sample on the channel, which may be a second voice, over the remembered main
    // one. With neither, the length reads 0.00.
    std::optional<SampleId> sample = _out.sample_on(kind);
    if (!sample) {
        const auto it = _streams.find(kind);
        if (it != _streams.end()) sample = it->second;
    }
    const double seconds = sample ? _out.length_seconds(*sample) : 0.0;
    char length[32];
    std::snprintf(length, sizeof length, "%.2f", seconds);
    return kind + "\n" + _path_of(kind) + "\n" + last_status + "  " + length + "s\n" + last_error;
}

// Loads the default file anew and ignores what warm() stored, so true also covers a sample that
// came through the raw fallback.
bool AudioManager::uses_real_sample(const std::string& kind) {
    return _load_stream(default_path(kind)).has_value();
}

}  // namespace tw
