// The save file service: everything the game remembers between runs, held in memory as one
// JSON map (`data`) and rewritten whole to the per-user data directory after every change.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/clock.hpp"
#include "platform/log.hpp"
#include "platform/scheduler.hpp"
#include "platform/signal.hpp"
#include "platform/user_files.hpp"
#include "services/play_settings.hpp"

namespace tw {

class LevelCatalog;

class SaveManager {
  public:
    static constexpr const char* SAVE_PATH = "tumblewick_save.json";
    static constexpr const char* LEGACY_SAVE_PATH = "snoodle_save.json";
    // Where a save file that could not be read is kept: the first one under this name, later
    // ones under ".bad.2", ".bad.3" and so on, none replaced.
    static constexpr const char* BAD_SAVE_PATH = "tumblewick_save.json.bad";
    static constexpr int MAX_SET_ASIDE = 10;
    // A set-aside save that was merged back is kept once more under this name.
    static constexpr const char* RESTORED_SAVE_PATH = "tumblewick_save.json.restored";
    // The daily history keeps about ten years of days; older entries give way.
    static constexpr size_t DAILY_HISTORY = 3660;
    static constexpr int SAVE_VERSION = 3;
    static constexpr size_t LEAF_INTERVAL = 5;
    // Fingerprints kept as text in "recent_fps", as older versions read them; every board is
    // also kept, compactly, in "played" (EndlessMemory).
    static constexpr size_t FINGERPRINT_MEMORY = 64;
    static constexpr int64_t ENDLESS_SEED_BASE = 20261102;
    static constexpr int64_t ENDLESS_SEED_STEP = 10007;
    // A trillion puzzles; a larger stored index is damage. Keeps the seeds that the endless
    // start derives from an index (and its bumps) far inside 64 bits.
    static constexpr int64_t MAX_ENDLESS_INDEX = 1'000'000'000'000;
    // Clears kept in `clear_history` for the player's own numbers; the oldest go first.
    static constexpr size_t CLEAR_HISTORY_CAP = 500;
    // Boards made in the maker, kept in `made_boards`; the oldest go first.
    static constexpr size_t MADE_BOARDS_CAP = 60;

    // Every reference must outlive the service. The catalog must be loaded before
    // load_save (the campaign slot migration reads it). Construction does not touch the
    // file: subscribe to settings_changed, then call load_save. Until then `data` holds the
    // defaults.
    SaveManager(UserFiles& files, LevelCatalog& catalog, const Clock& clock, Log& log,
                bool debug_build);

    // Emitted whenever the settings are applied to the running game: at load, after every
    // set_setting and after the progress reset.
    Signal<const PlaySettings&> settings_changed;

    nlohmann::json data;

    // The file itself
    void load_save();
    // Writes the whole save data, merged with what the file holds (see merge_saves). With a
    // scheduler (defer_writes), the write waits for the next frame, and the writes asked for
    // until then become one.
    void save();
    // While one of these lives, the writes asked for are held back and made as one when the
    // last ends, so that changes which belong together (a clear, its records and the emptying
    // of its unfinished slot) reach the file together or not at all.
    class OneWrite {
      public:
        explicit OneWrite(SaveManager& save);
        ~OneWrite();
        OneWrite(const OneWrite&) = delete;
        OneWrite& operator=(const OneWrite&) = delete;

      private:
        SaveManager& _save;
    };
    void defer_writes(Scheduler* scheduler);
    // Writes a deferred save now (the app goes to the background or closes).
    void flush();
    static nlohmann::json default_data();
    bool developer_mode_enabled() const;
    void unlock_developer_mode();

    // Settings and one-time flags
    void set_setting(const std::string& key, const nlohmann::json& value);
    void _apply_settings_to_runtime();
    PlaySettings play_settings() const;
    void _settle_look_settings(nlohmann::json& settings);
    bool tool_tip_shown() const;
    void mark_tool_tip_shown();
    bool tutorial_shown(int64_t level_id) const;
    void mark_tutorial_shown(int64_t level_id);
    std::string interactive_tutorial_status() const;
    int interactive_tutorial_step() const;
    bool interactive_tutorial_finished() const;
    void set_interactive_tutorial_progress(const std::string& status, int step);
    void reset_interactive_tutorial();

    // Campaign unlocks and clears
    bool is_unlocked(int64_t level_id) const;
    bool is_slot_unlocked(int64_t slot) const;
    bool is_completed(int64_t level_id) const;
    int get_stars(int64_t level_id) const;
    int total_stars() const;
    int get_best_score(int64_t level_id) const;
    int64_t get_best_time(int64_t level_id) const;
    // True when this clear earned a hint leaf.
    bool mark_completed(int64_t level_id, int stars, int hints_used, int score = 0,
                        int64_t elapsed_ms = 0);

    // Hint leaves
    int hint_leaf_count() const;
    bool consume_hint_leaf();
    void add_hint_leaves(int count);

    // Daily records and the streak
    void mark_daily_completed(const std::string& date, int score, int stars, int hints_used,
                              int64_t elapsed_ms = 0, int64_t level_id = 0);
    bool daily_done(const std::string& date = "") const;
    int get_daily_best(const std::string& date = "") const;
    int64_t assigned_daily_level(const std::string& date) const;
    void assign_daily_level(const std::string& date, int64_t level_id);
    nlohmann::json record_streak(const std::string& today = "");

