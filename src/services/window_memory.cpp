// Reading and writing the remembered window size, and the window's size rules.
#include "services/window_memory.hpp"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "puzzle/json_read.hpp"

namespace tw {

std::optional<WindowBox> WindowMemory::remembered() const {
    const std::optional<std::string> text = _files.read_text(PATH);
    if (!text) return std::nullopt;
    // Exceptions are off: malformed text gives a discarded value instead of throwing out of
    // start-up.
    const nlohmann::json data = nlohmann::json::parse(*text, nullptr, false);
    const int64_t width = json_int(data, "width", 0);
    const int64_t height = json_int(data, "height", 0);
    // Checked while still 64-bit, so a side of 5000000000 is refused here and not wrapped into a
    // plausible int by the casts below.
    if (width <= 0 || height <= 0 || width > MAX_SIDE || height > MAX_SIDE) {
        _log.error(std::string("The remembered window size in ") + PATH +
                   " cannot be used; the window opens at its first size");
        return std::nullopt;
    }
    // No position is stored; plan reads only the width and height of this box.
    return WindowBox{0, 0, static_cast<int>(width), static_cast<int>(height)};
}

bool WindowMemory::remember(int width, int height) {
    const std::optional<WindowBox> kept = remembered();
    // A damaged file reads as none, so it never matches and is overwritten with the new size.
    if (kept && kept->width == width && kept->height == height) return true;
    const nlohmann::json data = {{"width", width}, {"height", height}};
    if (_files.write_text(PATH, data.dump() + "\n")) return true;
    _log.error(std::string("Could not remember the window size: ") + _files.last_error());
    return false;
}

WindowPlan WindowMemory::plan(const WindowBox& available,
                              const std::optional<WindowBox>& remembered) {
    WindowPlan out;
    // With 300 pixels available the minimum drops from 320 to 300; with 0 it becomes 1, never zero
    // or negative.
    out.min_width = std::min(MIN_WIDTH, std::max(1, available.width));
    out.min_height = std::min(MIN_HEIGHT, std::max(1, available.height));
    const int width = remembered ? remembered->width : DEFAULT_WIDTH;
    const int height = remembered ? remembered->height : DEFAULT_HEIGHT;
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires. A remembered 2000 on a 1280-wide screen opens at 1280.
    out.frame.width = std::clamp(width, out.min_width, std::max(out.min_width, available.width));
    out.frame.height =
        std::clamp(height, out.min_height, std::max(out.min_height, available.height));
    out.frame.x = available.x;
    out.frame.y = available.y;
    return out;
}

}  // namespace tw
