// The game window's size rules, and the size it remembers between runs in a small file of
// its own beside the save ("window.json"), so a resized window opens as the player left it.
// Each write replaces the whole file, so the newest size wins.
#pragma once

#include <optional>

#include "platform/log.hpp"
#include "platform/user_files.hpp"

namespace tw {

struct WindowBox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const WindowBox&) const = default;
};

struct WindowPlan {
    int min_width = 0;
    int min_height = 0;
    WindowBox frame;  // where the window opens, and at what size
    bool operator==(const WindowPlan&) const = default;
};

class WindowMemory {
  public:
    static constexpr const char* PATH = "window.json";
    // A phone's size: the game's own shape.
    static constexpr int DEFAULT_WIDTH = 393;
    static constexpr int DEFAULT_HEIGHT = 852;
    // The smallest window every screen still lays out in.
    static constexpr int MIN_WIDTH = 320;
    static constexpr int MIN_HEIGHT = 480;
    // A remembered side beyond this is damage, not a window.
    static constexpr int MAX_SIDE = 100000;

    // Both must outlive the memory.
    WindowMemory(UserFiles& files, Log& log) : _files(files), _log(log) {}

    // The size left at the end of the last run; none when there is no file or it cannot be
    // used (which is logged).
    std::optional<WindowBox> remembered() const;
    // Keeps `width` × `height` for the next run; a size the file already holds is not
    // written again. False when the write failed (logged; the old file stays whole).
    bool remember(int width, int height);

    // Where and how large the window opens in `available` (the screen less its panels,
    // in logical pixels): at the remembered size, or the phone's size without one, never
    // smaller than the minimum nor larger than the screen allows, at the screen's top-left.
    // On a screen smaller than the minimum, the minimum gives way to the screen.
    static WindowPlan plan(const WindowBox& available, const std::optional<WindowBox>& remembered);

  private:
    UserFiles& _files;
    Log& _log;
};

}  // namespace tw
