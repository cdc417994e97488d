// Platform facts from Qt's compile-time platform macros and the live window.
#include "qt/qt_platform_info.hpp"

#include <QClipboard>
#include <QGuiApplication>
#include <QWindow>
#include <QtGlobal>

namespace tw {

PlatformKind QtPlatformInfo::kind() const {
#if defined(Q_OS_ANDROID)
    return PlatformKind::ANDROID;
#elif defined(Q_OS_IOS)
    return PlatformKind::IOS;
#else
    return PlatformKind::OTHER;
#endif
}

bool QtPlatformInfo::is_debug_build() const {
#if defined(NDEBUG) || defined(QT_NO_DEBUG)
    return false;
#else
    return true;
#endif
}

SafeAreaInsets QtPlatformInfo::safe_area() const {
    // Qt publishes a window's safe area only from 6.9 on; older Qt leaves the notch and
    // the system bars to the platform, so the insets are zero there.
#if QT_VERSION >= QT_VERSION_CHECK(6, 9, 0)
    if (_window && _window->windowHandle()) {
        const QMargins m = _window->windowHandle()->safeAreaMargins();
        return {double(m.left()), double(m.top()), double(m.right()), double(m.bottom())};
    }
#endif
    return {};
}

WindowSize QtPlatformInfo::window_size() const {
    if (!_window) return {DEFAULT_WIDTH, DEFAULT_HEIGHT};
    return {static_cast<double>(_window->width()), static_cast<double>(_window->height())};
}

bool QtPlatformInfo::clipboard_outlives_app() const {
    return clipboard_outlives_app_on(QGuiApplication::platformName());
}

bool QtPlatformInfo::clipboard_outlives_app_on(const QString& platform_name) {
    return !platform_name.startsWith(QLatin1String("xcb")) &&
           !platform_name.startsWith(QLatin1String("wayland"));
}

void QtPlatformInfo::set_clipboard_text(const std::string& text) {
    if (QClipboard* clipboard = QGuiApplication::clipboard()) {
        clipboard->setText(QString::fromStdString(text));
    }
}

}  // namespace tw
