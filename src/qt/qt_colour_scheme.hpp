// Whether the platform asks for dark colours. Qt 6.4 gives no colour-scheme hint, so each
// platform is asked its own way: Android's night mode, iOS's trait collection, and elsewhere
// the lightness of the window colour in the platform theme's palette.
#pragma once

#include <QColor>

namespace tw {

struct QtColourScheme {
    // A window colour darker than middle grey reads as a dark scheme.
    static bool is_dark_window(const QColor& window);
    // The platform's scheme now; needs the QGuiApplication.
    static bool platform_prefers_dark();
};

}  // namespace tw
