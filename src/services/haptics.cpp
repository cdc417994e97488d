// Haptics: pulse patterns, binding to the Android vibration services and the fallback chain.
#include "services/haptics.hpp"

#include <algorithm>
#include <utility>

namespace tw {

namespace {

// VibrationEffect constants.
constexpr int EFFECT_CLICK = 0;
constexpr int EFFECT_DOUBLE_CLICK = 1;
constexpr int EFFECT_TICK = 2;
constexpr int EFFECT_HEAVY_CLICK = 5;
// HapticFeedbackConstants.
constexpr int CLOCK_TICK = 4;
constexpr int CONTEXT_CLICK = 6;
constexpr int CONFIRM = 16;
constexpr int REJECT = 17;

// Motors ignore shorter requests on many devices.
constexpr int MIN_ONE_SHOT_MS = 50;
constexpr int MIN_GENERIC_MS = 40;

// Desktop platforms stop here in play, before a pulse is tried.
bool is_phone(PlatformKind kind) {
    return kind == PlatformKind::ANDROID || kind == PlatformKind::IOS;
}

}  // namespace

Haptics::Haptics(PlatformInfo& platform, AndroidBridge& bridge, Scheduler& scheduler,
                 const Clock& clock, std::function<bool()> enabled)
    : _platform(platform),
      _bridge(bridge),
      _scheduler(scheduler),
      _clock(clock),
      _enabled_setting(std::move(enabled)),
      _self(std::make_shared<Haptics*>(this)) {
    // Binding happens during construction, so last_status has already left "cold" when the
    // constructor returns.
    warm();
}

Haptics::~Haptics() = default;

// Kinds not listed get the plain click at the end instead of an error. "swipe" is absent because
// play turns it into "touch" first.
HapticPattern Haptics::pattern_for(const std::string& kind) {
    if (kind == "touch" || kind == "tap" || kind == "mark") {
        return {{55, EFFECT_TICK, CLOCK_TICK}, {}};
    }
    if (kind == "place") return {{80, EFFECT_HEAVY_CLICK, CONFIRM}, {}};
    if (kind == "invalid") {
        // The second pulse starts 160 ms after the request; with a first pulse of 90 ms that
        // leaves a gap of 70 ms.
        return {{90, EFFECT_DOUBLE_CLICK, REJECT},
                {{160, {90, EFFECT_HEAVY_CLICK, CONTEXT_CLICK}}}};
    }
    if (kind == "complete") {
        // With the listed lengths, the pulses cover 0 to 70, 120 to 175 and 260 to 340 ms.
        return {
            {70, EFFECT_HEAVY_CLICK, CONFIRM},
            {{120, {55, EFFECT_CLICK, CONTEXT_CLICK}}, {260, {80, EFFECT_HEAVY_CLICK, CONFIRM}}}};
    }
    if (kind == "hint" || kind == "hint_apply" || kind == "button") {
        return {{45, EFFECT_TICK, CONTEXT_CLICK}, {}};
    }
    return {{55, EFFECT_CLICK, CONTEXT_CLICK}, {}};
}

bool Haptics::_enabled() const {
    return !_enabled_setting || _enabled_setting();
}

// Binds what Android offers and leaves the outcome in last_status and last_error. It may run
// again: play calls it whenever neither a vibrator nor a view is bound.
void Haptics::warm() {
    last_status = "warming";
    last_error = "";
    if (_platform.kind() != PlatformKind::ANDROID) {
        last_status = "unavailable";
        last_error = "not_android";
        return;
    }
    // The checks run in order and each needs the one before it, so the name kept is the first step
    // that failed.
    const char* missing = nullptr;
    if (!_bridge.has_bridge()) {
        missing = "no_bridge";
    } else if (!_bridge.bind_runtime()) {
        missing = "no_runtime";
    } else if (!(_activity = _bridge.bind_activity())) {
        missing = "no_activity";
    }
    if (missing) {
        last_status = "unavailable";
        last_error = missing;
        return;
    }
    // A missing effect class is not an error. _pulse then skips the predefined and one-shot
    // effects and uses the other paths.
    _effect_class = _bridge.bind_effect_class();
    // Once bound, the vibrator and the view stay bound for the run.
    if (!_vibrator) {
        // The lookups are tried in this order and the first that binds ends the search.
        for (VibratorLookup lookup :
             {VibratorLookup::VIBRATOR_MANAGER, VibratorLookup::VIBRATOR_NAME,
              VibratorLookup::CONTEXT_CONSTANT}) {
            if ((_vibrator = _bridge.bind_vibrator(lookup))) break;
        }
    }
    if (!_view) _view = _bridge.bind_decor_view();
    // Either one is enough, since _pulse can work through the vibrator or the view alone.
    if (!_vibrator && !_view) {
        last_status = "unavailable";
        last_error = "no_vibrator_or_view";
    } else {
        last_status = "ready";
    }
}

void Haptics::play(const std::string& kind) {
    if (!_enabled()) {
        last_kind = "";
        last_ms = 0;
        last_path = "off";
        last_status = "suppressed";
        last_error = "haptics_setting_off";
        return;
    }
    std::string played = kind;
    if (kind == "swipe") {
        const int64_t now = _clock.monotonic_ms();
        // Only an accepted swipe moves the time mark, so steady swiping still pulses. After one at
        // 1000 ms, a swipe at 1100 is dropped and one at 1180 plays. The starting value lies far
        // enough back for a first swipe at time 0 to pass.
        if (now - _last_swipe_ms < SWIPE_INTERVAL_MS) {
            last_status = "rate_limited";
            return;
        }
        _last_swipe_ms = now;
        played = "touch";
    }
    const HapticPattern pattern = pattern_for(played);
    last_kind = played;
    last_ms = pattern.first.ms;
    last_pulses = 1;
    last_path = "";
    last_error = "";
    if (!is_phone(_platform.kind())) {
        last_path = "desktop";
        last_status = "unavailable";
        last_error = "not_mobile";
        return;
    }
    // Gives binding another chance when the earlier attempt found nothing, for example because
    // there was no activity yet.
    if (!_vibrator && !_view) warm();
    // If the first pulse fails, no follow-ups are scheduled.
    if (!_pulse(pattern.first)) {
        _fail_pulse();
        return;
    }
    for (const FollowUpPulse& follow : pattern.follow_ups) {
        std::weak_ptr<Haptics*> self = _self;
        // The pulse is copied into the callback because the pattern is local and gone by the time
        // the timer fires.
        _scheduler.after_ms(follow.delay_ms, TimerMode::GAME, [self, pulse = follow.pulse] {
            const auto live = self.lock();
            if (!live) return;
            Haptics& haptics = **live;
            if (!haptics._enabled()) return;
            ++haptics.last_pulses;
            haptics.last_ms = pulse.ms;
            if (!haptics._pulse(pulse)) haptics._fail_pulse();
        });
    }
}

void Haptics::_fail_pulse() {
    last_path = "";
    last_status = "failed";
    // A reason left by warm is kept, since it says more than the general one.
    if (last_error.empty()) last_error = "all_paths_failed";
}

// Tries the paths in turn and returns at the first that reports success, so one request is not
// felt twice.
bool Haptics::_pulse(const Pulse& pulse) {
    const auto succeed = [this](const char* path) {
        last_status = "ok";
        last_path = path;
        return true;
    };
    if (pulse.effect >= 0 && _vibrator && _effect_class && _bridge.has_create_predefined() &&
        _bridge.vibrate_predefined(pulse.effect)) {
        return succeed("predefined");
    }
    if (pulse.view >= 0) {
        // The decor view exists only once there is an activity.
        if (!_view && _activity) _view = _bridge.bind_decor_view();
        if (_view && _bridge.has_perform_haptic_feedback() &&
            _bridge.perform_haptic_feedback(pulse.view, AndroidBridge::FLAG_IGNORE_VIEW_SETTING)) {
            return succeed("view");
        }
    }
    if (_vibrator) {
        // Short pulses are raised to the minimum: the 45 ms hint pulse becomes 50 here but stays
        // 45 on the generic path, whose minimum is 40.
        const int ms = std::max(MIN_ONE_SHOT_MS, pulse.ms);
        const bool one_shot = _effect_class && _bridge.has_create_one_shot() &&
                              _bridge.vibrate_one_shot(ms, AndroidBridge::DEFAULT_AMPLITUDE);
        // The plain duration call runs when the one-shot effect is unavailable or reports failure.
        if (one_shot || _bridge.vibrate_duration(ms)) return succeed("oneshot");
    }
    // On iOS this is the only path reached, because warm binds nothing there.
    if (is_phone(_platform.kind()) &&
        _platform.vibrate_handheld(std::max(MIN_GENERIC_MS, pulse.ms), 1.0)) {
        return succeed("generic");
    }
    return false;
}

}  // namespace tw
