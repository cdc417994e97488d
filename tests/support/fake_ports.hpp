// Fake ports for the tests: resources from a map, a log that records its lines, recording
// audio, Android, platform and advertising fakes, and the manual clock and scheduler that the
// command-line tools use too (ports_std/manual_clock.hpp), so tests and tools agree on time.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ads_plugin.hpp"
#include "platform/android_bridge.hpp"
#include "platform/audio_out.hpp"
#include "platform/clock.hpp"
#include "platform/log.hpp"
#include "platform/platform_info.hpp"
#include "platform/random.hpp"
#include "platform/resource_files.hpp"
#include "platform/scheduler.hpp"
#include "platform/user_files.hpp"
#include "ports_std/manual_clock.hpp"

namespace tw::test {

class MapResourceFiles : public ResourceFiles {
  public:
    std::map<std::string, std::string> files;
    mutable std::vector<std::string> reads;  // every path read, in order

    bool exists(const std::string& path) const override { return files.count(path) > 0; }
    std::optional<std::string> read_text(const std::string& path) const override {
        // Recorded before the lookup, so a missing path leaves an entry too, while exists() leaves
        // none. The vector is mutable because this method is const.
        reads.push_back(path);
        auto it = files.find(path);
        if (it == files.end()) return std::nullopt;
        return it->second;
    }
};

class RecordingLog : public Log {
  public:
    std::vector<std::string> lines;
    void error(const std::string& line) override { lines.push_back(line); }
};

// Draws a scripted sequence, then repeats its last value.
class ScriptedRandom : public Random {
  public:
    std::vector<uint32_t> draws;
    // Number of draws taken, which keeps counting past the end of the script. Draws from an empty
    // script do not count.
    size_t next = 0;
    uint32_t next_u32() override {
        if (draws.empty()) return 0;
        // Clamps to the last entry: with draws {7, 9} the results are 7, 9, 9 and so on. The empty
        // check above must come first, because size() - 1 would wrap around on an empty vector.
        const uint32_t v = draws[std::min(next, draws.size() - 1)];
        ++next;
        return v;
    }
};

// Audio output that decodes only the paths listed in `decodable` and records every call.
class RecordingAudioOut : public AudioOut {
  public:
    struct Sample {
        std::string source;  // the path decoded, or "raw:<byte count>" for raw PCM
        double seconds = 0.0;
    };
    // Holds the settings of the latest play. Stopping or finishing only clears `playing`, so
    // volume, pitch and the play count can still be checked afterwards.
    struct Channel {
        std::optional<SampleId> sample;
        bool playing = false;
        double volume_db = 0.0;
        double pitch = 0.0;
        int plays = 0;
    };

    std::map<std::string, double> decodable;  // path -> length in seconds
    std::map<SampleId, Sample> samples;
    std::map<std::string, Channel> channels;
    std::vector<std::string> raw_pcm;  // bytes handed to load_pcm16_mono, in order
    // Creating, playing and stopping add a line here; loading a sample or putting one on a channel
    // does not.
    std::vector<std::string> events;   // "play button -16.0 1.0", "stop animal_pip", ...

