// What the game does as the application comes and goes: sent to the background (or closed)
// it writes the board in play and stops its clock; back in front, the clock goes on.
#pragma once

#include <functional>

#include "qt/qt_lifecycle.hpp"

class QWidget;

namespace tw {

class GameState;

class PlayLifecycle {
  public:
    // The play state must outlive this object; `window` is watched for close requests;
    // `save_all` writes whatever the game keeps (the board in play, the save, the window).
    PlayLifecycle(GameState& game, QWidget* window, std::function<void()> save_all);

    // The notifications it follows; tests drive them from here.
    QtLifecycle& notifications() { return _lifecycle; }

  private:
    void _on_pause_or_close();
    void _on_active();

    GameState& _game;
    std::function<void()> _save_all;
    QtLifecycle _lifecycle;
};

}  // namespace tw
