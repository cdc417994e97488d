// A whole game world for tests: the services built on fake ports, with a manual clock and
// scheduler, recorded sound, and the save file in memory or in a real directory.
#pragma once

#include <memory>

#include "ports_std/sha256.hpp"
#include "services/services.hpp"
#include "support/fake_ports.hpp"
#include "support/game_state_access.hpp"

namespace tw::test {

struct TestWorld {
    ManualClock clock;
    ManualScheduler scheduler{clock};
    RecordingLog log;
    ScriptedRandom random;
    RecordingAudioOut audio_out;
    FakeAndroidBridge android;
    FixedPlatformInfo platform;
    Sha256Digest digest;
    const ResourceFiles& resources;
    UserFiles& user_files;
    std::unique_ptr<Services> services;

    TestWorld(const ResourceFiles& res, UserFiles& files, DateTime today = {2026, 3, 2, 9, 0, 0})
        : resources(res), user_files(files) {
        clock.local = today;
        clock.utc = today;
        platform.debug_build = true;
        boot();
    }

    // Builds the services afresh on the same ports, as a new run of the program would.
    void boot() {
        services.reset();
        services = std::make_unique<Services>(Ports{resources, user_files, clock, scheduler, log,
                                                    random, audio_out, android, platform, digest});
    }

    GameState& game() { return services->game; }
    SaveManager& save() { return services->save; }
    LevelCatalog& catalog() { return services->catalog; }
    // The board in play, or null before one starts.
    const PuzzleBoard* board_in_play() { return game().board() ? &*game().board() : nullptr; }
};

}  // namespace tw::test