    void create_channel(const std::string& channel) override {
        // Creating a channel again keeps its sample, playing state and play count, and adds no
        // second event.
        if (channels.count(channel)) return;
        channels[channel] = Channel{};
        events.push_back("create " + channel);
    }
    bool has_channel(const std::string& channel) const override {
        return channels.count(channel) > 0;
    }
    std::optional<SampleId> load_sample(const std::string& path) override {
        auto it = decodable.find(path);
        if (it == decodable.end()) return std::nullopt;
        // Each load gets a fresh id, even for a path loaded before, so two loads of one path can
        // be told apart.
        return _add({path, it->second});
    }
    std::optional<SampleId> load_pcm16_mono(const std::string& pcm, int sample_rate_hz) override {
        raw_pcm.push_back(pcm);
        // Two bytes make one 16-bit mono sample, and the integer division drops an odd last byte.
        // For example, 44100 bytes at 22050 Hz are 22050 samples, which gives 1.0 second.
        const double seconds = static_cast<double>(pcm.size() / 2) / sample_rate_hz;
        return _add({"raw:" + std::to_string(pcm.size()), seconds});
    }
    double length_seconds(SampleId sample) const override {
        auto it = samples.find(sample);
        // An unknown id has length 0.0 rather than being an error.
        return it == samples.end() ? 0.0 : it->second.seconds;
    }
    void set_sample(const std::string& channel, std::optional<SampleId> sample) override {
        auto it = channels.find(channel);
        // An unknown channel is ignored and not created. On a known one only the sample changes:
        // `playing` stays as it was, and the id is not checked against `samples`.
        if (it != channels.end()) it->second.sample = sample;
    }
    std::optional<SampleId> sample_on(const std::string& channel) const override {
        auto it = channels.find(channel);
        return it == channels.end() ? std::nullopt : it->second.sample;
    }
    void play(const std::string& channel, double volume_db, double pitch) override {
        char line[160];
        // Event text is rounded to one decimal, so a volume of -16.04 reads as -16.0; the channel
        // keeps the exact value. snprintf cuts a line that would not fit the buffer.
        std::snprintf(line, sizeof line, "play %s %.1f %.1f", channel.c_str(), volume_db, pitch);
        events.push_back(line);
        auto it = channels.find(channel);
        // The event is already recorded here, so playing on an unknown channel shows up in
        // `events` but changes no state. A known channel counts as playing even when no sample is
        // set on it.
        if (it == channels.end()) return;
        it->second.playing = true;
        it->second.volume_db = volume_db;
        it->second.pitch = pitch;
        ++it->second.plays;
    }
    void stop(const std::string& channel) override {
        // As with play, the event comes before the lookup, so stopping an unknown or silent
        // channel is recorded too.
        events.push_back("stop " + channel);
        auto it = channels.find(channel);
        if (it != channels.end()) it->second.playing = false;
    }
    bool is_playing(const std::string& channel) const override {
        auto it = channels.find(channel);
        return it != channels.end() && it->second.playing;
    }

    // The sample reached its end by itself.
    void finish(const std::string& channel) { channels.at(channel).playing = false; }
    // Source of the sample on a channel, "" when it has none.
    std::string source_on(const std::string& channel) const {
        const auto sample = sample_on(channel);
        if (!sample) return "";
        // A channel can carry an id that was never loaded, since set_sample accepts any; that also
        // reads as "".
        auto it = samples.find(*sample);
        return it == samples.end() ? "" : it->second.source;
    }
    // Only the play and stop events, which is what a listener hears.
    std::vector<std::string> heard() const {
        std::vector<std::string> out;
        for (const auto& e : events) {
            if (e.starts_with("play ") || e.starts_with("stop ")) out.push_back(e);
        }
        return out;
    }

  private:
    SampleId _add(Sample sample) {
        const SampleId id = _next_id++;
        samples[id] = std::move(sample);
        return id;
    }
    // Ids start at 1 and rise by one per load, so 0 is never handed out and no id is reused.
    SampleId _next_id = 1;
};

// An Android runtime whose objects and methods are switched on or off by the test. Binding
// calls go to `binds`, vibration and feedback calls to `calls`.
class FakeAndroidBridge : public AndroidBridge {
  public:
    // The switches take effect at different times. Those for the activity, effect class, vibrator
    // lookups and decor view are read when the matching bind runs, and the result is kept;
    // changing one later has no effect until the next bind. The `offers_` and `accept_` switches
    // are read on every call, as is `bridge`.
    bool bridge = true;
    bool runtime = true;
    bool activity = true;
    bool effect_class = true;
    bool vibrator_manager = true;
    bool vibrator_service = true;
    bool vibrator_context = true;
    bool decor_view = true;
    bool offers_create_predefined = true;
    bool offers_create_one_shot = true;
    bool offers_haptic_feedback = true;
    // Whether a call that reaches the device is accepted.
    bool accept_predefined = true;
    bool accept_one_shot = true;
    bool accept_duration = true;
    bool accept_view = true;

    std::vector<std::string> binds;
    std::vector<std::string> calls;
    std::vector<std::string> shared;

