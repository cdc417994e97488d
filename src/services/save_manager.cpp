// The save file: defaults, loading with adoption of the old file name, merge, migrations,
// writing, developer mode, settings and one-time flags. The progress records kept in it are
// read and changed in save_progress.cpp.
#include "services/save_manager.hpp"

#include <algorithm>
#include <charconv>
#include <exception>
#include <utility>

#include "puzzle/json_limits.hpp"
#include "puzzle/json_read.hpp"
#include "services/endless_memory.hpp"
#include "services/level_catalog.hpp"
#include "services/save_fields.hpp"
#include "services/save_merge.hpp"
#include "services/streak_tracker.hpp"

namespace tw {

using save_fields::count_of;
using save_fields::default_endless;
using save_fields::to_int;

namespace {

json default_settings() {
    return {{"sound", true},
            {"haptics", true},
            {"reduced_motion", false},
            {"relaxed_mode", false},
            {"selected_animal", ""},
            {"tutorials_shown", json::object()},
            {"last_headline", ""},
            {"show_timer", false},
            {"drag_mark", true},
            {"swipe_mark", true},
            {"auto_mark", false},
            {"auto_check", false},
            {"tool_tip_shown", false},
            {"daily_calendar", "local"},
            {"developer_mode", false},
            {"public_settings_v22", true},
            {"interactive_tutorial_status", ""},
            {"interactive_tutorial_step", 0},
            {"theme", "system"},
            {"meadow_palette", "standard"},
            {"language", "system"}};
}

// A level id key as we write it: decimal text and nothing else.
bool parse_id(const std::string& text, int64_t& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end;
}

// Stored keys replace or add to `base`; a stored value that is not a map leaves `base`.
void overlay(json& base, const json& stored) {
    if (!stored.is_object()) return;
    for (auto it = stored.begin(); it != stored.end(); ++it) {
        base[it.key()] = it.value();
    }
}

}  // namespace

SaveManager::SaveManager(UserFiles& files, LevelCatalog& catalog, const Clock& clock, Log& log,
                         bool debug_build)
    : data(default_data()),
      _files(files),
      _catalog(catalog),
      _clock(clock),
      _log(log),
      _debug_build(debug_build) {}

json SaveManager::default_data() {
    return {
        {"version", SAVE_VERSION},
        {"highest_unlocked", 1},
        {"highest_slot", 1},
        {"completed", json::object()},
        {"settings", default_settings()},
        {"unfinished", json::object()},
        {"unfinished_levels", json::object()},
        {"unfinished_endless", json::object()},
        {"unfinished_daily", json::object()},
        {"daily", json::object()},
        {"streaks", StreakTracker::empty()},
        {"hint_leaves", 0},
        {"ads",
         {{"lifetime_clears", 0}, {"clears_since_interstitial", 0}, {"last_interstitial_unix", 0}}},
        {"endless", default_endless()}};
}

// --- loading -----------------------------------------------------------------------------

void SaveManager::load_save() {
    data = default_data();
    _keep_unreadable = false;
    _start_unseen = false;
    // A write killed half-way leaves its temporary file; this run is the directory's writer.
    _files.remove_leftovers(SAVE_PATH);

    if (!_files.exists(SAVE_PATH) && _files.exists(LEGACY_SAVE_PATH)) {
        // Copied unchanged, so the old file's content goes through the same merge below.
        if (const auto legacy = _files.read_text(LEGACY_SAVE_PATH)) {
            _files.write_text(SAVE_PATH, *legacy);
        }
    }

    if (!_files.exists(SAVE_PATH)) {
        _start_unseen = true;
        save();
    } else {
        json parsed;
        const std::string problem = _problem_of(_files.read_text(SAVE_PATH), parsed);
        if (!problem.empty()) {
            // Play goes on from a fresh start, but the player's file is not ours to destroy:
            // it is set aside and the fresh save written at once.
            _keep_unreadable = true;
            _unreadable_reason = problem;
            save();
        } else {
            _merge_safe(parsed);
            _migrate_daily_calendar();
            _migrate_campaign_slot();
            _migrate_swipe_mark();
            _migrate_public_settings_v22();
            _migrate_unfinished_slots();
            _migrate_endless_memory();
        }
    }
    _apply_settings_to_runtime();
}

// Why a save's text cannot be used, or "" with the object in `parsed`.
std::string SaveManager::_problem_of(const std::optional<std::string>& text, json& parsed) {
    if (!text) return "cannot be read";
    JsonReadResult read = parse_json_limited(*text, MAX_SAVE_BYTES);
    if (!read.ok()) return read.error;
    if (!read.value.is_object()) return "not a JSON object";
    parsed = std::move(read.value);
    return "";
}

void SaveManager::_merge_safe(const json& parsed) {
    for (const char* key : {"highest_unlocked", "highest_slot"}) {
        int64_t stored = 0;
        auto it = parsed.find(key);
        if (it != parsed.end() && json_to_int(*it, stored))
            data[key] = std::max<int64_t>(1, stored);
    }
    overlay(data["completed"], parsed.value("completed", json()));
    overlay(data["settings"], parsed.value("settings", json()));
    for (const char* key : {"unfinished", "unfinished_levels", "unfinished_endless",
                            "unfinished_daily", "daily", "ads"}) {
        auto it = parsed.find(key);
        if (it != parsed.end() && it->is_object()) data[key] = *it;
    }
    overlay(data["streaks"], parsed.value("streaks", json()));
    int64_t leaves = 0;
    auto leaves_it = parsed.find("hint_leaves");
    if (leaves_it != parsed.end() && json_to_int(*leaves_it, leaves)) {
        data["hint_leaves"] = std::max<int64_t>(0, leaves);
    }
    overlay(data["endless"], parsed.value("endless", json()));
    // Lists the game only appends to; absent in saves written before they existed.
    for (const char* key : {"clear_history", "made_boards"}) {
        auto it = parsed.find(key);
        if (it != parsed.end() && it->is_array()) data[key] = *it;
    }
    // A newer version's file is never downgraded or stripped: its version and the keys this
    // version does not know are written back as they were.
    int64_t version = 0;
    data["version"] = json_to_int(parsed.value("version", json()), version)
                          ? std::max<int64_t>(SAVE_VERSION, version)
                          : SAVE_VERSION;
    for (auto it = parsed.begin(); it != parsed.end(); ++it) {
        if (!data.contains(it.key())) data[it.key()] = it.value();
    }
}

void SaveManager::_migrate_daily_calendar() {
    json& settings = _settings();
    if (settings.value("daily_calendar", json()) == "local") return;
    settings["daily_calendar"] = "local";
    save();
}

void SaveManager::_migrate_campaign_slot() {
    int64_t reach = std::max(_highest("highest_slot"), _highest("highest_unlocked"));
    const json& completed = _map("completed");
    for (auto it = completed.begin(); it != completed.end(); ++it) {
        // Keys written by us are decimal ids; anything else names no campaign level.
        int64_t id = 0;
        if (!parse_id(it.key(), id)) continue;
        const int64_t slot = _catalog.slot_for_level(id);
        if (slot > 0) reach = std::max(reach, slot + 1);
    }
    _root()["highest_slot"] = std::min(_catalog.campaign_count(), std::max<int64_t>(1, reach));
}

void SaveManager::_migrate_swipe_mark() {
    json& settings = _settings();
    settings["swipe_mark"] = true;
    settings["drag_mark"] = true;
}

void SaveManager::_migrate_public_settings_v22() {
    json& settings = _settings();
    settings["swipe_mark"] = true;
    settings["drag_mark"] = true;
    if (settings.value("public_settings_v22", json()) == true) return;
    // Developer switches from builds before the public release must not stay on.
    for (const char* key : {"relaxed_mode", "auto_check", "auto_mark", "show_timer"}) {
        settings[key] = false;
    }
    settings["developer_mode"] = false;
    settings["public_settings_v22"] = true;
    save();
}

// Files from before the per-level slots hold one board in "unfinished". That board moves to
// its own slot; where the slot differs from it, an older version wrote it after this one (this
// one writes both alike), so it is the newer board. No write follows.
void SaveManager::_migrate_unfinished_slots() {
    const json legacy = data.value("unfinished", json());
    const int64_t id = json_int(legacy, "level_id", 0);
    if (!legacy.is_object() || !legacy.contains("cells") || id == 0) return;
    if (id > 0) {
        _map("unfinished_levels")[std::to_string(id)] = legacy;
    } else if (!_map("unfinished_endless").contains("cells")) {
        _root()["unfinished_endless"] = legacy;
    }
}

// Files from before the whole memory of endless boards know only the recent fingerprints; a
// damaged memory keeps every record it still holds whole. No write follows.
void SaveManager::_migrate_endless_memory() {
    json& endless = _endless();
    size_t dropped = 0;
    std::string played = EndlessMemory::tidy(json_str(endless, "played"), &dropped);
    if (dropped > 0) {
        _log.error("Endless memory held " + std::to_string(dropped) + " damaged records; dropped");
    }
    const json recent = endless.value("recent_fps", json());
    if (recent.is_array()) {
        for (const json& fp : recent) {
            if (fp.is_string())
                EndlessMemory::add(played, EndlessMemory::key_of(fp.get<std::string>()));
        }
    }
    endless["played"] = std::move(played);
}

// --- writing -----------------------------------------------------------------------------

void SaveManager::defer_writes(Scheduler* scheduler) {
    _scheduler = scheduler;
}

SaveManager::OneWrite::OneWrite(SaveManager& save) : _save(save) {
    ++_save._held;
}

SaveManager::OneWrite::~OneWrite() {
    if (--_save._held != 0 || !std::exchange(_save._held_write, false)) return;
    // Nothing may leave a destructor: a write that throws is told like one the disk refused,
    // and the data stays for the next write.
    try {
        _save.save();
    } catch (const std::exception& e) {
        _save._write_failed(e.what());
    }
}

void SaveManager::save() {
    if (_held > 0) {
        _held_write = true;
        return;
    }
    if (!_scheduler) {
        _write(true);
        return;
    }
    // The frame that shows a move is painted first; its write follows.
    if (_write_pending) return;
    _write_pending = true;
    _scheduler->next_frame([this, alive = std::weak_ptr<bool>(_alive)] {
        if (alive.expired()) return;
        flush();
    });
}

void SaveManager::flush() {
    if (!_scheduler || !_write_pending) return;
    _write_pending = false;
    _write(true);
}

void SaveManager::_write(bool merge) {
    if (_keep_unreadable) {
        if (!_set_aside("unreadable (" + _unreadable_reason + ")")) return;
        _keep_unreadable = false;
    } else if (_start_unseen && _files.exists(SAVE_PATH)) {
        // No file was seen at start and the first write failed: the disk may have been out
        // of reach, so a file that turns up later is the player's, set aside unread.
        if (!_set_aside("appeared after start")) return;
    } else if (merge) {
        _merge_with_disk();
        if (_keep_unreadable) return _write(false);
    }
    _cap_histories();
    // Replacing bad UTF-8 keeps one odd text from making the whole file unwritable.
    const std::string text = data.dump(-1, ' ', false, json::error_handler_t::replace);
    if (!_files.write_text(SAVE_PATH, text)) {
        _write_failed();
        return;
    }
    _start_unseen = false;
    _last_write_failed = false;
    _told_cannot_write = false;
    if (_notice == Notice::CANNOT_WRITE) _notice = Notice::NONE;
}

// Another writer (an older copy of the game, a restore) may have written since: what the
// file holds is merged in, so that no record it has is lost. A file damaged since is set aside
// like one found at start.
void SaveManager::_merge_with_disk() {
    if (!_files.exists(SAVE_PATH)) return;
    json parsed;
    const std::string problem = _problem_of(_files.read_text(SAVE_PATH), parsed);
    if (!problem.empty()) {
        _keep_unreadable = true;
        _unreadable_reason = problem;
        return;
    }
    data = merge_saves(parsed, data);
}

// Dates sort as text, so the oldest daily entries are the first keys.
void SaveManager::_cap_histories() {
    json& daily = _map("daily");
    while (daily.size() > DAILY_HISTORY)
        daily.erase(daily.begin());
}

bool SaveManager::_set_aside(const std::string& why) {
    for (int number = 1; number <= MAX_SET_ASIDE; ++number) {
        const std::string name = set_aside_name(number);
        if (_files.exists(name)) continue;
        if (!_files.rename(SAVE_PATH, name)) {
            // Writing now would destroy the only copy; try again with the next write.
            _write_failed();
            return false;
        }
        std::string line = "Save file " + why;
        line += "; kept as " + name;
        _log.error(line);
        _notice = Notice::SET_ASIDE;
        return true;
    }
    _log.error("Save file " + why + "; " + std::to_string(MAX_SET_ASIDE) +
               " damaged copies are kept already, so this one is replaced");
    _notice = Notice::SET_ASIDE;
    return true;
}

void SaveManager::_write_failed() {
    _write_failed(_files.last_error());
}

void SaveManager::_write_failed(const std::string& reason) {
    _log.error(reason.empty() ? std::string("Could not write save")
                              : "Could not write save: " + reason);
    _last_write_failed = true;
    if (_notice == Notice::NONE && !_told_cannot_write) _notice = Notice::CANNOT_WRITE;
}

std::string SaveManager::set_aside_name(int number) {
    return number <= 1 ? std::string(BAD_SAVE_PATH)
                       : std::string(BAD_SAVE_PATH) + "." + std::to_string(number);
}

std::vector<std::string> SaveManager::set_aside_saves() const {
    std::vector<std::string> out;
    for (int number = 1; number <= MAX_SET_ASIDE; ++number) {
        if (_files.exists(set_aside_name(number))) out.push_back(set_aside_name(number));
    }
    return out;
}

void SaveManager::notice_shown() {
    if (_notice == Notice::CANNOT_WRITE) _told_cannot_write = true;
    _notice = Notice::NONE;
}

bool SaveManager::restore_set_aside(std::string* why_not) {
    const std::vector<std::string> kept = set_aside_saves();
    std::string reason = "no set-aside save";
    for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
        const std::optional<std::string> text = _files.read_text(*it);
        std::string problem = "cannot be read";
        const std::optional<json> read = text ? read_as_save(*text, &problem) : std::nullopt;
        if (!read) {
            reason = *it + " is " + problem;
            continue;
        }
        // Merged under what this run holds, so that neither side's progress is lost.
        take_merged(merge_saves(*read, data));
        _files.rename(*it, RESTORED_SAVE_PATH);
        _log.error("Set-aside save " + *it + " merged back");
        return true;
    }
    if (why_not) *why_not = reason;
    return false;
}

