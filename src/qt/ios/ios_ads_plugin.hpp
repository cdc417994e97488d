// The advertising port on iOS: the Google Mobile Ads iOS SDK and its User Messaging Platform
// consent form. Built with the SDK only when its frameworks are given (TUMBLEWICK_IOS_GMA_DIR,
// see docs/mobile.md); without them there is no plugin and the game shows no ads. iOS only.
#pragma once

#include <QtGlobal>

#if defined(Q_OS_IOS)

#include <memory>

#include "platform/ads_plugin.hpp"

namespace tw {

// The plugin of this build, or null when it was built without the SDK.
std::unique_ptr<AdsPlugin> make_ios_ads_plugin();

}  // namespace tw

#endif  // Q_OS_IOS
