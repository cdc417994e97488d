// The ports an iOS build swaps in for the desktop ones: no Android bridge, the platform facts
// with UIKit's safe area and haptics, and the Google Mobile Ads binding when the SDK is built
// in. iOS only.
#pragma once

#include <QtGlobal>

#if defined(Q_OS_IOS)

#include <memory>

#include "ports_std/headless_ports.hpp"
#include "qt/ios/ios_ads_plugin.hpp"
#include "qt/ios/ios_platform_info.hpp"

namespace tw {

// Needs the running QGuiApplication.
struct PhonePorts {
    NoAndroidBridge android;
    IosPlatformInfo platform;
    std::unique_ptr<AdsPlugin> ads = make_ios_ads_plugin();

    AdsPlugin* ads_plugin() { return ads.get(); }
};

}  // namespace tw

#endif  // Q_OS_IOS
