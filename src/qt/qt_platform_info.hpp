// The device and window as Qt sees them: platform kind, build kind, safe area, window size
// and the clipboard.
#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/platform_info.hpp"

namespace tw {

class QtPlatformInfo : public PlatformInfo {
  public:
    // The window size reported before a window is known.
    static constexpr double DEFAULT_WIDTH = 393.0;
    static constexpr double DEFAULT_HEIGHT = 852.0;

    // The game's top-level window; sizes and safe areas are read from it.
    void set_window(QWidget* window) { _window = window; }

    PlatformKind kind() const override;
    bool is_debug_build() const override;
    SafeAreaInsets safe_area() const override;
    WindowSize window_size() const override;
    void set_clipboard_text(const std::string& text) override;
    bool clipboard_outlives_app() const override;
    // By the name of Qt's platform plugin: false on the X11 and Wayland desktops.
    static bool clipboard_outlives_app_on(const QString& platform_name);
    // Qt offers no vibration; Android vibrates through the runtime bridge instead.
    bool vibrate_handheld(int, double) override { return false; }

  private:
    QPointer<QWidget> _window;
};

}  // namespace tw
