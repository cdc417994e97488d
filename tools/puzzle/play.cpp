// The play command: reads and checks the whole script first, so a bad one writes nothing,
// then plays it on the game's own services over headless ports with a stepped clock.
#include "play.hpp"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "calendar/calendar.hpp"
#include "input.hpp"
#include "ports_std/dir_resource_files.hpp"
#include "ports_std/dir_user_files.hpp"
#include "ports_std/headless_ports.hpp"
#include "ports_std/manual_clock.hpp"
#include "ports_std/sha256.hpp"
#include "puzzle/hint_engine.hpp"
#include "puzzle/json_read.hpp"
#include "puzzle/puzzle_types.hpp"
#include "services/level_catalog.hpp"
#include "services/save_manager.hpp"
#include "services/services.hpp"

namespace tw::puzzle_tool {

namespace {

namespace fs = std::filesystem;
using ordered_json = nlohmann::ordered_json;

// Any fixed seed will do: it only has to make the headline of a clear reproducible.
constexpr uint64_t HEADLINE_SEED = 1;
// A board from the input is played as this campaign level: its residents, its records.
constexpr int64_t BOARD_LEVEL_ID = 1;

// What a script can see of the game while it plays: the play state, the save it writes, the
// stepped clock and the list of what happened.
struct Session {
    // The members refer to objects that live in run_script, so a Session is valid only while that
    // function runs.
    GameState& game;
    SaveManager& save;
    ManualClock& clock;
    ManualScheduler& scheduler;
    // The signal handlers in run_script append to this same list, so "started" and "refused"
    // entries fall among the signals in the order they happened.
    ordered_json& events;
};

// Declared ahead because the types form a circle: Run takes an Action, Action points to an OpName,
// and OpName holds a Run.
struct Action;
using Run = void (*)(Session&, const Action&);

// Tells read_action which field of Action to fill. A new kind needs a case in its switch;
// LOCAL_TIME also marks the leading actions that run_script plays before it starts the board.
enum class Takes { NOTHING, TILE, TILES, MS, START, LOCAL_TIME };

// One row of OPS: the word a script writes in "do", the argument that goes with it, and the
// function that plays it. The lambdas in the table capture nothing, which is what lets them
// convert to the plain function pointer Run.
struct OpName {
    std::string_view name;
    Takes takes;
    Run run;
};

// One checked step of the script. Only the fields its op calls for are filled; the others keep
// these defaults.
struct Action {
    // Points into OPS, which lasts as long as the program. read_action throws when no row matches,
    // so the actions it returns have this set and run_script calls through it without a test.
    const OpName* op = nullptr;
    int tile = -1;
    bool reverse = false;
    std::vector<int> tiles;
    int64_t ms = 0;
    int64_t level_id = 0;  // start: a campaign level, or 0 for a mode
    std::string mode;      // start: "daily" or "endless"
    DateTime local;        // set_clock: the local time from then on
};

const char* mode_name(const GameState& game) {
    if (game.is_daily()) return "daily";
    if (game.is_endless()) return "endless";
    return game.is_code() ? "code" : "level";
}

// The board in play at the end, enough to play it again or to tell two boards apart.
ordered_json board_report(const GameState& game) {
    // Needs a board in play, since game.board() is dereferenced below without a test: started()
    // checks for one first, and run_script throws before its report when there is none.
    ordered_json board;
    board["mode"] = mode_name(game);
    board["level_id"] = game.current_level_id();
    if (game.is_daily()) board["date"] = game.daily_date();
    board["size"] = game.board()->size;
    board["regions"] = game.board()->regions;
    return board;
}

// Each start names its board, so a session that starts many can be checked board by board.
void started(Session& s) {
    if (s.game.board()) s.events.push_back({{"started", board_report(s.game)}});
}

// Serves both "swipe" and "cancel_swipe": the tiles are marked in script order between the begin
// and the end of one gesture, and keep decides whether the gesture is ended or cancelled.
void run_swipe(Session& s, const Action& a, bool keep) {
    s.game.begin_mark_gesture();
    for (const int tile : a.tiles)
        s.game.mark_in_gesture(tile);
    if (keep) {
        s.game.end_mark_gesture();
    } else {
        s.game.cancel_mark_gesture();
    }
}

// As the level select: a locked level does not open, and the board in play stays.
void run_start(Session& s, const Action& a) {
    // A level start leaves mode empty, so it falls past the first two tests. Only that kind of
    // start is checked against the save's unlocked levels.
    if (a.mode == "daily") {
        s.game.start_daily();
    } else if (a.mode == "endless") {
        s.game.start_endless();
    } else if (!s.save.is_unlocked(a.level_id)) {
        // A refusal is an event and not an error, so the script goes on with the board it has.
        // Level 7, when locked, gives "refused": "start", "level_id": 7 and the reason "level 7 is
        // locked". With no board in play yet, run_script stops with an exception after this
        // action.
        s.events.push_back({{"refused", "start"},
                            {"level_id", a.level_id},
                            {"reason", "level " + std::to_string(a.level_id) + " is locked"}});
        // Leaves before started(), which would otherwise list the old board as newly started.
        return;
    } else {
        s.game.start_level(a.level_id);
    }
    started(s);
}

// What the game does when it is sent to the background, and when it comes back.
void run_pause(Session& s, const Action&) {
    // run_resume releases this same BACKGROUND hold, so the two functions must name the same one.
    s.game.hold_clock(GameState::ClockHold::BACKGROUND);
    s.game._flush_pending_save();
}

void run_resume(Session& s, const Action&) {
    s.game.release_clock(GameState::ClockHold::BACKGROUND);
}

void run_replay(Session& s, const Action&) {
    s.game.replay();
    started(s);
}

// read_action finds an action by its name here, and known_actions lists the names in this order
// for the error message. Some names are also written out elsewhere: "cycle" and "replay" in
// read_action, "start" and "set_clock" in starts_own_board. Renaming one of those rows means
// changing those places too.
constexpr OpName OPS[] = {
    {"double_tap", Takes::TILE,
     [](Session& s, const Action& a) { s.game.double_tap_tile(a.tile); }},
    {"tap", Takes::TILE, [](Session& s, const Action& a) { s.game.single_tap_tile(a.tile); }},
    {"mark", Takes::TILE, [](Session& s, const Action& a) { s.game.mark_empty_x(a.tile); }},
    {"cycle", Takes::TILE,
     [](Session& s, const Action& a) { s.game.cycle_tile(a.tile, a.reverse); }},
    {"swipe", Takes::TILES, [](Session& s, const Action& a) { run_swipe(s, a, true); }},
    {"cancel_swipe", Takes::TILES, [](Session& s, const Action& a) { run_swipe(s, a, false); }},
    {"undo", Takes::NOTHING, [](Session& s, const Action&) { s.game.undo(); }},
    {"restart", Takes::NOTHING, [](Session& s, const Action&) { s.game.restart_level(); }},
    {"retry", Takes::NOTHING, [](Session& s, const Action&) { s.game.retry_after_strikes(); }},
    {"hint", Takes::NOTHING, [](Session& s, const Action&) { s.game.request_hint(); }},
    {"apply_hint", Takes::NOTHING, [](Session& s, const Action&) { s.game.apply_pending_hint(); }},
    {"cancel_hint", Takes::NOTHING,
     [](Session& s, const Action&) { s.game.cancel_pending_hint(); }},
    {"no_strike", Takes::NOTHING,
     [](Session& s, const Action&) { s.game.enable_no_strike_mode(); }},
    {"wait", Takes::MS, [](Session& s, const Action& a) { s.scheduler.advance(a.ms); }},
    {"start", Takes::START, run_start},
    {"replay", Takes::NOTHING, run_replay},
    {"pause", Takes::NOTHING, run_pause},
    {"resume", Takes::NOTHING, run_resume},
    {"set_clock", Takes::LOCAL_TIME,
     [](Session& s, const Action& a) { s.clock.set_local(a.local); }},
};

// The whole input after checking. read_script fills it before any directory or file is written,
// and run_script plays it without looking at the JSON input again.
struct Script {
    // At most one of the two: a board to write as a one-level catalog, or a shipped level.
    // Without either the first action starts the board.
    std::optional<json> board_level;
    std::optional<int64_t> level_id;
    // Stays empty when the script brings its own board; run_play then uses a temporary directory
    // in its place.
    fs::path resource_root;  // the directory that holds data/, for shipped levels
    std::vector<std::pair<std::string, json>> settings;
    std::vector<Action> actions;
};

// The size of a level's board for checking tiles; throws when the script cannot play it.
using LevelSize = std::function<int(int64_t level_id)>;

// Swallows the catalog's complaints while the script is checked; the checks say it better.
class QuietLog : public Log {
  public:
    void error(const std::string&) override {}
};

// Integers, and reals with no fraction; 3.5, "3" and true are not.
bool whole_number(const json& value, int64_t& out) {
    // 3.0 equals its own truncation and goes on to json_to_int; 3.5 truncates to 3, differs, and
    // is refused here instead of being rounded.
    if (value.is_number_float() && std::trunc(value.get<double>()) != value.get<double>()) {
        return false;
    }
    return json_to_int(value, out);
}

// Tiles count from 0, so size 5 gives "the board (tiles 0..24)".
std::string tile_range(int size) {
    return "the board (tiles 0.." + std::to_string(size * size - 1) + ")";
}

// --- the board and the level ------------------------------------------------------------

std::vector<int> read_clues(const json& board, int size) {
    // A missing or null "clues" gives an empty list, which read_board_level takes as a reason to
    // leave the key out of the level.
    const auto it = board.find("clues");
    if (it == board.end() || it->is_null()) return {};
    // The cast comes before the multiplication, so the product is computed as size_t and compares
    // with it->size() without mixing signs.
    const size_t total = static_cast<size_t>(size) * size;
    if (!it->is_array() || it->size() != total) {
        throw InputError("\"clues\" must be a list of " + std::to_string(total) +
                         " tile states (-1 for none), got " + describe(*it));
    }
    std::vector<int> clues;
    for (const json& entry : *it) {
        int64_t state = 0;
        if (!whole_number(entry, state) || state < -1 || state > 3) {
            // Entries are pushed only after they pass, so clues.size() is the index of the one
            // being checked: a bad third entry is reported as entry 2.
            throw InputError("\"clues\" entry " + std::to_string(clues.size()) +
                             " must be -1 (none) or a tile state 0..3, got " + describe(entry));
        }
        clues.push_back(static_cast<int>(state));
    }
    return clues;
}

// The board as a level record, with the size it needs for checking tiles.
json read_board_level(const json& value, int& size) {
    if (!value.is_object()) {
        throw InputError("\"board\" must be an object with \"size\" and \"regions\", got " +
                         describe(value));
    }
    // The readers called in this block report problems without saying where they are. The handler
    // puts "board": in front of each message, so an error in the board's "size" cannot be mistaken
    // for one elsewhere in the script.
    try {
        const Layout layout = read_layout(value);
        require_meadows(layout);
        // The id is fixed, whatever "id" the input may carry. A later "start" in the script must
        // use this same number to open the board again.
        json level = {{"id", BOARD_LEVEL_ID}, {"size", layout.size}, {"regions", layout.regions}};
        if (value.contains("solution") && !value["solution"].is_null()) {
            const std::vector<int> solution =
                read_tiles(value, "solution", layout.size, Need::REQUIRED);
            require_distinct("solution", solution);
            level["solution"] = solution;
        }
        const std::vector<int> clues = read_clues(value, layout.size);
        if (!clues.empty()) level["clues"] = clues;
        // Set after the checks have passed, so the caller's size is unchanged when the board is
        // refused.
        size = layout.size;
        return level;
    } catch (const InputError& e) {
        throw InputError(std::string("\"board\": ") + e.what());
    }
}

// The game's data directory (the one that holds levels.json), or the directory above it.
// The catalog asks for "data/levels.json" and for shards as "data/<file>", so it reads
// from the directory that holds data/.
fs::path resource_root_for(const Flags& flags) {
    const std::string given = flags.text("--data", TUMBLEWICK_SOURCE_DIR "/data");
    // Made absolute first, so that even a relative "." or "data" has a real parent directory to
    // return. Normalizing removes "." and ".." parts, which the tests on the last name below
    // depend on.
    fs::path dir = fs::absolute(fs::path(given)).lexically_normal();
    // Normalizing keeps a final slash, which leaves the last name empty: "/game/data/" becomes
    // "/game/data" here, and the comparison with "data" below then works.
    if (!dir.has_filename()) dir = dir.parent_path();  // a trailing slash
    std::error_code ec;
    // Both accepted forms lead to the same root: "/game" holds data/levels.json and is returned as
    // it is, while "/game/data" holds levels.json and gives its parent "/game". The calls with ec
    // treat a path that cannot be examined as not being a file, so the user gets the message below
    // and not a filesystem exception.
    if (fs::is_regular_file(dir / "data" / "levels.json", ec)) return dir;
    if (!fs::is_regular_file(dir / "levels.json", ec)) {
        throw InputError("--data " + describe_arg(given) +
                         " is not a game data directory: it holds no levels.json");
    }
    // A directory called "levels" would pass the test above, but the catalog would then look for
    // data/levels.json beside it and not inside it.
    if (dir.filename() != "data") {
        throw InputError("--data " + describe_arg(given) +
                         " must be called data: the level files name each other as data/...");
    }
    return dir.parent_path();
}

int64_t read_level_id(const json& value) {
    int64_t id = 0;
    // Ids start at 1, which keeps 0 free to mean "no level, a mode instead" in Action::level_id.
    if (!whole_number(value, id) || id < 1) {
        throw InputError("\"level_id\" must be a positive integer, got " + describe(value));
    }
    return id;
}

// The size of the shipped level's board; the level must exist and build.
int shipped_level_size(const fs::path& root, int64_t level_id) {
    // A catalog is opened anew on each call: once for a "level_id" at the top of the script and
    // once for each "start" that names a level. It serves only the check; play builds its own
    // through Services.
    const DirResourceFiles files(root);
    QuietLog quiet;
    LevelCatalog catalog(files, quiet);
    const std::string where = describe_arg((root / "data").string());
    if (catalog.get_level(level_id).empty()) {
        throw InputError("\"level_id\" " + std::to_string(level_id) + " is not a level in " +
                         where);
    }
    const int64_t size = json_int(catalog.get_level(level_id), "size", 0);
    // Tested before make_board, so a level that is too large gets a message with its size and not
    // the general one about a board that cannot be built.
    if (size > PuzzleTypes::MAX_SIZE) {
        throw InputError("level " + std::to_string(level_id) + " in " + where + " is " +
                         std::to_string(size) + "x" + std::to_string(size) +
                         ", larger than the game's " + std::to_string(PuzzleTypes::MAX_SIZE) + "x" +
                         std::to_string(PuzzleTypes::MAX_SIZE));
    }
    const std::optional<PuzzleBoard> board = catalog.make_board(level_id);
    if (!board || board->size < 1) {
        throw InputError("level " + std::to_string(level_id) + " in " + where +
                         " cannot be built into a board");
    }
    return board->size;
}

// --- settings ----------------------------------------------------------------------------

std::string kind_name(const json& value) {
    if (value.is_boolean()) return "true or false";
    if (value.is_number()) return "a number";
    if (value.is_string()) return "a text";
    if (value.is_object()) return "an object";
    return value.type_name();
}

// The JSON library keeps signed, unsigned and floating numbers as separate types. Treating them as
// one kind lets a setting whose default is 1.0 accept a plain 1; anything else must match in type
// exactly.
bool same_kind(const json& a, const json& b) {
    if (a.is_number() || b.is_number()) return a.is_number() && b.is_number();
    return a.type() == b.type();
}

// Only the save file's own keys, each of the kind the game stores, so a misspelt key
// cannot silently leave a setting at its default.
std::vector<std::pair<std::string, json>> read_settings(const json& doc) {
    const auto it = doc.find("settings");
    if (it == doc.end() || it->is_null()) return {};
    if (!it->is_object()) {
        throw InputError("\"settings\" must be an object of save-file settings, got " +
                         describe(*it));
    }
    // The accepted keys and their kinds come from the save's own defaults, so a setting added
    // there is accepted here without a second list to maintain.
    const json defaults = SaveManager::default_data()["settings"];
    std::vector<std::pair<std::string, json>> settings;
    for (const auto& [key, value] : it->items()) {
        const auto known = defaults.find(key);
        if (known == defaults.end()) {
            throw InputError("\"settings\": " + describe(json(key)) +
                             " is not a setting of the save file");
        }
        if (!same_kind(*known, value)) {
            throw InputError("\"settings\": " + describe(json(key)) + " must be " +
                             kind_name(*known) + ", got " + describe(value));
        }
        settings.emplace_back(key, value);
    }
    return settings;
}

// --- actions -----------------------------------------------------------------------------

std::string known_actions() {
    std::string names;
    for (const OpName& entry : OPS) {
        if (!names.empty()) names += ", ";
        names += entry.name;
    }
    return names;
}

// What the script's checks know of the board in play at an action: its size, 0 when only
// play can tell (a daily or endless start), and whether a replay keeps it.
struct BoardSoFar {
    // read_action updates this as it walks the script, so each tile is checked against the board
    // that the starts before it lead to.
    int size = 0;
    bool replay_keeps = true;
};

// Words for the same limit that checked_size applies: size 7 gives tiles 0..48, and size 0 gives
// the range of the largest board.
std::string board_range(int size) {
    return size > 0 ? tile_range(size)
                    : "every board (tiles 0.." +
                          std::to_string(PuzzleTypes::MAX_SIZE * PuzzleTypes::MAX_SIZE - 1) + ")";
}

// An unknown size, 0, is checked as the largest board, so only tiles that no board can have are
// refused while the script is read.
int checked_size(int size) {
    return size > 0 ? size : PuzzleTypes::MAX_SIZE;
}

int read_tile(const json& action, const std::string& where, int size) {
    const auto it = action.find("tile");
    if (it == action.end()) throw InputError(where + "missing \"tile\"");
    int64_t tile = 0;
    if (!whole_number(*it, tile)) {
        throw InputError(where + "\"tile\" must be an integer, got " + describe(*it));
    }
    // Compared as 64-bit numbers before the narrowing below, so a huge value is refused and cannot
    // wrap into range. On a board of size 5, 24 passes and 25 does not.
    if (tile < 0 || tile >= static_cast<int64_t>(checked_size(size)) * checked_size(size)) {
        throw InputError(where + "\"tile\" is " + std::to_string(tile) + ", outside " +
                         board_range(size));
    }
    return static_cast<int>(tile);
}

int64_t read_ms(const json& value, const std::string& where) {
    const auto ms = value.find("ms");
    if (ms == value.end()) throw InputError(where + "missing \"ms\"");
    int64_t out = 0;
    // Both ends are allowed: a wait of 0 is valid, and so is one of exactly MAX_WAIT_MS.
    if (!whole_number(*ms, out) || out < 0 || out > MAX_WAIT_MS) {
        throw InputError(where + "\"ms\" must be an integer from 0 to " +
                         std::to_string(MAX_WAIT_MS) + ", got " + describe(*ms));
    }
    return out;
}

// {"level_id": N} or {"mode": "daily" | "endless"}; moves `board` to what it starts.
void read_start(const json& value, const std::string& where, const LevelSize& level_size,
                Action& action, BoardSoFar& board) {
    // contains looks only at the key, so a "level_id" of null still counts as given and clashes
    // with a "mode" beside it.
    const bool has_level = value.contains("level_id");
    const bool has_mode = value.contains("mode");
    if (has_level && has_mode) throw InputError(where + "give \"level_id\" or \"mode\", not both");
    if (!has_level && !has_mode) throw InputError(where + "missing \"level_id\" or \"mode\"");
    if (has_mode) {
        const json& mode = value["mode"];
        // A value that is not a string equals neither word and is refused here, so the
        // get<std::string>() below cannot meet another type.
        if (mode != "daily" && mode != "endless") {
            throw InputError(where + "\"mode\" must be \"daily\" or \"endless\", got " +
                             describe(mode));
        }
        action.mode = mode.get<std::string>();
        // The size becomes 0 for both modes, because it is not known until play. Tiles after this
        // start are checked against the largest board until a later start names a level.
        board = {0, action.mode == "daily"};
        return;
    }
    try {
        action.level_id = read_level_id(value["level_id"]);
        // level_size throws for a level that the script cannot play, and the handler below adds
        // which action asked for it. The board state moves on only when the lookup succeeds.
        board = {level_size(action.level_id), true};
    } catch (const InputError& e) {
        throw InputError(where + e.what());
    }
}

// "YYYY-MM-DDTHH:MM:SS", a real date and time of day, with no offset.
bool parse_local_time(const std::string& text, DateTime& out) {
    // The pattern has exactly 19 characters. Checking the length first also keeps the fixed
    // positions used below inside the text.
    if (text.size() != 19) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        // Builds the expected character for each position: dashes at 4 and 7, T at 10, colons at
        // 13 and 16. A '0' stands for any digit, so "2026-01-01T12:00:00" fits, while a space in
        // place of the T does not.
        const char want = i == 4 || i == 7 ? '-' : i == 10 ? 'T' : i == 13 || i == 16 ? ':' : '0';
        if (want == '0' ? (text[i] < '0' || text[i] > '9') : text[i] != want) return false;
    }
    // The loop has shown that these slices hold nothing but digits, so std::stoi cannot throw and
    // no field can be negative.
    const auto field = [&](size_t at, size_t length) { return std::stoi(text.substr(at, length)); };
    const DateTime time{field(0, 4),  field(5, 2),  field(8, 2),
                        field(11, 2), field(14, 2), field(17, 2)};
    const std::string date = Calendar::format_date(time.year, time.month, time.day);
    // An index of 0 is read as "not a real date". Since 1970-01-01 is let through by name, that
    // one day is not turned away with the impossible ones.
    const bool real_date = Calendar::day_index(date) != 0 || date == "1970-01-01";
    // Only the upper limits need a test, as digits cannot spell a negative number. 23:59:59 is the
    // last time accepted; 24:00:00 and a leap second written as :60 are refused.
    if (!real_date || time.hour > 23 || time.minute > 59 || time.second > 59) return false;
    out = time;
    return true;
}

DateTime read_local_time(const json& action, const std::string& where) {
    const auto it = action.find("local");
    if (it == action.end()) throw InputError(where + "missing \"local\"");
    DateTime time;
    // The type is tested first, so get<std::string>() runs only on a string; a number or null goes
    // straight to the message.
    if (!it->is_string() || !parse_local_time(it->get<std::string>(), time)) {
        throw InputError(where + "\"local\" must be a local time YYYY-MM-DDTHH:MM:SS, got " +
                         describe(*it));
    }
    return time;
}

// Finds the op, reads the argument it takes, and returns an action ready to play. board is passed
// by reference because a "start" changes the size that later actions are checked against, so
// actions must be read in script order.
Action read_action(const json& value, size_t index, const LevelSize& level_size,
                   BoardSoFar& board) {
    const std::string at = "actions[" + std::to_string(index) + "]";
    if (!value.is_object()) {
        throw InputError(at + " must be an object with \"do\", got " + describe(value));
    }
    const auto does = value.find("do");
    if (does == value.end()) throw InputError(at + ": missing \"do\"");
    if (!does->is_string()) {
        throw InputError(at + ": \"do\" must be an action name, got " + describe(*does));
    }
    const std::string name = does->get<std::string>();
    Action action;
    for (const OpName& candidate : OPS) {
        // The loop variable has to stay a reference: the address kept here must be that of the row
        // in OPS and not of a copy that ends with the loop.
        if (candidate.name == name) action.op = &candidate;
    }
    if (action.op == nullptr) {
        throw InputError(at + ": unknown action " + describe(*does) +
                         " (known: " + known_actions() + ")");
    }
    // Put in front of the messages from here on, so a bad tile in the fourth action of a script
    // reads as: actions[3] (tap): "tile" is 30, outside the board (tiles 0..24).
    const std::string where = at + " (" + name + "): ";
    switch (action.op->takes) {
        case Takes::NOTHING:
            break;
        case Takes::TILE:
            action.tile = read_tile(value, where, board.size);
            break;
        case Takes::TILES:
            try {
                // read_tiles knows nothing of actions, so its errors are caught and thrown again
                // with the action's place in front.
                action.tiles = read_tiles(value, "tiles", checked_size(board.size), Need::REQUIRED);
            } catch (const InputError& e) {
                throw InputError(where + e.what());
            }
            break;
        case Takes::MS:
            action.ms = read_ms(value, where);
            break;
        case Takes::START:
            read_start(value, where, level_size, action, board);
            break;
        case Takes::LOCAL_TIME:
            action.local = read_local_time(value, where);
            break;
    }
    if (name == "replay" && !board.replay_keeps) board.size = 0;
    if (name == "cycle") {
        const auto reverse = value.find("reverse");
        // "reverse" is optional: a missing or null value leaves the default, false. It is looked
        // at only for "cycle"; on any other action the key is ignored.
        if (reverse != value.end() && !reverse->is_null()) {
            if (!reverse->is_boolean()) {
                throw InputError(where + "\"reverse\" must be true or false, got " +
                                 describe(*reverse));
            }
            action.reverse = reverse->get<bool>();
        }
    }
    return action;
}

// board is taken by value: the walk moves its own copy from start to start, and the caller's
// opening state is left as it was.
std::vector<Action> read_actions(const json& doc, const LevelSize& level_size, BoardSoFar board) {
    const auto it = doc.find("actions");
    if (it == doc.end()) throw InputError("missing \"actions\"");
    if (!it->is_array()) {
        throw InputError("\"actions\" must be a list of actions, got " + describe(*it));
    }
    // The count is checked before any entry is read. Reading can be costly, since a "start" that
    // names a shipped level opens the catalog.
    if (it->size() > static_cast<size_t>(MAX_PLAY_ACTIONS)) {
        throw InputError("\"actions\" holds " + std::to_string(it->size()) +
                         " entries, more than " + std::to_string(MAX_PLAY_ACTIONS));
    }
    // Its size doubles as the index of the entry being read, because each action is pushed before
    // the next is parsed.
    std::vector<Action> actions;
    actions.reserve(it->size());
    for (const json& value : *it)
        actions.push_back(read_action(value, actions.size(), level_size, board));
    return actions;
}

// The first action, after any set_clock (which comes before the board), is a start.
bool starts_own_board(const json& doc) {
    // Runs before the actions are checked, so it must cope with any shape: a missing list, an
    // entry that is not an object or one without "do" gives null values here and the answer false,
    // not an exception.
    const json actions = doc.value("actions", json());
    if (!actions.is_array()) return false;
    for (const json& action : actions) {
        const json does = action.is_object() ? action.value("do", json()) : json();
        // The first entry that is not a set_clock decides: set_clock then start gives true, tap
        // then start gives false. A list of nothing but set_clock ends at the false below.
        if (does != "set_clock") return does == "start";
    }
    return false;
}

Script read_script(const Flags& flags, const json& doc) {
    // These test for the key and not its value: a "board" of null counts as given and is then
    // refused by read_board_level for not being an object.
    const bool has_board = doc.contains("board");
    const bool has_level = doc.contains("level_id");
    if (has_board && has_level) throw InputError("give \"board\" or \"level_id\", not both");
    if (!has_board && !has_level && !starts_own_board(doc)) {
        throw InputError("missing \"board\" or \"level_id\" (or a \"start\" as the first action)");
    }
    Script script;
    BoardSoFar board;
    LevelSize level_size;
    if (has_board) {
        if (flags.has("--data")) {
            throw InputError("--data is only for shipped levels; a \"board\" brings its own level");
        }
        script.board_level = read_board_level(doc["board"], board.size);
        // Keeps its own copy of the size, because this lookup answers for the script's board
        // throughout. Only BOARD_LEVEL_ID exists in the one-level catalog, so any other id is
        // refused while reading and not during play.
        level_size = [size = board.size](int64_t id) {
            if (id != BOARD_LEVEL_ID) {
                throw InputError("\"level_id\" " + std::to_string(id) +
                                 " is not a level of the script's board (it plays as level " +
                                 std::to_string(BOARD_LEVEL_ID) + ")");
            }
            return size;
        };
    } else {
        script.resource_root = resource_root_for(flags);
        level_size = [root = script.resource_root](int64_t id) {
            return shipped_level_size(root, id);
        };
        if (has_level) {
            script.level_id = read_level_id(doc["level_id"]);
            // Without a "level_id" the size stays 0 until the opening "start" is read and sets it.
            board.size = level_size(*script.level_id);
        }
    }
    script.settings = read_settings(doc);
    script.actions = read_actions(doc, level_size, board);
    return script;
}

// --- playing -----------------------------------------------------------------------------

// A fresh directory under the system's temporary directory, removed with its contents.
class ScratchDir {
  public:
    // mkdtemp creates the directory and writes its final name over the X's in the buffer it is
    // given. The pattern therefore has to be a modifiable string, and it is stored as the path
    // only after the call succeeds.
    explicit ScratchDir(const std::string& purpose) {
        std::string pattern =
            (fs::temp_directory_path() / ("tumblewick-play-" + purpose + "-XXXXXX")).string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot create a temporary directory " + pattern);
        }
        _path = pattern;
    }
    ~ScratchDir() {
        // The form with an error code is used because a destructor must not throw: one may run
        // while another exception is already on its way to main.
        std::error_code ec;
        fs::remove_all(_path, ec);
    }
    // A copy would delete the directory when it ended, while the original still used it.
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const fs::path& path() const { return _path; }

