// The Android runtime calls of the game on Qt's JNI bridge (QJniObject): the vibrator, the
// VibrationEffect factory, the decor view's haptic feedback and the share sheet. Android only;
// other platforms compile this file to nothing and use NoAndroidBridge.
#pragma once

#include <QtGlobal>

#if defined(Q_OS_ANDROID)

#include <jni.h>
#include <QJniObject>

#include "platform/android_bridge.hpp"

namespace tw {

// Every call is made from Qt's main thread, as the game makes all its calls; Java exceptions
// are cleared and reported as a refused call.
class AndroidJniBridge : public AndroidBridge {
  public:
    bool has_bridge() const override;
    bool bind_runtime() override;
    bool bind_activity() override;
    bool bind_effect_class() override;
    bool bind_vibrator(VibratorLookup lookup) override;
    bool bind_decor_view() override;

    bool has_create_predefined() const override { return _create_predefined != nullptr; }
    bool has_create_one_shot() const override { return _create_one_shot != nullptr; }
    bool has_perform_haptic_feedback() const override { return _perform_feedback != nullptr; }

    bool vibrate_predefined(int effect_id) override;
    bool vibrate_one_shot(int duration_ms, int amplitude) override;
    bool vibrate_duration(int duration_ms) override;
    bool perform_haptic_feedback(int constant, int flags) override;

    bool share_text(const std::string& text) override;

    // For the platform port: the bound activity and decor view (invalid until bound).
    const QJniObject& activity() const { return _activity; }
    const QJniObject& decor_view() const { return _view; }
    bool vibrator_bound() const { return _vibrator.isValid(); }

  private:
    bool _vibrate_with(const QJniObject& effect);

    QJniObject _activity;
    QJniObject _vibrator;
    QJniObject _view;
    jclass _effect_class = nullptr;  // a global reference held by Qt's class cache
    jmethodID _create_predefined = nullptr;
    jmethodID _create_one_shot = nullptr;
    jmethodID _perform_feedback = nullptr;
};

}  // namespace tw

#endif  // Q_OS_ANDROID
