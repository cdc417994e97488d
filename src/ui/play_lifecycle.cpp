// The lifecycle notifications turned into what the play state and the save must do.
#include "ui/play_lifecycle.hpp"

#include "services/game_state.hpp"

namespace tw {

PlayLifecycle::PlayLifecycle(GameState& game, QWidget* window, std::function<void()> save_all)
    : _game(game), _save_all(std::move(save_all)), _lifecycle([this] { _on_pause_or_close(); }) {
    _lifecycle.set_on_active([this] { _on_active(); });
    _lifecycle.watch_window(window);
}

void PlayLifecycle::_on_pause_or_close() {
    // The player is elsewhere: no play time passes until the game is in front again.
    _game.hold_clock(GameState::ClockHold::BACKGROUND);
    _save_all();
}

void PlayLifecycle::_on_active() {
    _game.release_clock(GameState::ClockHold::BACKGROUND);
}

}  // namespace tw
