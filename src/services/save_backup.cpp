// Backups: the text written out, the checks a file read back must pass, and what it brings.
#include "services/save_backup.hpp"

#include <algorithm>
#include <vector>

#include "puzzle/json_limits.hpp"
#include "puzzle/json_read.hpp"
#include "services/save_manager.hpp"
#include "services/save_merge.hpp"

namespace tw {

using json = nlohmann::json;

namespace {

// Looks a key up without copying, giving a null value when the key or the object is missing, so
// callers can chain lookups and test only the kind. `none` is static so that the reference to it
// stays valid; other references live only as long as `data`.
const json& member(const json& data, const char* key) {
    static const json none;
    if (!data.is_object()) return none;
    const auto it = data.find(key);
    return it == data.end() ? none : *it;
}

int64_t count_entries(const json& map, bool (*counts)(const json&)) {
    if (!map.is_object()) return 0;
    return std::count_if(map.begin(), map.end(), counts);
}

bool any_entry(const json& entry) {
    return entry.is_object();
}

// A "score" key is enough whatever its value; without one, "completed" has to be true.
bool daily_cleared(const json& entry) {
    return entry.is_object() && (entry.contains("score") || json_bool(entry, "completed", false));
}

int64_t stars_of(const json& completed) {
    if (!completed.is_object()) return 0;
    int64_t total = 0;
    for (const json& entry : completed)
        total +=
            std::clamp<int64_t>(json_int(entry, "best_stars", json_int(entry, "stars", 0)), 0, 3);
    return total;
}

int64_t list_size(const json& list) {
    return list.is_array() ? static_cast<int64_t>(list.size()) : 0;
}

// The keys every save this game has written carries, with the kinds they hold.
bool looks_like_a_save(const json& parsed) {
    int64_t version = 0;
    // All three must hold together, because other JSON objects may parse just as well without
    // being a save. A missing member comes back as null and fails its test.
    return json_to_int(member(parsed, "version"), version) && version >= 1 &&
           member(parsed, "completed").is_object() && member(parsed, "settings").is_object();
}

// A count of zero or less adds nothing, which also hides a negative difference. 1 gives "1 more
// level" and 3 gives "3 more levels".
void add_part(std::vector<std::string>& parts, int64_t count, const char* one, const char* many) {
    if (count <= 0) return;
    parts.push_back(std::to_string(count) + " more " + (count == 1 ? one : many));
}

}  // namespace

std::string Backup::file_name(const std::string& date) {
    return "tumblewick-backup-" + date + ".json";
}

// Tests the same fields against the same limit as text() does, so once this is true text() has at
// least one part to show. A new field has to be added to both.
bool RestoreSummary::anything() const {
    return levels > 0 || stars > 0 || dailies > 0 || endless_boards > 0 || made_boards > 0 ||
           history > 0 || best_streak > 0;
}

std::string RestoreSummary::text() const {
    if (!anything()) return NOTHING_NEW_TEXT;
    std::vector<std::string> parts;
    add_part(parts, levels, "level", "levels");
    add_part(parts, stars, "star", "stars");
    add_part(parts, dailies, "daily puzzle", "daily puzzles");
    add_part(parts, endless_boards, "endless board", "endless boards");
    add_part(parts, made_boards, "made board", "made boards");
    add_part(parts, history, "clear in your stats", "clears in your stats");
    // This is the new best itself and not a gain, so it is worded without "more".
    if (best_streak > 0) parts.push_back("best streak " + std::to_string(best_streak));
    std::string out;
    for (const std::string& part : parts)
        out += (out.empty() ? "" : ", ") + part;
    return out;
}

// The counts are merged minus current, so they show what the restore adds and not what the backup
// holds. Only best_streak is an absolute value, set when it beats the current one: 5 now and 9
// merged gives 9, while 9 and 9 leaves it unset.
RestoreSummary summary_between(const json& now, const json& merged) {
    RestoreSummary out;
    out.levels = count_entries(member(merged, "completed"), any_entry) -
                 count_entries(member(now, "completed"), any_entry);
    out.stars = stars_of(member(merged, "completed")) - stars_of(member(now, "completed"));
    out.dailies = count_entries(member(merged, "daily"), daily_cleared) -
                  count_entries(member(now, "daily"), daily_cleared);
    out.endless_boards = json_int(member(merged, "endless"), "clears", 0) -
                         json_int(member(now, "endless"), "clears", 0);
    out.made_boards =
        list_size(member(merged, "made_boards")) - list_size(member(now, "made_boards"));
    out.history =
        list_size(member(merged, "clear_history")) - list_size(member(now, "clear_history"));
    const int64_t best = json_int(member(merged, "streaks"), "best", 0);
    if (best > json_int(member(now, "streaks"), "best", 0)) out.best_streak = best;
    return out;
}

std::string backup_text(const SaveManager& save) {
    // The indent of -1 writes everything on one line. With the replace handler, invalid UTF-8 in a
    // string becomes a replacement character; the default handler would throw and no backup would
    // be produced.
    return save.data.dump(-1, ' ', false, json::error_handler_t::replace);
}

// Only prepares the restore: the save is const here, and the player's data changes in
// apply_restore(). A refused plan carries its reason in `refusal` and is returned before any
// merge.
RestorePlan plan_restore(const SaveManager& save, const std::string& text) {
    RestorePlan plan;
    std::string why_not;
    const std::optional<json> read = save.read_as_save(text, &why_not);
    if (!read) {
        plan.refusal = std::string(Backup::DAMAGED_TEXT) + ": it is " + why_not + ".";
        return plan;
    }
    // Tests the keys in the text itself, not the value read_as_save() returned, so the answer
    // depends on what the file really holds.
    if (!looks_like_a_save(parse_json_limited(text, MAX_SAVE_BYTES).value)) {
        plan.refusal = Backup::FOREIGN_TEXT;
        return plan;
    }
    // This run's side is the newer one: its settings, streak and boards in progress stay.
    plan.merged = merge_saves(*read, save.data);
    plan.summary = summary_between(save.data, plan.merged);
    return plan;
}

// A plan that is not ok leaves the save untouched. `plan.merged` was built from the save data as
// it stood in plan_restore(), so the plan has to be applied before that data changes again.
void apply_restore(SaveManager& save, const RestorePlan& plan) {
    if (!plan.ok()) return;
    save.take_merged(plan.merged);
}

}  // namespace tw
