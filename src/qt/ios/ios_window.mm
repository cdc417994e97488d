// Finding the key window through the connected scenes (UIApplication.keyWindow is deprecated).
#include <QtGlobal>

#if defined(Q_OS_IOS)

#import "qt/ios/ios_window.hpp"

namespace tw::ios {

UIWindow* key_window() {
    UIWindow* fallback = nil;
    for (UIScene* scene in UIApplication.sharedApplication.connectedScenes) {
        if (![scene isKindOfClass:[UIWindowScene class]]) continue;
        UIWindowScene* window_scene = (UIWindowScene*)scene;
        if (window_scene.activationState == UISceneActivationStateForegroundActive &&
            window_scene.keyWindow != nil) {
            return window_scene.keyWindow;
        }
        if (fallback == nil) fallback = window_scene.windows.firstObject;
    }
    return fallback;
}

UIViewController* root_view_controller() {
    UIViewController* controller = key_window().rootViewController;
    // Present above whatever is already presented (a consent form over the game, say).
    while (controller.presentedViewController != nil) {
        controller = controller.presentedViewController;
    }
    return controller;
}

}  // namespace tw::ios

#endif  // Q_OS_IOS
