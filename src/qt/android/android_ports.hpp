// The ports an Android build swaps in for the desktop ones: the JNI bridge, the platform facts
// with the window insets, and the Google Mobile Ads binding. Android only.
#pragma once

#include <QtGlobal>

#if defined(Q_OS_ANDROID)

#include "qt/android/android_ads_plugin.hpp"
#include "qt/android/android_jni_bridge.hpp"
#include "qt/android/android_platform_info.hpp"

namespace tw {

// Needs the running QGuiApplication.
struct PhonePorts {
    AndroidJniBridge android;
    AndroidPlatformInfo platform{android};
    AndroidAdsPlugin ads;

    AdsPlugin* ads_plugin() { return &ads; }
};

}  // namespace tw

#endif  // Q_OS_ANDROID
