// Port: what the game needs to know about the device and window, plus the clipboard and
// the generic handheld vibration that serves every phone platform.
#pragma once

#include <string>

namespace tw {

enum class PlatformKind { ANDROID, IOS, OTHER };

struct SafeAreaInsets {
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
};

struct WindowSize {
    double width = 0.0;
    double height = 0.0;
};

class PlatformInfo {
  public:
    virtual ~PlatformInfo() = default;
    virtual PlatformKind kind() const = 0;
    virtual bool is_debug_build() const = 0;
    // Logical pixels of the window covered by notches, rounded corners and system bars.
    virtual SafeAreaInsets safe_area() const = 0;
    virtual WindowSize window_size() const = 0;
    virtual void set_clipboard_text(const std::string& text) = 0;
    // Whether text set on the clipboard stays there once the game has quit. On a Linux
    // desktop the game itself holds what it copied, so without a clipboard manager it goes
    // when the game does.
    virtual bool clipboard_outlives_app() const { return true; }
    // Opens the system's own share sheet with the text; false where the platform has none
    // here (Android's goes through its runtime bridge) or it could not be opened.
    virtual bool open_share_sheet(const std::string& text) {
        (void)text;
        return false;
    }
    // Vibrates the handheld for `duration_ms` at `amplitude` in 0..1; false when refused
    // or when the device cannot vibrate.
    virtual bool vibrate_handheld(int duration_ms, double amplitude) = 0;
};

}  // namespace tw
