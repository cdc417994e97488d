// Arbitrary bytes as the save file through SaveManager: load (with or without the file of
// the game's earlier name), the reads the screens make, a write and a reload that must give
// the same data; then the writes a clear makes, and the same round trip once more.
#include <algorithm>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "fuzz_support.hpp"
#include "puzzle/json_read.hpp"
#include "services/save_manager.hpp"
#include "support/fake_ports.hpp"
#include "support/test_world.hpp"

namespace {

using nlohmann::json;
using tw::SaveManager;

// What the first input byte makes of the rest.
enum class Files { SAVE_ONLY, LEGACY_ONLY, BOTH };

Files files_for(uint8_t first) {
    switch (first % 3) {
        case 0:
            return Files::SAVE_ONLY;
        case 1:
            return Files::LEGACY_ONLY;
        default:
            return Files::BOTH;
    }
}

void read_records(tw::test::TestWorld& world) {
    SaveManager& save = world.save();
    tw::LevelCatalog& catalog = world.catalog();
    for (const int64_t id : {int64_t{1}, int64_t{2}, int64_t{53}, catalog.level_id_for_slot(5)}) {
        save.is_unlocked(id);
        save.is_completed(id);
        save.get_stars(id);
        save.get_best_score(id);
        save.get_best_time(id);
        save.tutorial_shown(id);
    }
    save.is_slot_unlocked(3);
    save.total_stars();
    save.hint_leaf_count();
    save.daily_done();
    save.get_daily_best();
    save.assigned_daily_level("2026-03-02");
    save.get_unfinished(1);
    save.get_unfinished(-1);
    save.get_unfinished_daily();
    save.endless_fingerprint_seen("4|[0]|[0]");
    save.developer_mode_enabled();
    save.tool_tip_shown();
    save.interactive_tutorial_status();
    save.interactive_tutorial_step();
}

// The game writes what it read; a new run must read it back unchanged.
void check_round_trip(tw::test::TestWorld& world) {
    world.save().save();
    const json written = world.save().data;
    world.boot();
    if (world.save().data != written) {
        tw::fuzz::fail("reload changed the data\n written: " + written.dump() +
                       "\n reloaded: " + world.save().data.dump());
    }
}

// The records a campaign clear, a daily clear and an endless start and clear change.
void write_records(tw::test::TestWorld& world) {
    SaveManager& save = world.save();
    tw::LevelCatalog& catalog = world.catalog();
    const int64_t slot = std::max<int64_t>(1, tw::json_int(save.data, "highest_slot", 1));
    save.mark_completed(catalog.level_id_for_slot(slot), 2, 1, 85, 61'000);
    save.assign_daily_level("2026-03-02", 7);
    save.mark_daily_completed("2026-03-02", 95, 3, 0, 42'000, 7);
    save.record_streak();
    const int64_t index = save.next_endless_index();
    SaveManager::endless_seed_for(index);
    save.remember_endless_fingerprint("4|[0, 0, 1, 1]|[2, 4]");
    save.mark_endless_clear(index, 100, 3, 30'000);
    save.consume_hint_leaf();
    save.add_hint_leaves(1);
    save.set_setting("sound", false);
    save.mark_tutorial_shown(2);
    save.set_interactive_tutorial_progress("active", 3);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static const tw::test::MapResourceFiles resources =
        tw::fuzz::sample_resources({1, 2, 3, 53, 120});
    resources.reads.clear();

    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    tw::test::MemoryUserFiles files;
    const Files which = files_for(data[0]);
    if (which != Files::LEGACY_ONLY) files.files[SaveManager::SAVE_PATH] = text;
    // With both present the earlier file must be left alone: give it other content.
    if (which == Files::LEGACY_ONLY) files.files[SaveManager::LEGACY_SAVE_PATH] = text;
    if (which == Files::BOTH) files.files[SaveManager::LEGACY_SAVE_PATH] = "{\"hint_leaves\": 7}";

    tw::test::TestWorld world(resources, files);
    if (which == Files::LEGACY_ONLY) {
        tw::fuzz::check(files.files.count(SaveManager::LEGACY_SAVE_PATH) == 1,
                        "the earlier save file stays in place");
    }
    read_records(world);
    check_round_trip(world);
    write_records(world);
    read_records(world);
    check_round_trip(world);
    return 0;
}