  private:
    fs::path _path;
};

// Writes the directory shape the catalog reads, data/levels.json under root, with the script's
// board as the only entry in "levels".
void write_catalog(const fs::path& root, const json& level) {
    fs::create_directories(root / "data");
    const fs::path file = root / "data" / "levels.json";
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << json{{"levels", json::array({level})}}.dump() << '\n';
    // Closed before the test, because the text may still sit in the stream's buffer: a full disk
    // may show only when close writes it out.
    out.close();
    if (out.fail()) throw std::runtime_error("cannot write " + file.string());
}

// --save-dir: checked before play, created only once the script is known to be good.
std::optional<fs::path> save_dir_for(const Flags& flags) {
    // No value means that the caller named no directory, and run_play then saves into a temporary
    // one. A path that does not exist yet passes.
    if (!flags.has("--save-dir")) return std::nullopt;
    const std::string given = flags.text("--save-dir", "");
    const fs::path dir(given);
    std::error_code ec;
    if (fs::exists(dir, ec) && !fs::is_directory(dir, ec)) {
        throw InputError("--save-dir " + describe_arg(given) + " is not a directory");
    }
    return dir;
}

// ordered_json keeps keys in the order they are added, so "signal" comes first in each event,
// ahead of the details the handlers add.
ordered_json signal_event(const char* name) {
    return ordered_json{{"signal", name}};
}

