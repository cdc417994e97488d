// The system share sheet on iOS (UIActivityViewController) for a line of text. iOS only; the
// .mm source is built only for iOS.
#pragma once

#include <QtGlobal>
#include <string>

#if defined(Q_OS_IOS)

namespace tw::ios {

// Presents the share sheet over the game's view controller; false when there is none to
// present it from. Whether the player then shares, and where, is not reported back.
bool share_text(const std::string& text);

}  // namespace tw::ios

#endif  // Q_OS_IOS
