// The device facts iOS adds to Qt's: the key window's safe area and the generic handheld
// vibration (a Taptic Engine tap). iOS only; the .mm sources are built only for iOS.
#pragma once

#include <QtGlobal>

#if defined(Q_OS_IOS)

#include "qt/qt_platform_info.hpp"

namespace tw {

class IosPlatformInfo : public QtPlatformInfo {
  public:
    // UIWindow.safeAreaInsets; its points are Qt's logical pixels on iOS.
    SafeAreaInsets safe_area() const override;
    // iOS plays taps rather than timed buzzes, so the length picks the weight of the tap;
    // false on a device without haptics (iPads).
    bool vibrate_handheld(int duration_ms, double amplitude) override;
    // UIActivityViewController over the game's view controller.
    bool open_share_sheet(const std::string& text) override;
};

}  // namespace tw

#endif  // Q_OS_IOS