std::optional<json> SaveManager::read_as_save(const std::string& text, std::string* why_not) const {
    json parsed;
    const std::string problem = _problem_of(text, parsed);
    if (!problem.empty()) {
        if (why_not) *why_not = problem;
        return std::nullopt;
    }
    SaveManager copy(_files, _catalog, _clock, _log, _debug_build);
    copy._merge_safe(parsed);
    copy._migrate_campaign_slot();
    copy._migrate_swipe_mark();
    copy._migrate_unfinished_slots();
    return std::move(copy.data);
}

void SaveManager::take_merged(const json& merged) {
    data = merged;
    _migrate_campaign_slot();
    _write(true);
    _apply_settings_to_runtime();
}

// --- developer mode ----------------------------------------------------------------------

bool SaveManager::developer_mode_enabled() const {
    return _debug_build && json_bool(_settings_view(), "developer_mode", false);
}

void SaveManager::unlock_developer_mode() {
    if (!_debug_build) return;
    _settings()["developer_mode"] = true;
    save();
}

// --- settings ----------------------------------------------------------------------------

void SaveManager::set_setting(const std::string& key, const json& value) {
    json& settings = _settings();
    if (key == "drag_mark" || key == "swipe_mark") {
        // Swipe stamping can no longer be switched off; both names stay true.
        settings["drag_mark"] = true;
        settings["swipe_mark"] = true;
    } else {
        settings[key] = value;
    }
    save();
    _apply_settings_to_runtime();
}