    bool has_bridge() const override { return bridge; }
    // The result is returned but not kept, so no other method here depends on the runtime having
    // been bound.
    bool bind_runtime() override { return _bind("runtime", runtime); }
    bool bind_activity() override {
        // Keeps only the latest result, so a failed second bind undoes an earlier success for
        // decor view binding and text sharing.
        _activity_bound = _bind("activity", activity);
        return _activity_bound;
    }
    bool bind_effect_class() override {
        _effect_class_bound = _bind("effect_class", effect_class);
        return _effect_class_bound;
    }
    bool bind_vibrator(VibratorLookup lookup) override {
        // The three lookups share one result, and the last one tried decides. If the manager
        // lookup succeeds and a later lookup by name fails, the vibrator counts as unbound.
        switch (lookup) {
            case VibratorLookup::VIBRATOR_MANAGER:
                _vibrator_bound = _bind("vibrator_manager", vibrator_manager);
                break;
            case VibratorLookup::VIBRATOR_NAME:
                _vibrator_bound = _bind("vibrator", vibrator_service);
                break;
            case VibratorLookup::CONTEXT_CONSTANT:
                _vibrator_bound = _bind("vibrator_context", vibrator_context);
                break;
        }
        return _vibrator_bound;
    }
    bool bind_decor_view() override {
        // Needs a successful bind_activity first. The attempt is recorded even without one,
        // because the condition is only an argument to _bind.
        _view_bound = _bind("decor_view", _activity_bound && decor_view);
        return _view_bound;
    }
    bool has_create_predefined() const override {
        // False until bind_effect_class has succeeded, whatever the offer switch says;
        // create_one_shot follows the same rule.
        return _effect_class_bound && offers_create_predefined;
    }
    bool has_create_one_shot() const override {
        return _effect_class_bound && offers_create_one_shot;
    }
    bool has_perform_haptic_feedback() const override {
        return _view_bound && offers_haptic_feedback;
    }
    bool vibrate_predefined(int effect_id) override {
        calls.push_back("predefined " + std::to_string(effect_id));
        // The call is recorded above even when refused, so `calls` lists attempts, not successes.
        // The three vibrate methods check only the vibrator binding; a missing effect class shows
        // solely through the has_create queries.
        return _vibrator_bound && accept_predefined;
    }
    bool vibrate_one_shot(int duration_ms, int amplitude) override {
        calls.push_back("oneshot " + std::to_string(duration_ms) + " " + std::to_string(amplitude));
        return _vibrator_bound && accept_one_shot;
    }
    bool vibrate_duration(int duration_ms) override {
        calls.push_back("vibrate " + std::to_string(duration_ms));
        return _vibrator_bound && accept_duration;
    }
    bool perform_haptic_feedback(int constant, int flags) override {
        calls.push_back("view " + std::to_string(constant) + " " + std::to_string(flags));
        // Depends on the decor view and not on the vibrator, so view feedback can work while every
        // vibrator lookup has failed.
        return _view_bound && accept_view;
    }
    bool share_text(const std::string& text) override {
        shared.push_back(text);
        // Succeeds only with a bound activity, but the text is kept in `shared` either way.
        return _activity_bound;
    }

  private:
    // Notes the attempt whether or not it succeeds, so `binds` shows the exact order in which
    // fallbacks were tried.
    bool _bind(const std::string& what, bool available) {
        binds.push_back(what);
        return available;
    }
    bool _activity_bound = false;
    bool _effect_class_bound = false;
    bool _vibrator_bound = false;
    bool _view_bound = false;
};

class FixedPlatformInfo : public PlatformInfo {
  public:
    PlatformKind platform = PlatformKind::OTHER;
    bool debug_build = true;
    SafeAreaInsets insets;
    WindowSize window{390.0, 844.0};
    bool accept_handheld = true;
    std::vector<std::string> clipboard;  // every text set, in order
    bool clipboard_kept = true;          // whether the clipboard outlives the game
    std::vector<std::string> handheld;   // "handheld 45 1.00" per generic vibration
    bool share_sheet = false;            // whether the system share sheet opens
    std::vector<std::string> shared;     // every text offered to it, in order

    PlatformKind kind() const override { return platform; }
    bool is_debug_build() const override { return debug_build; }
    SafeAreaInsets safe_area() const override { return insets; }
    WindowSize window_size() const override { return window; }
    // Recorded regardless of `clipboard_kept`, which only answers clipboard_outlives_app().
    void set_clipboard_text(const std::string& text) override { clipboard.push_back(text); }
    bool clipboard_outlives_app() const override { return clipboard_kept; }
    bool open_share_sheet(const std::string& text) override {
        shared.push_back(text);
        return share_sheet;
    }
    bool vibrate_handheld(int duration_ms, double amplitude) override {
        char line[64];
        // The amplitude is rounded to two decimals, so 0.456 is recorded as 0.46.
        std::snprintf(line, sizeof line, "handheld %d %.2f", duration_ms, amplitude);
        handheld.push_back(line);
        return accept_handheld;
    }
};

// Passes everything on to another scheduler and remembers the mode of every timer asked for.
class ModeRecordingScheduler : public Scheduler {
  public:
    // Keeps a reference, so the inner scheduler must outlive this one.
    explicit ModeRecordingScheduler(Scheduler& inner) : _inner(inner) {}
    // One entry per after_ms call, in order. Cancelling removes none, and the frame callbacks add
    // none because they carry no mode.
    std::vector<TimerMode> modes;
    TimerId after_ms(int64_t delay_ms, TimerMode mode, Callback callback) override {
        modes.push_back(mode);
        // The id is the inner scheduler's own, which is why cancel can hand it straight through.
        return _inner.after_ms(delay_ms, mode, std::move(callback));
    }
    void cancel(TimerId id) override { _inner.cancel(id); }
    void next_frame(Callback callback) override { _inner.next_frame(std::move(callback)); }
    void end_of_frame(Callback callback) override { _inner.end_of_frame(std::move(callback)); }

