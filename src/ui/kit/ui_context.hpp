// UiContext: what the widgets of one game window share. The services the kit reaches (the
// press sound and haptic, the reduced-motion setting, the window's safe area), where the
// read-only resources live, and the window's caches: its pictures, and one object of any
// other kind a widget asks for (the board's tile art, say), made on first use.
// Copies are cheap and share the caches with the context they were copied from; the caches
// go when the last copy does. Nothing here is process-wide, so two windows (or two tests)
// never see each other's pictures or fonts.
//
// Usage:
//   UiContext ui{services.audio, platform, services.game};  // references; must outlive widgets
//   QPixmap logo = ui.picture("assets/ui/logo_tumblewick.png");
//   TileArtCache& art = ui.shared<TileArtCache>();
#pragma once

#include <QPixmap>
#include <QString>
#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>

namespace tw {

class AudioManager;
class GameState;
class PlatformInfo;
class Pictures;

class UiContext {
  public:
    UiContext(AudioManager& audio, PlatformInfo& platform, const GameState& game,
              QString resource_root = QStringLiteral(":/"));

    AudioManager& audio;
    PlatformInfo& platform;
    const GameState& game;
    // Images and fonts are read from `resource_root` + game path.
    QString resource_root;
    // QA tooling may raise it to force a taller bottom inset; nothing in the game sets it.
    int qa_extra_bottom = 0;

    QString resource_path(const QString& game_path) const { return resource_root + game_path; }

    // The picture at a game path ("assets/characters/pip.png"), read once per run; null when
    // there is none.
    QPixmap picture(const QString& game_path) const;
    QPixmap picture(const std::string& game_path) const;
    bool has_picture(const QString& game_path) const;
    // Drops a picture only one screen shows (the studio still) once that screen is gone.
    void forget_picture(const QString& game_path) const;

    // The window builds the next screen before it drops this one, so a tutorial that leaves
    // late must not undo what a newer one has set up: each tutorial takes a ticket as it
    // enters, and only the holder of the latest may hand back.
    uint64_t enter_tutorial() const;
    bool is_latest_tutorial(uint64_t ticket) const;

    Pictures& pictures() const;

    // The window's one `T`, default-constructed on first use and shared by every copy.
    template <typename T>
    T& shared() const {
        std::shared_ptr<void>& slot = _slot(std::type_index(typeid(T)));
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

  private:
    struct Shared;
    std::shared_ptr<Shared> _shared;

    std::shared_ptr<void>& _slot(std::type_index type) const;
};

}  // namespace tw
