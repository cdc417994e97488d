// Placing the game window on a desktop by the window's size rules (WindowMemory), and
// keeping its size for the next run. Phones give the game the whole screen instead.
#pragma once

#include <QRect>

class QWidget;

namespace tw {

class WindowMemory;

// The area of `window`'s screen (or the main screen) that panels and docks leave free, in
// logical pixels; empty without any screen.
QRect available_area(const QWidget& window);

// Sets `window`'s minimum size, its size and its place before it is first shown.
void place_window(QWidget& window, const WindowMemory& memory);

// Once shown: a window manager's title bar and borders lie around the window, so the frame
// as a whole is brought back inside the free area where it went past it.
void keep_frame_on_screen(QWidget& window);

// Keeps the window's size for the next run, unless it fills the screen (maximized or full
// screen), which says nothing about the size the player wants back.
void remember_window(const QWidget& window, WindowMemory& memory);

}  // namespace tw
