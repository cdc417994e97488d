// UITraitCollection.currentTraitCollection.userInterfaceStyle.
#include "qt/ios/ios_night_mode.hpp"

#if defined(Q_OS_IOS)

#import <UIKit/UIKit.h>

namespace tw {

bool ios_dark_appearance() {
    return UITraitCollection.currentTraitCollection.userInterfaceStyle == UIUserInterfaceStyleDark;
}

}  // namespace tw

#endif