  private:
    Scheduler& _inner;
};

// The per-user data directory in memory. Writes and renames can be made to fail (as in a
// full or read-only directory), and files can be made unreadable while they still exist.
class MemoryUserFiles : public UserFiles {
  public:
    std::map<std::string, std::string> files;
    std::vector<std::string> unreadable;  // names that exist but cannot be read
    bool fail_writes = false;             // write_text and rename fail, changing nothing
    // Renames are not listed here, so a save that writes a temporary name and then renames it
    // shows up under the temporary name.
    std::vector<std::string> writes;      // every name written successfully, in order
    // Counts refused write_text calls only; a refused rename just returns false.
    int failed_writes = 0;
    // Asked before every write and rename; true makes that one fail, changing nothing. For a
    // fault that comes and goes (a disk full for one write) where `fail_writes` is too blunt.
    std::function<bool(const std::string& name)> fault;

    // Ignores the unreadable marks, so a file can exist here and still give nothing from
    // read_text.
    bool exists(const std::string& name) const override { return files.count(name) > 0; }
    std::optional<std::string> read_text(const std::string& name) const override {
        auto it = files.find(name);
        if (it == files.end() ||
            std::find(unreadable.begin(), unreadable.end(), name) != unreadable.end()) {
            return std::nullopt;
        }
        return it->second;
    }
    bool write_text(const std::string& name, const std::string& text) override {
        // `fault` is not asked while `fail_writes` is on, which matters for a fault that counts
        // its calls.
        if (fail_writes || (fault && fault(name))) {
            ++failed_writes;
            return false;
        }
        files[name] = text;
        writes.push_back(name);
        return true;
    }
    bool rename(const std::string& from, const std::string& to) override {
        auto it = files.find(from);
        // `fault` receives the source name, never the target, and is not asked when the source is
        // missing.
        if (fail_writes || it == files.end() || (fault && fault(from))) return false;
        // The text is moved out before the erase, which invalidates `it`. Storing it only after
        // the erase also keeps the content when both names are equal. A file already at the target
        // is replaced.
        std::string text = std::move(it->second);
        files.erase(it);
        files[to] = std::move(text);
        // The unreadable mark follows the file's content.
        auto mark = std::find(unreadable.begin(), unreadable.end(), from);
        if (mark != unreadable.end()) *mark = to;
        return true;
    }
    int write_count(const std::string& name) const {
        return static_cast<int>(std::count(writes.begin(), writes.end(), name));
    }
};

// An advertising plugin that holds every request until the test answers it, and records
// each call in `calls` ("load_interstitial <unit>", "interstitial show", ...). Parts can be
// switched off; loaded ads stay alive in `interstitials` and `rewardeds`, as the port asks.
class ScriptedAdsPlugin : public AdsPlugin {
  public:
    class Banner : public BannerView {
      public:
        explicit Banner(std::vector<std::string>& calls) : _calls(calls) {}
        void load_ad() override { _calls.push_back("banner load"); }
        void show() override { _calls.push_back("banner show"); }
        void hide() override { _calls.push_back("banner hide"); }

      private:
        // Refers to the plugin's own `calls`, so all ads and banners write into one ordered record
        // and must not be used after the plugin is gone.
        std::vector<std::string>& _calls;
    };

    class Interstitial : public InterstitialAd {
      public:
        explicit Interstitial(std::vector<std::string>& calls) : _calls(calls) {}
        void set_callbacks(FullScreenCallbacks callbacks) override {
            _calls.push_back("interstitial callbacks");
            _callbacks = std::move(callbacks);
        }
        // Only records the request. The test plays the user's or system's part by calling
        // dismiss() or fail_to_show() afterwards.
        void show() override { _calls.push_back("interstitial show"); }
        void dismiss() { _fire(_callbacks.on_dismissed); }
        void fail_to_show() { _fire(_callbacks.on_failed_to_show); }

