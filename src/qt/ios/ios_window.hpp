// The app's key UIWindow and its root view controller, for the iOS ports. Objective-C++ only.
#pragma once

#import <UIKit/UIKit.h>

namespace tw::ios {

// The key window of the foreground scene, else the first window of any scene; nil before the
// first window is shown.
UIWindow* key_window();
// The view controller that presents the consent form and full-screen ads.
UIViewController* root_view_controller();

}  // namespace tw::ios