void SaveManager::_apply_settings_to_runtime() {
    json& settings = _settings();
    settings["swipe_mark"] = true;
    settings["drag_mark"] = true;
    _settle_look_settings(settings);
    settings_changed.emit(play_settings());
}

// A look the game does not know (a newer version's, or a hand edit) becomes the default once,
// with a line in the log, so it is neither applied nor reported again.
void SaveManager::_settle_look_settings(json& settings) {
    const auto theme = settings.find("theme");
    if (theme != settings.end() &&
        !(theme->is_string() && theme_named(theme->get<std::string>()))) {
        _log.error("Unknown theme " + theme->dump() + " in the settings; following the system");
        settings["theme"] = "system";
    }
    const auto palette = settings.find("meadow_palette");
    if (palette != settings.end() &&
        !(palette->is_string() && (*palette == "standard" || *palette == "colour_blind"))) {
        _log.error("Unknown meadow palette " + palette->dump() +
                   " in the settings; using the standard colours");
        settings["meadow_palette"] = "standard";
    }
    const auto language = settings.find("language");
    if (language != settings.end() &&
        !(language->is_string() && language_named(language->get<std::string>()))) {
        _log.error("Unknown language " + language->dump() +
                   " in the settings; following the system");
        settings["language"] = "system";
    }
}

