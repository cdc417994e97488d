// The single-instance services, built in start-up order (catalog, play state and audio before the
// save loads into them) and handed by reference to whoever needs them. No globals: every test and
// tool builds its own world.
#pragma once

#include "platform/ads_plugin.hpp"
#include "platform/android_bridge.hpp"
#include "platform/audio_out.hpp"
#include "platform/clock.hpp"
#include "platform/digest.hpp"
#include "platform/log.hpp"
#include "platform/platform_info.hpp"
#include "platform/random.hpp"
#include "platform/resource_files.hpp"
#include "platform/scheduler.hpp"
#include "platform/user_files.hpp"
#include "services/ad_service.hpp"
#include "services/audio_manager.hpp"
#include "services/game_state.hpp"
#include "services/haptics.hpp"
#include "services/level_catalog.hpp"
#include "services/save_manager.hpp"

namespace tw {

// The platform's side of the world. Every port must outlive the Services built on it.
struct Ports {
    const ResourceFiles& resources;
    UserFiles& user_files;
    const Clock& clock;
    Scheduler& scheduler;
    Log& log;
    Random& random;
    AudioOut& audio_out;
    AndroidBridge& android;
    PlatformInfo& platform;
    const Digest& digest;
    AdsPlugin* ads = nullptr;  // none where the build has no ads plugin (desktop, tests)
};

class Services {
  public:
    explicit Services(const Ports& ports);
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    // Declaration order is construction order: the catalog loads first; the play state and
    // the sound service exist before the save file is loaded, because loading applies the
    // settings into them.
    LevelCatalog catalog;
    Haptics haptics;
    AudioManager audio;
    GameState game;
    SaveManager save;
    AdService ads;  // waits for the first frames before it asks for consent

  private:
    Connection _settings_link;  // carries applied settings into the play state and the sound
};

}  // namespace tw