      private:
        static void _fire(const std::function<void()>& callback) {
            // Runs a copy because the callback may call set_callbacks or release the ad, which
            // would destroy the function while it is running. The stored callback is not cleared,
            // so a second dismiss() fires it again.
            const auto copy = callback;
            if (copy) copy();
        }
        std::vector<std::string>& _calls;
        FullScreenCallbacks _callbacks;
    };

    class Rewarded : public RewardedAd {
      public:
        explicit Rewarded(std::vector<std::string>& calls) : _calls(calls) {}
        void set_callbacks(FullScreenCallbacks callbacks) override {
            _calls.push_back("rewarded callbacks");
            _callbacks = std::move(callbacks);
        }
        void show(std::function<void()> on_earned_reward) override {
            _calls.push_back("rewarded show");
            // The reward callback arrives with show, so earn() does nothing before that. Earning
            // does not dismiss the ad; the test calls both, in the order it wants to check.
            _on_earned = std::move(on_earned_reward);
        }
        void earn() { _fire(_on_earned); }
        void dismiss() { _fire(_callbacks.on_dismissed); }
        void fail_to_show() { _fire(_callbacks.on_failed_to_show); }

      private:
        static void _fire(const std::function<void()>& callback) {
            const auto copy = callback;
            if (copy) copy();
        }
        std::vector<std::string>& _calls;
        FullScreenCallbacks _callbacks;
        std::function<void()> _on_earned;
    };

    template <typename Ad>
    struct Load {
        std::string unit;
        std::function<void(std::shared_ptr<Ad>)> on_loaded;
        Callback on_failed;
    };
    struct Pending {
        Callback on_ok;
        Callback on_failed;
    };

    // The part switches only answer the has_ queries. The other methods still work and record when
    // a part is off, so a call that ignored the query is visible in `calls`.
    bool consent_part = true;
    bool core_part = true;
    bool banner_part = true;
    bool interstitial_part = true;
    bool rewarded_part = true;
    ConsentStatus status = ConsentStatus::REQUIRED;
    bool privacy_required = false;
    // Answers every ad load with a failure from inside the load call.
    bool fail_loads_at_once = false;

    std::vector<std::string> calls;
    // The audience set last, and how many calls had been made before it was set.
    std::optional<AdAudience> audience;
    // Zero means the audience was set before any recorded call; if only "start" came first, it is
    // 1. Setting the audience adds no line to `calls` itself.
    size_t calls_before_audience = 0;
    int audience_sets = 0;
    // Each consent step has a single slot, so a repeated request replaces an unanswered one and
    // drops its callbacks. Ad loads queue up instead.
    std::optional<Pending> consent_update;
    std::optional<Pending> form_load;
    std::optional<Pending> form_show;
    Callback start_done;
    std::vector<Load<InterstitialAd>> interstitial_loads;  // unanswered, oldest first
    std::vector<Load<RewardedAd>> rewarded_loads;
    // Held as the concrete type so that a test can reach dismiss() and fail_to_show(), which the
    // port interface does not offer.
    std::vector<std::shared_ptr<Interstitial>> interstitials;
    std::vector<std::shared_ptr<Rewarded>> rewardeds;
    int banners_created = 0;

    bool has_consent() const override { return consent_part; }
    bool has_core() const override { return core_part; }
    bool has_banner() const override { return banner_part; }
    bool has_interstitial() const override { return interstitial_part; }
    bool has_rewarded() const override { return rewarded_part; }

    void set_audience(const AdAudience& a) override {
        audience = a;
        calls_before_audience = calls.size();
        ++audience_sets;
    }
    void update_consent_info(bool emulator_as_test_device, Callback on_updated,
                             Callback on_failed) override {
        calls.push_back(std::string("update_consent test_device=") +
                        (emulator_as_test_device ? "yes" : "no"));
        consent_update = Pending{std::move(on_updated), std::move(on_failed)};
    }
    ConsentStatus consent_status() const override { return status; }
    void load_consent_form(Callback on_loaded, Callback on_failed) override {
        calls.push_back("load_consent_form");
        form_load = Pending{std::move(on_loaded), std::move(on_failed)};
    }
    void show_consent_form(Callback on_dismissed, Callback on_failed) override {
        calls.push_back("show_consent_form");
        form_show = Pending{std::move(on_dismissed), std::move(on_failed)};
    }
    bool privacy_options_required() const override { return privacy_required; }
    void show_privacy_options_form() override { calls.push_back("show_privacy_options_form"); }