PlaySettings SaveManager::play_settings() const {
    const json& settings = _settings_view();
    PlaySettings out;
    out.sound_enabled = json_bool(settings, "sound", true);
    out.haptics_enabled = json_bool(settings, "haptics", true);
    out.reduced_motion = json_bool(settings, "reduced_motion", false);
    out.drag_mark = true;
    out.relaxed_mode = json_bool(settings, "relaxed_mode", false);
    out.show_timer = json_bool(settings, "show_timer", false);
    out.auto_mark = json_bool(settings, "auto_mark", false);
    out.auto_check = json_bool(settings, "auto_check", false);
    out.selected_animal = json_str(settings, "selected_animal");
    out.theme = theme_named(json_str(settings, "theme")).value_or(ThemeChoice::SYSTEM);
    out.meadow_palette = MeadowResidents::palette_named(json_str(settings, "meadow_palette"));
    out.language = language_named(json_str(settings, "language")).value_or(LanguageChoice::SYSTEM);
    return out;
}

// --- one-time flags ----------------------------------------------------------------------

bool SaveManager::tool_tip_shown() const {
    return json_bool(_settings_view(), "tool_tip_shown", false);
}

void SaveManager::mark_tool_tip_shown() {
    _settings()["tool_tip_shown"] = true;
    save();
}

