// The platform's colour scheme: the phones' own answers, or the platform palette's window.
#include "qt/qt_colour_scheme.hpp"

#include <QGuiApplication>
#include <QPalette>

#if defined(Q_OS_ANDROID)
#include "qt/android/android_night_mode.hpp"
#elif defined(Q_OS_IOS)
#include "qt/ios/ios_night_mode.hpp"
#endif

namespace tw {

bool QtColourScheme::is_dark_window(const QColor& window) {
    return window.isValid() && window.lightnessF() < 0.5;
}

bool QtColourScheme::platform_prefers_dark() {
#if defined(Q_OS_ANDROID)
    return android_night_mode();
#elif defined(Q_OS_IOS)
    return ios_dark_appearance();
#else
    // The application palette is the platform theme's until someone replaces it; the game
    // themes its own widgets and never does.
    return is_dark_window(QGuiApplication::palette().color(QPalette::Window));
#endif
}

}  // namespace tw