    void register_emulator_test_device() override {
        calls.push_back("register_emulator_test_device");
    }
    void disable_game_pause_while_ad_shows() override {
        calls.push_back("disable_game_pause_while_ad_shows");
    }
    void start(Callback on_complete) override {
        calls.push_back("start");
        start_done = std::move(on_complete);
    }

    std::unique_ptr<BannerView> create_banner(const std::string& unit_id,
                                              const BannerPlacement& p) override {
        char line[200];
        std::snprintf(line, sizeof line, "create_banner %s %dx%d at %d,%d", unit_id.c_str(),
                      p.width, p.height, p.x, p.y);
        calls.push_back(line);
        ++banners_created;
        // The caller owns the banner. The plugin keeps only the count, so a banner's later life is
        // seen through its lines in `calls`.
        return std::make_unique<Banner>(calls);
    }

    void load_interstitial(const std::string& unit_id,
                           std::function<void(std::shared_ptr<InterstitialAd>)> on_loaded,
                           Callback on_failed) override {
        calls.push_back("load_interstitial " + unit_id);
        if (fail_loads_at_once) {
            // Runs before the load call returns, to exercise callers that are re-entered from
            // their own request. Nothing is queued, and on_failed must be callable because it is
            // not checked here.
            on_failed();
            return;
        }
        interstitial_loads.push_back({unit_id, std::move(on_loaded), std::move(on_failed)});
    }
    void load_rewarded(const std::string& unit_id,
                       std::function<void(std::shared_ptr<RewardedAd>)> on_loaded,
                       Callback on_failed) override {
        calls.push_back("load_rewarded " + unit_id);
        if (fail_loads_at_once) {
            on_failed();
            return;
        }
        rewarded_loads.push_back({unit_id, std::move(on_loaded), std::move(on_failed)});
    }

    // --- answers -------------------------------------------------------------------------
    static void answer(std::optional<Pending>& pending, bool ok) {
        if (!pending) return;
        // The slot is emptied before the callback runs, so a callback that repeats the request
        // leaves the new one pending. Clearing it afterwards would wipe out that new request.
        const Pending taken = *std::exchange(pending, std::nullopt);
        const Callback& callback = ok ? taken.on_ok : taken.on_failed;
        if (callback) callback();
    }
    void answer_consent_update(bool ok) { answer(consent_update, ok); }
    void answer_form_load(bool ok) { answer(form_load, ok); }
    // The user closes the form, leaving the consent status at `after`.
    void dismiss_form(ConsentStatus after) {
        // Set before the callback, so code that reads consent_status() while handling the
        // dismissal sees the new value. The status changes even when no form is waiting.
        status = after;
        answer(form_show, true);
    }
    void fail_form_show() { answer(form_show, false); }
    void complete_start() {
        // Taken out first for the same reason as in answer(), and a second call finds nothing to
        // run.
        const Callback taken = std::exchange(start_done, {});
        if (taken) taken();
    }
    // Answers the oldest unanswered load with an ad, which is returned.
    Interstitial& load_interstitial_ok() {
        auto load = _take(interstitial_loads);
        // Stored before the callback so the plugin already keeps the ad alive. The ad is created
        // even when no load was waiting; then no callback runs.
        interstitials.push_back(std::make_shared<Interstitial>(calls));
        if (load.on_loaded) load.on_loaded(interstitials.back());
        // The reference points at the heap object, so it stays valid when later loads make the
        // vector grow.
        return *interstitials.back();
    }
    void fail_interstitial_load() {
        // Removed from the queue before the callback, so a retry from on_failed joins the back and
        // waits for its own answer.
        auto load = _take(interstitial_loads);
        if (load.on_failed) load.on_failed();
    }
    Rewarded& load_rewarded_ok() {
        auto load = _take(rewarded_loads);
        rewardeds.push_back(std::make_shared<Rewarded>(calls));
        if (load.on_loaded) load.on_loaded(rewardeds.back());
        return *rewardeds.back();
    }
    void fail_rewarded_load() {
        auto load = _take(rewarded_loads);
        if (load.on_failed) load.on_failed();
    }

  private:
    template <typename L>
    static L _take(std::vector<L>& loads) {
        // With nothing waiting, an empty load is returned; its callbacks are unset, which is why
        // the callers test them before calling.
        if (loads.empty()) return L{};
        L first = std::move(loads.front());
        loads.erase(loads.begin());
        return first;
    }
};

}  // namespace tw::test
