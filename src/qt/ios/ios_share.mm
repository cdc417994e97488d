// The share sheet through UIKit's UIActivityViewController.
#include "qt/ios/ios_share.hpp"

#if defined(Q_OS_IOS)

#import <UIKit/UIKit.h>

#import "qt/ios/ios_window.hpp"

namespace tw::ios {

bool share_text(const std::string& text) {
    UIViewController* controller = root_view_controller();
    NSString* body = [NSString stringWithUTF8String:text.c_str()];
    if (controller == nil || body == nil) return false;
    UIActivityViewController* sheet =
        [[UIActivityViewController alloc] initWithActivityItems:@[ body ]
                                          applicationActivities:nil];
    // An iPad shows the sheet as a popover, which needs a place to point at.
    UIPopoverPresentationController* popover = sheet.popoverPresentationController;
    if (popover != nil) {
        popover.sourceView = controller.view;
        const CGRect bounds = controller.view.bounds;
        popover.sourceRect = CGRectMake(CGRectGetMidX(bounds), CGRectGetMidY(bounds), 0, 0);
        popover.permittedArrowDirections = 0;
    }
    [controller presentViewController:sheet animated:YES completion:nil];
    return true;
}

}  // namespace tw::ios

#endif  // Q_OS_IOS
