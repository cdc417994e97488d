// The shared caches of a UI context.
#include "ui/kit/ui_context.hpp"

#include "ui/kit/pictures.hpp"

#include <map>

namespace tw {

// Backs the context's shared pointer, so copies of a context reach one set of pictures, objects
// and tutorial tickets. The methods below are const yet change this state, because constness stops
// at the pointer. Game paths gain the resource root before they reach the picture cache.
struct UiContext::Shared {
    Pictures pictures;
    std::map<std::type_index, std::shared_ptr<void>> objects;
    uint64_t latest_tutorial = 0;
};

UiContext::UiContext(AudioManager& audio_, PlatformInfo& platform_, const GameState& game_,
                     QString resource_root_)
    : audio(audio_),
      platform(platform_),
      game(game_),
      resource_root(std::move(resource_root_)),
      _shared(std::make_shared<Shared>()) {}

QPixmap UiContext::picture(const QString& game_path) const {
    return _shared->pictures.pixmap(resource_path(game_path));
}

QPixmap UiContext::picture(const std::string& game_path) const {
    return picture(QString::fromStdString(game_path));
}

bool UiContext::has_picture(const QString& game_path) const {
    return _shared->pictures.exists(resource_path(game_path));
}

void UiContext::forget_picture(const QString& game_path) const {
    _shared->pictures.forget(resource_path(game_path));
}

uint64_t UiContext::enter_tutorial() const {
    // Counting up before returning makes the first ticket 1, so 0 is never handed out until the
    // counter wraps.
    return ++_shared->latest_tutorial;
}

bool UiContext::is_latest_tutorial(uint64_t ticket) const {
    return ticket == _shared->latest_tutorial;
}

Pictures& UiContext::pictures() const {
    return _shared->pictures;
}

// Asking for a type not yet in the map inserts an empty pointer, which shared() then fills through
// this reference.
std::shared_ptr<void>& UiContext::_slot(std::type_index type) const {
    return _shared->objects[type];
}

}  // namespace tw