ordered_json run_script(const Script& script, const fs::path& resource_root,
                        const fs::path& save_dir, bool& save_failed) {
    // The tool keeps UTC as its local time: the session starts at noon on a fixed day, and
    // waits walk the calendar on from there (or from the time a script sets).
    ManualClock clock;
    // Set before Services is built, so the game's services start out on this day.
    clock.set_local({2026, 1, 1, 12, 0, 0});
    ManualScheduler scheduler(clock);
    StderrLog log;
    PcgRandom random(HEADLINE_SEED);
    SilentAudioOut audio_out;
    NoAndroidBridge android;
    HeadlessPlatformInfo platform(false);
    const Sha256Digest digest;
    const DirResourceFiles resources(resource_root);
    DirUserFiles user_files(save_dir);
    // The ports are locals declared above Services, so they are destroyed after it; a new port has
    // to be declared above this line too.
    Services services(Ports{resources, user_files, clock, scheduler, log, random, audio_out,
                            android, platform, digest});
    GameState& game = services.game;

    // The handlers are connected before the settings are applied and before any board starts, so
    // signals sent during those steps are listed as well.
    ordered_json events = ordered_json::array();
    // Declared after events and therefore destroyed before it. The handlers write to that list by
    // reference, so this order matters.
    std::vector<Connection> connections;
    connections.push_back(
        game.board_changed.connect([&] { events.push_back(signal_event("board_changed")); }));
    connections.push_back(
        game.invalid_placement.connect([&](int cell, const std::string& reason, int strikes) {
            ordered_json event = signal_event("invalid_placement");
            event["cell"] = cell;
            event["reason"] = reason;
            event["strikes"] = strikes;
            events.push_back(std::move(event));
        }));
    connections.push_back(game.strikes_exhausted.connect(
        [&] { events.push_back(signal_event("strikes_exhausted")); }));
    connections.push_back(game.hint_previewed.connect([&](const HintRecord& hint) {
        ordered_json event = signal_event("hint_previewed");
        event["hint"] = ordered_json(json(hint));
        events.push_back(std::move(event));
    }));
    connections.push_back(
        game.level_completed.connect([&](int64_t level_id, int stars, int hints_used) {
            ordered_json event = signal_event("level_completed");
            event["level_id"] = level_id;
            event["stars"] = stars;
            event["hints_used"] = hints_used;
            events.push_back(std::move(event));
        }));

    for (const auto& [key, value] : script.settings)
        services.save.set_setting(key, value);
    Session session{game, services.save, clock, scheduler, events};
    // The clock a script sets before its first move is the one its session opens on, so the
    // board given at the top is begun on that day.
    size_t next = 0;
    // No board is needed for these, so this loop does not test for one. With set_clock, tap,
    // set_clock it stops at index 1; the board is then started, and the loop further down plays
    // the tap and the second set_clock in their places.
    for (; next < script.actions.size() && script.actions[next].op->takes == Takes::LOCAL_TIME;
         ++next)
        script.actions[next].op->run(session, script.actions[next]);
    if (script.board_level || script.level_id) {
        // Calls start_level directly and not through run_start, so the unlocked test there does
        // not apply and no "started" event is added. A script with its own board has no level_id
        // and opens BOARD_LEVEL_ID, the id read_board_level gave it.
        game.start_level(script.level_id.value_or(BOARD_LEVEL_ID));
        if (!game.board()) throw std::runtime_error("the level could not be started");
    }
    for (; next < script.actions.size(); ++next) {
        script.actions[next].op->run(session, script.actions[next]);
        // Tested after each action, because the next one and the final report rely on a board.
        // This is where a script ends whose opening "start" was refused as locked.
        if (!game.board()) throw std::runtime_error("the board could not be started");
    }
    // The tool ending is the window closing: the game writes the board as it stands.
    game._flush_pending_save();
    // Read after the last flush, so a failure of that final write counts too.
    save_failed = services.save.last_write_failed();

    ordered_json result;
    // The list is moved out here, while the session and the handlers still refer to it, so nothing
    // more may be played after this point.
    result["events"] = std::move(events);
    result["board"] = board_report(game);
    result["cells"] = game.board()->cells;
    result["strikes"] = game.strikes();
    result["last_error_reason"] = game.last_error().reason;
    result["last_check_message"] = game.last_check_message();
    result["hints_used_this_level"] = game.hints_used_this_level();
    result["hint_tier"] = game.hint_tier();
    result["elapsed_ms"] = game.elapsed_ms();
    // The "last_" score fields appear only when the game is completing a level at the end; a
    // reader of the result must expect them to be absent otherwise.
    if (game.completing()) {
        result["last_score"] = game.last_clear().score;
        result["last_stars"] = game.last_clear().stars;
        result["last_score_reason"] = game.last_clear().score_reason;
        result["last_headline"] = game.last_clear().headline;
        result["last_streak"] = game.last_clear().streak;
    }
    return result;
}

}  // namespace

