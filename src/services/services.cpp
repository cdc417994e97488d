// Start-up wiring of the services.
#include "services/services.hpp"

namespace tw {

// The haptics callback reaches game, and game is handed save, before those members are
// constructed. Both are only references at that point, so nothing may read through them until
// their targets exist.
Services::Services(const Ports& ports)
    : catalog(ports.resources, ports.log),
      haptics(ports.platform, ports.android, ports.scheduler, ports.clock,
              [this] { return game.settings().haptics_enabled; }),
      audio(ports.audio_out, ports.resources, ports.clock, haptics),
      game(catalog, save, audio, ports.clock, ports.log, ports.random,
           ports.platform.is_debug_build()),
      save(ports.user_files, catalog, ports.clock, ports.log, ports.platform.is_debug_build()),
      ads(ports.ads, ports.resources, ports.digest, save, ports.clock, ports.scheduler,
          ports.platform) {
    // Connected before load_save, so the settings applied by that load already reach both
    // listeners.
    _settings_link = save.settings_changed.connect([this](const PlaySettings& settings) {
        game.apply_settings(settings);
        audio.set_enabled(settings.sound_enabled);
    });
    save.load_save();
}

}  // namespace tw
