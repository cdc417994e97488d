// Safe area from UIKit and the handheld vibration through UIImpactFeedbackGenerator, falling
// back to the system vibration sound on an iPhone without Core Haptics; the share sheet.
#include "qt/ios/ios_platform_info.hpp"

#if defined(Q_OS_IOS)

#import <AudioToolbox/AudioToolbox.h>
#import <CoreHaptics/CoreHaptics.h>
#import <UIKit/UIKit.h>

#include <algorithm>

#import "qt/ios/ios_share.hpp"
#import "qt/ios/ios_window.hpp"

namespace tw {
namespace {

// The game's pulses run from 45 to 90 ms; these lengths separate light, medium and heavy taps.
constexpr int MEDIUM_FROM_MS = 55;
constexpr int HEAVY_FROM_MS = 80;

UIImpactFeedbackStyle style_for(int duration_ms) {
    if (duration_ms >= HEAVY_FROM_MS) return UIImpactFeedbackStyleHeavy;
    if (duration_ms >= MEDIUM_FROM_MS) return UIImpactFeedbackStyleMedium;
    return UIImpactFeedbackStyleLight;
}

}  // namespace

SafeAreaInsets IosPlatformInfo::safe_area() const {
    UIWindow* window = ios::key_window();
    if (window == nil) return QtPlatformInfo::safe_area();
    const UIEdgeInsets insets = window.safeAreaInsets;
    return {insets.left, insets.top, insets.right, insets.bottom};
}

bool IosPlatformInfo::vibrate_handheld(int duration_ms, double amplitude) {
    if (CHHapticEngine.capabilitiesForHardware.supportsHaptics) {
        UIImpactFeedbackGenerator* generator =
            [[UIImpactFeedbackGenerator alloc] initWithStyle:style_for(duration_ms)];
        [generator impactOccurredWithIntensity:std::clamp(amplitude, 0.0, 1.0)];
        return true;
    }
    if (UIDevice.currentDevice.userInterfaceIdiom == UIUserInterfaceIdiomPhone) {
        AudioServicesPlaySystemSound(kSystemSoundID_Vibrate);
        return true;
    }
    return false;
}

bool IosPlatformInfo::open_share_sheet(const std::string& text) {
    return ios::share_text(text);
}

}  // namespace tw

#endif  // Q_OS_IOS
