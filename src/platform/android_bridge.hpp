// Port: the Android runtime calls the game makes through the toolkit's bridge: the
// vibrator, VibrationEffect, the decor view's haptic feedback and the share sheet.
// The bridge keeps the bound Java objects; each call reports whether it was accepted.
// On other platforms every call returns false.
#pragma once

#include <string>

namespace tw {

// The ways of finding the vibrator, tried in this order.
enum class VibratorLookup {
    VIBRATOR_MANAGER,  // getSystemService("vibrator_manager").getDefaultVibrator()
    VIBRATOR_NAME,     // getSystemService("vibrator")
    CONTEXT_CONSTANT,  // getSystemService(Context.VIBRATOR_SERVICE)
};

class AndroidBridge {
  public:
    // VibrationEffect.DEFAULT_AMPLITUDE.
    static constexpr int DEFAULT_AMPLITUDE = -1;
    // HapticFeedbackConstants.FLAG_IGNORE_VIEW_SETTING.
    static constexpr int FLAG_IGNORE_VIEW_SETTING = 1;

    virtual ~AndroidBridge() = default;

    // Binding, in the order the game asks. Each returns whether the object is now bound.
    virtual bool has_bridge() const = 0;
    virtual bool bind_runtime() = 0;
    virtual bool bind_activity() = 0;
    virtual bool bind_effect_class() = 0;  // android.os.VibrationEffect
    virtual bool bind_vibrator(VibratorLookup lookup) = 0;
    virtual bool bind_decor_view() = 0;  // Activity.getWindow().getDecorView()

    // Whether the bound objects offer a method (false when the object is not bound).
    virtual bool has_create_predefined() const = 0;
    virtual bool has_create_one_shot() const = 0;
    virtual bool has_perform_haptic_feedback() const = 0;

    // VibrationEffect.createPredefined(effect_id), then Vibrator.vibrate(effect).
    virtual bool vibrate_predefined(int effect_id) = 0;
    // VibrationEffect.createOneShot(ms, amplitude), then Vibrator.vibrate(effect).
    virtual bool vibrate_one_shot(int duration_ms, int amplitude) = 0;
    // The older Vibrator.vibrate(ms).
    virtual bool vibrate_duration(int duration_ms) = 0;
    // View.performHapticFeedback(constant, flags) on the decor view.
    virtual bool perform_haptic_feedback(int constant, int flags) = 0;

    // Opens the share sheet with plain text (ACTION_SEND, text/plain).
    virtual bool share_text(const std::string& text) = 0;
};

}  // namespace tw
