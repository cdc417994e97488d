// Haptics: turns feedback kinds ("place", "invalid", "complete", ...) into short vibration
// patterns. Android falls back from a predefined effect to the view's haptic feedback, a
// one-shot vibration and the generic handheld vibration; iOS uses only the generic one.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/android_bridge.hpp"
#include "platform/clock.hpp"
#include "platform/platform_info.hpp"
#include "platform/scheduler.hpp"

namespace tw {

// One pulse. A negative effect or view constant means that path is not tried.
struct Pulse {
    int ms = 55;
    int effect = 0;  // VibrationEffect.EFFECT_*
    int view = 6;    // HapticFeedbackConstants.*
};

struct FollowUpPulse {
    int delay_ms = 0;  // counted from the request, not from the previous pulse
    Pulse pulse;
};

struct HapticPattern {
    Pulse first;
    std::vector<FollowUpPulse> follow_ups;
};

class Haptics {
  public:
    static constexpr int SWIPE_INTERVAL_MS = 180;
    static constexpr int64_t NEVER_MS = -99999;

    // The ports must outlive the service. `enabled` is the player's "haptics" setting, asked
    // before every pulse; an empty function counts as on. Binds at once.
    Haptics(PlatformInfo& platform, AndroidBridge& bridge, Scheduler& scheduler, const Clock& clock,
            std::function<bool()> enabled);
    ~Haptics();
    Haptics(const Haptics&) = delete;
    Haptics& operator=(const Haptics&) = delete;

    static HapticPattern pattern_for(const std::string& kind);

    void warm();
    void play(const std::string& kind);

    // Diagnostics of the latest request, overwritten by its follow-up pulses.
    std::string last_kind;
    int last_ms = 0;
    int last_pulses = 0;
    std::string last_path;
    std::string last_status = "cold";
    std::string last_error;

  private:
    bool _enabled() const;
    bool _pulse(const Pulse& pulse);
    void _fail_pulse();

    PlatformInfo& _platform;
    AndroidBridge& _bridge;
    Scheduler& _scheduler;
    const Clock& _clock;
    std::function<bool()> _enabled_setting;

    bool _activity = false;
    bool _vibrator = false;
    bool _effect_class = false;
    bool _view = false;
    int64_t _last_swipe_ms = NEVER_MS;
    // Follow-up timers hold a weak reference, so a pulse never fires into a destroyed service.
    std::shared_ptr<Haptics*> _self;
};

}  // namespace tw
