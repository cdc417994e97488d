// The commands of tumblewick-puzzle: each reads its flags and input, calls the core once
// and writes one JSON document (or, for show, a drawing).
#include "commands.hpp"

#include <cstdint>
#include <limits>

#include "board_drawing.hpp"
#include "input.hpp"
#include "play.hpp"
#include "puzzle/board_code.hpp"
#include "puzzle/human_grade.hpp"
#include "puzzle/puzzle_canon.hpp"
#include "puzzle/puzzle_generator.hpp"
#include "puzzle/puzzle_solver.hpp"
#include "puzzle/puzzle_types.hpp"

namespace tw::puzzle_tool {

namespace {

// Enough for any script; a larger cap only makes the output huge.
constexpr int64_t MAX_COUNT_CAP = 100000;
// Ceiling for --attempts. It fits in an int, so the cast in run_generate loses nothing. The help
// text of generate repeats the number as a literal and has to change with it.
constexpr int64_t MAX_ATTEMPTS = 100000;
// The generate help text also states this default as a literal, so both have to be changed
// together.
constexpr int DEFAULT_ATTEMPTS = 800;  // generate_unique's own default

void write_json(std::ostream& out, const json& doc) {
    out << doc.dump(-1, ' ', false, json::error_handler_t::replace) << '\n';
}

// Parses --max before it touches the input, so a bad flag is reported without waiting for standard
// input. The layout is passed on without require_meadows, unlike in grade and show.
int run_count(const Flags& flags, Streams& io) {
    // The cast is lossless because integer() has already refused anything outside
    // 1..MAX_COUNT_CAP. The default of 2 is the smallest cap that can tell one solution from
    // several.
    const auto cap = static_cast<int>(flags.integer("--max", 1, MAX_COUNT_CAP, 2));
    const json doc = read_object(io.in);
    const Layout layout = read_layout(doc);
    // read_tiles checks only the kind and range of the entries, so a tile repeated in a list or
    // present in both lists reaches count_solutions as given. A missing or null list arrives empty
    // and sets no condition.
    const auto fixed = read_tiles(doc, "fixed", layout.size, Need::OPTIONAL);
    const auto blocked = read_tiles(doc, "blocked", layout.size, Need::OPTIONAL);
    // A layout that is not N connected meadows is a question with the answer 0, not an error.
    write_json(io.out,
               PuzzleSolver::count_solutions(layout.size, layout.regions, fixed, blocked, cap));
    // Finding no solution is still an answer, so the status is 0 whatever the count.
    return 0;
}

// Takes everything from the flags and leaves io.in alone. A search that finds nothing is an
// ordinary outcome with status 1, while bad flags leave through InputError.
int run_generate(const Flags& flags, Streams& io) {
    const auto size = static_cast<int>(flags.required_integer("--size", 1, PuzzleTypes::MAX_SIZE));
    // The bounds are the full int64_t range, so only text that is not a 64-bit integer can fail,
    // such as 9223372036854775808. These exact bounds also make range_text say "a 64-bit integer"
    // instead of printing both limits.
    const int64_t seed = flags.required_integer("--seed", std::numeric_limits<int64_t>::min(),
                                                std::numeric_limits<int64_t>::max());
    const auto attempts =
        static_cast<int>(flags.integer("--attempts", 1, MAX_ATTEMPTS, DEFAULT_ATTEMPTS));
    PuzzleGenerator generator;
    const GeneratorResult result = generator.generate_unique(size, seed, attempts);
    // Written before the outcome is tested, so a failed search also leaves a JSON document on
    // standard output. reject_failed_generation recognises that document when it is fed to a
    // command that needs a board.
    write_json(io.out, result);
    if (result.ok) return 0;
    // The explanation goes to the error stream so that standard output stays a single parseable
    // JSON document.
    io.err << "tumblewick-puzzle: no puzzle with exactly one solution found for size " << size
           << " in " << attempts << " attempts\n";
    return 1;
}

int run_grade(const Flags&, Streams& io) {
    const Layout layout = read_layout(read_object(io.in));
    // read_layout guarantees only the entry count and the id range. For size 2, regions [0,1,1,0]
    // pass it, but tiles 0 and 3 touch only at a corner, so meadow 0 is split and the layout is
    // refused here.
    require_meadows(layout);
    write_json(io.out, HumanGrade::grade(layout.size, layout.regions));
    return 0;
}

// The solution is mandatory here because it is part of the fingerprinted text. Checks run from
// cheap to specific: JSON object, layout, tile range, then repeats.
int run_fingerprint(const Flags&, Streams& io) {
    const json doc = read_object(io.in);
    const Layout layout = read_layout(doc);
    const auto solution = read_tiles(doc, "solution", layout.size, Need::REQUIRED);
    require_distinct("solution", solution);
    // The doubled braces matter: nlohmann turns a list into an object when each of its elements is
    // a two-item list that starts with a string. The inner braces are the key and value pair, the
    // outer ones the object.
    write_json(io.out,
               {{"fingerprint", PuzzleCanon::fingerprint(layout.size, layout.regions, solution)}});
    return 0;
}

// Draws right and wrong solutions alike. A list that breaks the puzzle's rules is no input error:
// it changes only the legend, and the status stays 0.
int run_show(const Flags&, Streams& io) {
    const json doc = read_object(io.in);
    const Layout layout = read_layout(doc);
    require_meadows(layout);
    // When the solution is absent or null the list is empty, so each tile shows its meadow letter
    // and the legend leaves out the remark about friends.
    const auto friends = read_tiles(doc, "solution", layout.size, Need::OPTIONAL);
    require_distinct("solution", friends);
    // Computed for an empty list too, but board_legend looks at the result only when there are
    // friends to mark.
    const bool valid = PuzzleSolver::validate_solution(layout.size, layout.regions, friends);
    io.out << draw_board(layout.size, layout.regions, friends)
           << board_legend(layout.size, friends, valid);
    return 0;
}

// Either way round: a layout gets its code, a code gets its layout. The tool names any
// valid layout, also one with no or several solutions; the game itself refuses to open those.
int run_code(const Flags&, Streams& io) {
    const json doc = read_object(io.in);
    const auto code = doc.find("code");
    // The presence of the key picks the direction, not its value: {"code": null} takes the
    // decoding path and is refused there as not being text.
    if (code == doc.end()) {
        const Layout layout = read_layout(doc);
        require_meadows(layout);
        write_json(io.out, {{"code", BoardCode::encode(layout.size, layout.regions)}});
        return 0;
    }
    // Either key beside "code" is enough to refuse. Ignoring it could hide that the code and the
    // layout describe different boards.
    if (doc.contains("regions") || doc.contains("size")) {
        throw InputError("give either \"code\" or \"size\" and \"regions\", not both");
    }
    // get<std::string>() on another kind would throw nlohmann's own type error; testing first
    // turns that into an InputError that names the key.
    if (!code->is_string()) {
        throw InputError("\"code\" must be text, got " + describe(*code));
    }
    const DecodedBoard board = BoardCode::decode(code->get<std::string>());
    // regions and size may be used only once ok is true; the decoder's own message is passed on
    // behind the key's name.
    if (!board.ok) throw InputError("\"code\": " + board.error);
    // These two keys are the ones read_layout asks for, so the output can be fed straight to
    // count, grade or show.
    write_json(io.out, {{"size", board.size}, {"regions", board.regions}});
    return 0;
}

}  // namespace

// The table is built on the first call and lives until the program ends, so references to it and
// pointers to its rows stay valid. Its string_view fields refer to string literals, which live as
// long.
const std::vector<Command>& command_table() {
    // Rows are filled by position, so their values must follow the field order of Command: name,
    // synopsis, about, flags, run. The flag list spells each name with its dashes, as Flags::parse
    // compares it, and must include every flag the run function reads.
    static const std::vector<Command> table = {
        {"count",
         "[--max K]",
         "    Counts the solutions of a layout, stopping once K are found (default 2,\n"
         "    at most 100000; with 2, a count of 2 means two or more).\n"
         "    in:  {\"size\": N, \"regions\": [...], \"fixed\": [tiles], \"blocked\": [tiles]}\n"
         "         \"fixed\" tiles must hold friends, \"blocked\" tiles must not; both optional.\n"
         "    out: {\"count\": C, \"solutions\": [[N tiles], ...]}, in the order found; each\n"
         "         lists the fixed friends ascending, then the others in the order seated.\n"
         "         A layout that is not N connected meadows has count 0.\n",
         {"--max"},
         run_count},
        {"generate",
         "--size N --seed S [--attempts K]",
         "    Makes a layout with exactly one solution from a seed (reads no input). The\n"
         "    same size, seed and attempts always give the same puzzle. K is 1..100000,\n"
         "    default 800; S is any 64-bit integer.\n"
         "    out: {\"ok\", \"size\", \"regions\", \"solution\", \"clues\", \"seed\", "
         "\"attempt\",\n"
         "         \"complexity\"} (and \"generator\": \"constructive\" from size 9). When no\n"
         "         puzzle is found: {\"ok\": false, \"seed\", \"size\"} and exit status 1.\n",
         {"--size", "--seed", "--attempts"},
         run_generate},
        {"grade",
         "",
         "    Rates a layout by the techniques a person needs.\n"
         "    in:  {\"size\": N, \"regions\": [...]}, N connected meadows.\n"
         "    out: {\"forced_singles\", \"eliminations\", \"guesses\", \"score\", \"band\", "
         "\"notes\"}\n",
         {},
         run_grade},
        {"fingerprint",
         "",
         "    The text that is the same for a puzzle under turns, mirrors and renumbered\n"
         "    meadows.\n"
         "    in:  {\"size\": N, \"regions\": [...], \"solution\": [tiles]}\n"
         "    out: {\"fingerprint\": \"N|[regions]|[solution]\"}\n",
         {},
         run_fingerprint},
        {"code",
         "",
         "    Names a layout by a short board code, or reads a code back. A code is 2-9 and\n"
         "    A-Z but I, L and O (case, spaces and dashes do not matter); it holds the size\n"
         "    and every meadow id exactly, and a check that refuses any one mistyped, missing,\n"
         "    extra or swapped symbol. Any layout of N connected meadows has a code, also one\n"
         "    without a unique solution (the game refuses to open those).\n"
         "    in:  {\"size\": N, \"regions\": [...]}    out: {\"code\": \"...\"}\n"
         "    in:  {\"code\": \"...\"}                  out: {\"size\": N, \"regions\": [...]}\n",
         {},
         run_code},
        {"show",
         "",
         "    Draws the board as text: lines around each meadow, its letter in every tile\n"
         "    (A is meadow 0) and @ on the solution's tiles, then a one-line legend.\n"
         "    in:  {\"size\": N, \"regions\": [...], \"solution\": [tiles]}, N connected\n"
         "         meadows, \"solution\" optional; generate's output works as it is.\n"
         "    out: the drawing (text, not JSON).\n",
         {},
         run_show},
        {"play",
         "[--data DIR] [--save-dir DIR]",
         "    Plays a script of board actions through the game's play state, headless, and\n"
         "    reports every signal in order and the state it ends in.\n"
         "    in:  {\"board\" or \"level_id\", \"settings\", \"actions\": [{\"do\": ...}, ...]}\n"
         "         \"board\" is {\"size\", \"regions\", \"solution\", \"clues\"}, played as\n"
         "         campaign level 1; \"solution\" (tiles) and \"clues\" (N*N tile states,\n"
         "         -1 for none) are optional. \"level_id\" is a shipped level (any, locked\n"
         "         or not), read from the game data directory DIR (the one holding\n"
         "         levels.json, or its parent; default: the source tree's). Both are\n"
         "         optional when the first action is a start. \"settings\" (optional)\n"
         "         holds save-file settings, applied before the start. Actions:\n"
         "         double_tap, tap, mark and cycle (with \"reverse\": true) take \"tile\";\n"
         "         swipe and cancel_swipe take \"tiles\"; wait takes \"ms\" (0..86400000);\n"
         "         start takes \"level_id\" (refused while the level is locked, as the\n"
         "         level select refuses it) or \"mode\": \"daily\" (today's) or \"endless\"\n"
         "         (the next board); replay does what the completion screen's Replay\n"
         "         does; undo, restart, retry, hint, apply_hint, cancel_hint and no_strike\n"
         "         take nothing; pause and resume are the game going to the background\n"
         "         and coming back (the play clock stops between them); set_clock takes\n"
         "         \"local\", a local time YYYY-MM-DDTHH:MM:SS with no offset (the tool's\n"
         "         time zone is UTC), from then on; set_clock before the first move sets\n"
         "         the day the board is begun. A tile after a daily or endless start is\n"
         "         checked against the largest board; off the board in play, the game\n"
         "         ignores it. Time starts at 2026-01-01T12:00:00 and moves only by waits\n"
         "         (and set_clock). At most 100000 actions.\n"
         "    out: {\"events\": [{\"signal\": ...} or {\"refused\": \"start\", ...}, ...],\n"
         "         \"board\": {\"mode\" (level, daily or endless), \"level_id\", \"date\"\n"
         "         (a daily's), \"size\", \"regions\"}, \"cells\", \"strikes\",\n"
         "         \"last_error_reason\", \"last_check_message\", \"hints_used_this_level\",\n"
         "         \"hint_tier\", \"elapsed_ms\"}, and after a clear \"last_score\",\n"
         "         \"last_stars\", \"last_score_reason\", \"last_headline\" and\n"
         "         \"last_streak\". The save file is a fresh\n"
         "         temporary one, unless --save-dir names a directory to use and keep,\n"
         "         so that a later run continues from it.\n",
         {"--data", "--save-dir"},
         run_play},
    };
    return table;
}

// Matches the whole name exactly, including case. The pointer refers to a row of the static table,
// so the caller must not free it.
const Command* find_command(std::string_view name) {
    // The loop variable has to be a reference: with a copy, the returned address would dangle once
    // the loop ended.
    for (const Command& command : command_table()) {
        if (command.name == name) return &command;
    }
    return nullptr;
}

}  // namespace tw::puzzle_tool