int run_play(const Flags& flags, Streams& io) {
    // Input and flags are checked in full by this line and the next, before any directory is made.
    const Script script = read_script(flags, read_object(io.in));
    const std::optional<fs::path> kept_save_dir = save_dir_for(flags);

    // Declared at function level so that the directory outlives run_script, which reads the level
    // from it. It is removed when run_play returns, and also when an exception leaves it.
    std::optional<ScratchDir> board_root;
    fs::path resource_root = script.resource_root;
    if (script.board_level) {
        // Built in place, since a ScratchDir cannot be copied.
        board_root.emplace("level");
        write_catalog(board_root->path(), *script.board_level);
        resource_root = board_root->path();
    }
    std::optional<ScratchDir> scratch_save;
    fs::path save_dir;
    if (kept_save_dir) {
        std::error_code ec;
        // A directory that already exists is not an error here, so a second run can use the same
        // one and find the save of the first.
        fs::create_directories(*kept_save_dir, ec);
        if (ec) {
            throw InputError("--save-dir " + describe_arg(kept_save_dir->string()) +
                             " cannot be created: " + ec.message());
        }
        save_dir = *kept_save_dir;
    } else {
        scratch_save.emplace("save");
        save_dir = scratch_save->path();
    }

    bool save_failed = false;
    const ordered_json result = run_script(script, resource_root, save_dir, save_failed);
    // An indent of -1 keeps the document on one line. Text that is not valid UTF-8 gets
    // replacement characters, where the default handler would throw and lose the whole result.
    io.out << result.dump(-1, ' ', false, json::error_handler_t::replace) << '\n';
    // The result has been printed by now, so a failed save costs only the exit status and one line
    // on standard error. A failure in the temporary directory is not reported, because that save
    // is thrown away anyway.
    if (kept_save_dir && save_failed) {
        io.err << "tumblewick-puzzle: the save in --save-dir "
               << describe_arg(kept_save_dir->string()) << " could not be written\n";
        return 1;
    }
    return 0;
}

}  // namespace tw::puzzle_tool