bool SaveManager::tutorial_shown(int64_t level_id) const {
    const json& settings = _settings_view();
    auto it = settings.find("tutorials_shown");
    if (it == settings.end() || !it->is_object()) return false;
    auto entry = it->find(std::to_string(level_id));
    return entry != it->end() && *entry == true;
}

void SaveManager::mark_tutorial_shown(int64_t level_id) {
    json& shown = _settings()["tutorials_shown"];
    if (!shown.is_object()) shown = json::object();
    shown[std::to_string(level_id)] = true;
    save();
}

std::string SaveManager::interactive_tutorial_status() const {
    return json_str(_settings_view(), "interactive_tutorial_status");
}

int SaveManager::interactive_tutorial_step() const {
    return to_int(count_of(_settings_view(), "interactive_tutorial_step"));
}

bool SaveManager::interactive_tutorial_finished() const {
    const std::string status = interactive_tutorial_status();
    return status == "done" || status == "skipped";
}

void SaveManager::set_interactive_tutorial_progress(const std::string& status, int step) {
    json& settings = _settings();
    settings["interactive_tutorial_status"] = status;
    settings["interactive_tutorial_step"] = step;
    save();
}

void SaveManager::reset_interactive_tutorial() {
    json& settings = _settings();
    settings["interactive_tutorial_status"] = "";
    settings["interactive_tutorial_step"] = 0;
    auto it = settings.find("tutorials_shown");
    if (it != settings.end() && it->is_object()) it->erase("1");
    save();
}

// --- progress reset ----------------------------------------------------------------------

void SaveManager::reset_progress_for_tests() {
    data = default_data();
    // Nothing of the old file may come back through the merge.
    _write(false);
    _apply_settings_to_runtime();
}

// --- shared access -----------------------------------------------------------------------

json& SaveManager::_root() {
    // Screens and the ad service may write into `data`; never trust its shape.
    if (!data.is_object()) data = default_data();
    return data;
}

json& SaveManager::_map(const char* key) {
    json& value = _root()[key];
    if (!value.is_object()) value = json::object();
    return value;
}

json& SaveManager::_settings() {
    return _map("settings");
}

const json& SaveManager::_settings_view() const {
    static const json EMPTY = json::object();
    if (!data.is_object()) return EMPTY;
    auto it = data.find("settings");
    return it != data.end() && it->is_object() ? *it : EMPTY;
}

int64_t SaveManager::_highest(const char* key) const {
    return std::max<int64_t>(1, json_int(data, key, 1));
}

}  // namespace tw
