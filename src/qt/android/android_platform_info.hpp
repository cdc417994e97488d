// The device facts Android adds to Qt's: the safe area from the window insets (system bars and
// display cutout) and the generic handheld vibration on the bound vibrator. Android only.
#pragma once

#include <QtGlobal>

#if defined(Q_OS_ANDROID)

#include "qt/android/android_jni_bridge.hpp"
#include "qt/qt_platform_info.hpp"

namespace tw {

class AndroidPlatformInfo : public QtPlatformInfo {
  public:
    // The bridge must outlive this object; its activity, view and vibrator are bound by the
    // haptics service at start and are used here as they are.
    explicit AndroidPlatformInfo(AndroidJniBridge& bridge) : _bridge(bridge) {}

    // The part of the game window that the status and navigation bars or a cutout cover, in
    // logical pixels; Qt's own answer where the insets cannot be read.
    SafeAreaInsets safe_area() const override;
    bool vibrate_handheld(int duration_ms, double amplitude) override;

  private:
    AndroidJniBridge& _bridge;
};

}  // namespace tw

#endif  // Q_OS_ANDROID