    // Unfinished boards: one slot per campaign level the player has edited
    // ("unfinished_levels"), one for the endless board and one for the daily board, so looking
    // at another board never costs the one in progress. "unfinished" keeps the latest edited
    // campaign board as well, as older versions of the game read it. A payload goes to the
    // slot its "level_id" names: above 0 a campaign level, below 0 the endless board.
    void set_unfinished(const nlohmann::json& payload);
    // The slot of the board with this level id, or an empty map.
    nlohmann::json get_unfinished(int64_t level_id) const;
    void clear_unfinished(int64_t level_id);
    void set_unfinished_daily(const nlohmann::json& payload);
    nlohmann::json get_unfinished_daily() const;
    void clear_unfinished_daily();

    // Endless progress
    int64_t next_endless_index();
    static int64_t endless_seed_for(int64_t index);
    bool endless_fingerprint_seen(const std::string& fp) const;
    void remember_endless_fingerprint(const std::string& fp);
    void mark_endless_clear(int64_t index, int score, int stars, int64_t elapsed_ms);

    // The player's own numbers: one entry per clear, oldest first, at most
    // CLEAR_HISTORY_CAP (save_history.cpp).
    void record_clear_history(const nlohmann::json& entry);
    nlohmann::json clear_history() const;
    // Clears with an assist on keep their bests apart ("assisted_best_score",
    // "assisted_best_time_ms"), so each best compares like with like; stars and unlocks
    // count either way.
    // True when the clear earned a hint leaf (as mark_completed).
    bool record_campaign_clear(int64_t level_id, int stars, int hints_used, int score,
                               int64_t elapsed_ms, bool assisted);
    void record_endless_clear(int64_t index, int score, int stars, int64_t elapsed_ms,
                              bool assisted);
    int get_best_score(int64_t level_id, bool assisted) const;
    // A made board, by its code: refused (false, nothing written) unless the code opens a
    // board with exactly one solution. A board already kept moves to the end.
    bool save_made_board(const std::string& code, const std::string& date);
    // Codes of the kept made boards, oldest first; entries that no longer open are left out.
    std::vector<std::string> made_boards() const;
    int64_t get_best_time(int64_t level_id, bool assisted) const;

    void reset_progress_for_tests();

    // What the player should hear about the save, once: the file could not be read and was
    // set aside, or the save cannot be written. Writing goes on quietly after the player saw it.
    enum class Notice { NONE, SET_ASIDE, CANNOT_WRITE };
    Notice pending_notice() const { return _notice; }
    // The latest write (or the setting aside before it) failed.
    bool last_write_failed() const { return _last_write_failed; }
    void notice_shown();
    // The set-aside copies on disk, oldest first.
    std::vector<std::string> set_aside_saves() const;
    static std::string set_aside_name(int number);
    // Reads the newest readable set-aside copy like any save and merges it into the save data
    // (progress only grows), then writes; the copy is kept as RESTORED_SAVE_PATH. False, with
    // the reason in `why_not`, when none can be read.
    bool restore_set_aside(std::string* why_not = nullptr);
    // `text` read as a save is read at start (defaults, merge, migrations), or nothing, with
    // the reason in `why_not`, when it is damaged.
    std::optional<nlohmann::json> read_as_save(const std::string& text,
                                               std::string* why_not = nullptr) const;
    // Takes `merged` (this save merged with another, see merge_saves) as the save data, writes
    // it and applies its settings.
    void take_merged(const nlohmann::json& merged);

  private:
    UserFiles& _files;
    LevelCatalog& _catalog;
    const Clock& _clock;
    Log& _log;
    bool _debug_build;
    // The file on disk could not be read; it is moved aside before the first write.
    bool _keep_unreadable = false;
    // No file was seen at start and the first write failed: the disk may have been out of
    // reach, so a file that turns up later is the player's and is moved aside, not replaced.
    bool _start_unseen = false;

    Scheduler* _scheduler = nullptr;
    bool _write_pending = false;
    int _held = 0;             // live OneWrite scopes
    bool _held_write = false;  // a write was asked for inside them
    // Lets a deferred write that outlives the service do nothing.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    Notice _notice = Notice::NONE;
    std::string _unreadable_reason;
    bool _told_cannot_write = false;
    bool _last_write_failed = false;

    void _write(bool merge);
    bool _set_aside(const std::string& why);
    void _merge_with_disk();
    void _cap_histories();
    // Logs why (the disk's own reason by default), keeps the data and tells the player once.
    void _write_failed();
    void _write_failed(const std::string& reason);
    static std::string _problem_of(const std::optional<std::string>& text, nlohmann::json& parsed);
    void _merge_safe(const nlohmann::json& parsed);
    void _migrate_daily_calendar();
    void _migrate_campaign_slot();
    void _migrate_swipe_mark();
    void _migrate_public_settings_v22();
    void _migrate_unfinished_slots();
    void _migrate_endless_memory();

    nlohmann::json& _root();
    nlohmann::json& _settings();
    const nlohmann::json& _settings_view() const;
    nlohmann::json& _map(const char* key);
    const nlohmann::json* _completion_entry(int64_t level_id) const;
    const nlohmann::json* _daily_entry(const std::string& date) const;
    nlohmann::json& _endless();
    int64_t _highest(const char* key) const;
};

}  // namespace tw
