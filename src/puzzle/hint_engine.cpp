// Builds one hint from the seated friends, the player's stamps and the rules; the stored
// solution is never consulted, so a hint is always something the player could reason out
// (or, past every technique, the solver's next seat, said as such).
#include "puzzle/hint_engine.hpp"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "puzzle/ladder_board.hpp"
#include "puzzle/puzzle_solver.hpp"
#include "puzzle/puzzle_types.hpp"
#include "puzzle/techniques.hpp"

namespace tw {

namespace {

using T = PuzzleTypes;

// Tiles are numbered along the rows from 0, while people count from 1: on a board of size 5, tile
// 7 is row 2, column 3.
std::string tile_phrase(int size, int tile) {
    return "row " + std::to_string(tile / size + 1) + ", column " + std::to_string(tile % size + 1);
}

// `many` names a list of four or more tiles.
std::string tiles_phrase(int size, const std::vector<int>& tiles,
                         const char* many = "These highlighted tiles") {
    switch (tiles.size()) {
        case 1:
            return tile_phrase(size, tiles[0]);
        case 2:
            return tile_phrase(size, tiles[0]) + " and " + tile_phrase(size, tiles[1]);
        case 3:
            return tile_phrase(size, tiles[0]) + ", " + tile_phrase(size, tiles[1]) + ", and " +
                   tile_phrase(size, tiles[2]);
        // An empty list lands here too, so callers that need a named tile must pass at least one.
        default:
            return many;
    }
}

std::string unit_label(UnitKind kind, int id, const Residents& residents, bool capital = true) {
    switch (kind) {
        case UnitKind::ROW:
            return (capital ? "Row " : "row ") + std::to_string(id + 1);
        case UnitKind::COLUMN:
            return (capital ? "Column " : "column ") + std::to_string(id + 1);
        case UnitKind::MEADOW:
            // A meadow's name needs a lookup among the residents, so it is worked out after the
            // switch.
            break;
    }
    const std::string hue = MeadowResidents::resident(residents, id).hue;
    // Without a hue the meadow is called by its number, counted from 1 like rows and columns.
    if (hue.empty()) return (capital ? "Meadow " : "meadow ") + std::to_string(id + 1);
    return (capital ? "The " : "the ") + hue + " meadow";
}

std::string unit_label(Unit u, const Residents& residents, bool capital = true) {
    return unit_label(u.kind, u.id, residents, capital);
}

// "a", "a and b", "a, b, and c".
std::string joined(const std::vector<std::string>& parts) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out += parts.size() == 2 ? " and " : (i + 1 == parts.size() ? ", and " : ", ");
        out += parts[i];
    }
    return out;
}

// "Row 3", "Rows 2 and 3", "The mint meadow and the blue meadow".
std::string units_phrase(const std::vector<Unit>& units, const Residents& residents,
                         bool capital = true) {
    // The first unit's kind speaks for the whole list, so a list that starts with a row or column
    // must hold that kind alone. Meadows and single units go on to their full labels below.
    if (units.size() > 1 && units.front().kind != UnitKind::MEADOW) {
        std::vector<std::string> numbers;
        numbers.reserve(units.size());
        for (Unit u : units)
            numbers.push_back(std::to_string(u.id + 1));
        const bool rows = units.front().kind == UnitKind::ROW;
        return std::string(capital ? (rows ? "Rows " : "Columns ")
                                   : (rows ? "rows " : "columns ")) +
               joined(numbers);
    }
    std::vector<std::string> labels;
    // Just the first label may open a sentence; the later ones stay in lower case.
    for (size_t i = 0; i < units.size(); ++i)
        labels.push_back(unit_label(units[i], residents, capital && i == 0));
    return joined(labels);
}

std::string capitalised(std::string text) {
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
        text[0] = static_cast<char>(text[0] - 32);
    return text;
}

// Fills in what the hints for an open board have in common. The cell, technique, highlights and
// previews are left alone, so each caller must set the ones its hint needs.
HintRecord make_record(const char* type, int level, const char* logic, const char* action,
                       std::string message) {
    HintRecord h;
    h.ok = true;
    h.type = type;
    h.hint_level = level;
    h.logic = logic;
    h.action = action;
    h.message = std::move(message);
    h.is_reveal = false;
    return h;
}

// An empty list is not the same as an unset one: to_json writes a list that is set even when it is
// empty, and leaves out one that is not.
void highlight_no_units(HintRecord& h) {
    h.highlight_rows = std::vector<int>{};
    h.highlight_cols = std::vector<int>{};
    h.highlight_regions = std::vector<int>{};
}

void highlight_units(HintRecord& h, const std::vector<Unit>& units) {
    // The lists must exist before anything is pushed through them, and this also drops highlights
    // set earlier.
    highlight_no_units(h);
    for (Unit u : units) {
        switch (u.kind) {
            case UnitKind::ROW:
                h.highlight_rows->push_back(u.id);
                break;
            case UnitKind::COLUMN:
                h.highlight_cols->push_back(u.id);
                break;
            case UnitKind::MEADOW:
                h.highlight_regions->push_back(u.id);
                break;
        }
    }
}

std::vector<int> merged(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    // unique removes only equal neighbours, so the list must be sorted first: {7, 3} and {3, 9}
    // become {3, 7, 9}.
    std::sort(a.begin(), a.end());
    a.erase(std::unique(a.begin(), a.end()), a.end());
    return a;
}

// Built by hand because make_record would mark it ok and give it a hint level.
HintRecord no_puzzle() {
    HintRecord h;
    h.ok = false;
    h.type = "error";
    h.message = "No puzzle is open.";
    h.is_reveal = false;
    return h;
}

HintRecord conflict_hint(const Conflicts& found) {
    const char* message = "These friends are touching. They need a little space.";
    // The message names one kind of clash, in the order row, column, meadow, and speaks of
    // touching when none of those is found.
    if (!found.row_dupes.empty()) {
        message = "Two friends share a row. Undo or move one.";
    } else if (!found.col_dupes.empty()) {
        message = "Two friends share a column. Undo or move one.";
    } else if (!found.region_dupes.empty()) {
        message = "Two friends share a meadow. Undo or move one.";
    }
    HintRecord h = make_record("highlight", 1, "visible_conflict", "notice", message);
    // All the clashes found are highlighted, even those the message does not mention.
    h.highlight_rows = found.row_dupes;
    h.highlight_cols = found.col_dupes;
    h.highlight_regions = found.region_dupes;
    h.highlight_cells = found.cells;
    h.preview_marks = std::vector<int>{};
    return h;
}

HintRecord all_units_filled() {
    HintRecord h = make_record("highlight", 1, "all_units_filled", "notice",
                               "Every row, column, and meadow already has a friend. Check their "
                               "spacing.");
    highlight_no_units(h);
    h.highlight_cells = std::vector<int>{};
    h.preview_marks = std::vector<int>{};
    return h;
}

// --- a board without a finish ----------------------------------------------------------------

struct Culprit {
    int tile = -1;
    // Chooses between the friend and the paw wording in take_back_hint.
    bool is_friend = false;
};

bool has_finish(const PuzzleBoard& board, const std::vector<int>& fixed,
                const std::vector<int>& blocked) {
    // The question is whether any finish exists, so the search is capped at one. A finish must use
    // every `fixed` tile and none of the `blocked` ones.
    return PuzzleSolver::count_solutions(board.size, board.regions, fixed, blocked, 1).count > 0;
}

// A friend that no finish keeps, or else one that the first finish found leaves out.
std::optional<Culprit> friend_to_take_back(const PuzzleBoard& board, const LadderBoard& b) {
    const std::vector<int> friends = b.friends_ascending();
    for (int f : friends) {
        // Each friend is tried alone, with the paws ignored, so a failure proves that no finish
        // has a friend there, whatever else is taken back. Clue tiles are passed over, as they are
        // not the player's to undo.
        if (!board.is_clue(f) && !has_finish(board, {f}, {})) return Culprit{f, true};
    }
    // Reached when each friend the player seated fits some finish, but not all of the friends
    // together. A finish that respects the paws is tried first, then one that ignores them. Since
    // no finish keeps all the friends, the one found must leave out at least one.
    for (const std::vector<int>& blocked : {b.stamps(), std::vector<int>{}}) {
        const CountResult r =
            PuzzleSolver::count_solutions(board.size, board.regions, {}, blocked, 1);
        // Without a finish there is no solutions[0] to read.
        if (r.count == 0) continue;
        const auto& s = r.solutions[0];
        for (int f : friends) {
            if (!board.is_clue(f) && std::find(s.begin(), s.end(), f) == s.end()) {
                return Culprit{f, true};
            }
        }
    }
    // Either the board has no finish at all, or the finishes found leave out nothing but clues.
    return std::nullopt;
}

// The friends can stay, so paws cover every finish that keeps them: one on a tile of such a
// finish, preferably one whose removal alone opens a finish again.
std::optional<Culprit> paw_to_take_back(const PuzzleBoard& board, const LadderBoard& b,
                                        const std::vector<int>& finish) {
    const std::vector<int> friends = b.friends_ascending();
    const std::vector<int> stamps = b.stamps();
    std::vector<int> covering;
    for (int p : stamps) {
        // The finish passed in keeps the friends but was found with the paws ignored. As the board
        // with its paws has no finish, at least one paw must sit on a tile of this one; paws on
        // clue tiles are not offered.
        if (!board.is_clue(p) && std::find(finish.begin(), finish.end(), p) != finish.end()) {
            covering.push_back(p);
        }
    }
    for (int p : covering) {
        std::vector<int> others;
        std::copy_if(stamps.begin(), stamps.end(), std::back_inserter(others),
                     [p](int s) { return s != p; });
        // Lifts this one paw and keeps all the others. If a finish opens, taking back this single
        // paw is enough.
        if (has_finish(board, friends, others)) return Culprit{p, false};
    }
    if (covering.empty()) return std::nullopt;
    // No single paw is enough, so the first one covering the finish is named. The next request
    // starts again from the board as it then stands and can name another.
    return Culprit{covering.front(), false};
}

std::optional<Culprit> culprit(const PuzzleBoard& board, const LadderBoard& b) {
    // The paws are left out of this count, which decides the blame: no finish means that the
    // friends clash with one another, while a finish means that the paws are in its way. That
    // finish is then passed on as the one to uncover.
    const CountResult kept =
        PuzzleSolver::count_solutions(board.size, board.regions, b.friends_ascending(), {}, 1);
    if (kept.count == 0) return friend_to_take_back(board, b);
    return paw_to_take_back(board, b, kept.solutions[0]);
}

HintRecord take_back_hint(const PuzzleBoard& board, const LadderBoard& b) {
    const std::optional<Culprit> c = culprit(board, b);
    // Nothing to blame means no tile to point at, so this hint carries no cell and asks the player
    // to notice, not to take back.
    if (!c) {
        HintRecord h = make_record("highlight", 1, "path_blocked", "notice",
                                   "This board has no finish, whatever you take back.");
        h.technique = "no_finish";
        h.highlight_cells = std::vector<int>{};
        h.preview_marks = std::vector<int>{};
        return h;
    }
    const std::string tile = tile_phrase(board.size, c->tile);
    const std::string message = c->is_friend
                                    ? "No finish is left with these friends. The friend on " +
                                          tile + " can't stay: take it back."
                                    : "No finish is left with these paws. The paw on " + tile +
                                          " covers a friend's tile: take it back.";
    HintRecord h = make_record("highlight", 1, "path_blocked", "take_back", message);
    h.technique = "no_finish";
    h.cell = c->tile;
    highlight_no_units(h);
    h.highlight_cells = std::vector<int>{c->tile};
    h.preview_marks = std::vector<int>{};
    return h;
}

// --- the ladder's steps as hints -------------------------------------------------------------

std::string prefixed(Technique t, const std::string& text) {
    return std::string(TechniqueLadder::name(t)) + ": " + text;
}

// Exactly one tile takes the singular wording; an empty list would take the plural.
const char* verb(const std::vector<int>& tiles, const char* one, const char* more) {
    return tiles.size() == 1 ? one : more;
}

// Why the tiles are out, in the words of the technique.
std::string stamp_reason(const PuzzleBoard& board, const Deduction& d, const Residents& res) {
    const int n = board.size;
    // Worded in lower case for use inside a sentence; where it opens one, capitalised raises the
    // first letter.
    const std::string shown = tiles_phrase(n, d.stamps, "the tiles shown with paws");
    // The closing sentence for the line and square techniques, and the whole answer for a
    // technique without wording of its own. The other cases name the tiles themselves and do not
    // use it.
    std::string out = capitalised(shown) + " can't hold a friend.";
    const std::string from = units_phrase(d.from, res, false);
    switch (d.technique) {
        case Technique::FRIEND_REACH:
            return tiles_phrase(n, d.stamps) + verb(d.stamps, " shares", " share") +
                   " a row, column, or meadow with a seated friend, or " +
                   verb(d.stamps, "touches", "touch") + " one. Safe to stamp with a paw.";
        case Technique::ONE_LINE:
        case Technique::MATCHED_LINES: {
            // The units in `from` need as many friends as there are lines in `across`, so they use
            // those lines up and any other tile there is out. With two rows and two columns this
            // reads "Rows 2 and 3 need 2 friends, and every safe tile of theirs lies in columns 4
            // and 5, so the friends of columns 4 and 5 must sit in rows 2 and 3."
            const std::string across = units_phrase(d.across, res, false);
            const std::string need =
                d.from.size() == 1 ? ""
                                   : " need " + std::to_string(d.from.size()) + " friends, and";
            return capitalised(from) + need + " every safe tile of " +
                   (d.from.size() == 1 ? "it" : "theirs") + " lies in " + across +
                   ", so the friend" + (d.across.size() == 1 ? "" : "s") + " of " + across +
                   " must sit in " + from + ". " + out;
        }
        // Works backwards from the units: a friend on any of these tiles would take away every
        // safe tile that `from` still has, and each unit must have a friend.
        case Technique::NO_ROOM:
            return "a friend on " + std::string(d.stamps.size() == 1 ? "" : "any of ") + shown +
                   " would line up with or touch every safe tile of " + from +
                   ", leaving it no room. Safe to stamp with a paw.";
        case Technique::TWO_BY_TWO:
            // Any two tiles of a 2x2 square touch, which is why it holds one friend at most. The
            // argument needs as many squares as units: two meadows whose safe tiles fit in two
            // squares fill both, so no outside friend can sit in either.
            return capitalised(from) + " need " + std::to_string(d.from.size()) +
                   " friends, and their safe tiles fit in " + std::to_string(d.squares.size()) +
                   " separate squares of 2x2 tiles. A square holds at most one friend, so each "
                   "holds one of theirs. " +
                   out;
        case Technique::FOLLOW_THROUGH: {
            // The list counts the imagined friend as well, so three tiles mean two forced friends.
            // It must not be empty, because the unsigned subtraction would wrap round to a huge
            // number.
            const size_t forced = d.tiles.size() - 1;
            const std::string then =
                forced == 0   ? ""
                : forced == 1 ? " then after the friend it forces,"
                              : " then after the " + std::to_string(forced) + " friends it forces,";
            return "if a friend sat on " + shown + "," + then + " " + from +
                   " would have no safe tile left. Safe to stamp with a paw.";
        }
        default:
            return out;
    }
}

const char* stamp_logic(Technique t) {
    // The bare pointer travels on to make_record, so the text behind an id must end in a null and
    // outlive this call.
    return t == Technique::FRIEND_REACH ? "local_elimination" : TechniqueLadder::id(t).data();
}

HintRecord seat_hint(const PuzzleBoard& board, const Deduction& d, int level,
                     const Residents& res) {
    const int n = board.size;
    const bool solver = d.technique == Technique::SOLVER;
    // Only the chosen branch is evaluated, so a solver seat may come with an empty `from`. A
    // technique's seat must name at least one unit, as the first one goes into the message.
    const std::string message =
        solver
            ? "No technique settles a tile yet. Here's one friend's seat to get you going."
            : prefixed(d.technique, unit_label(d.from.front(), res) + " has only one safe tile (" +
                                        tile_phrase(n, d.seat) + "). A friend belongs here.");
    HintRecord h = make_record("preview_animal", level, solver ? "solver_seat" : "last_candidate",
                               "place", message);
    h.technique = std::string(TechniqueLadder::id(d.technique));
    h.cell = d.seat;
    // With no units to show, this still sets the three lists, as empty ones.
    highlight_units(h, d.from);
    h.highlight_cells = std::vector<int>{d.seat};
    h.preview_marks = std::vector<int>{};
    h.preview_animal = d.seat;
    return h;
}

// The units a step reasons from, then those it clears.
std::vector<Unit> merged_units(const Deduction& d) {
    std::vector<Unit> out = d.from;
    out.insert(out.end(), d.across.begin(), d.across.end());
    return out;
}

HintRecord stamp_hint(const PuzzleBoard& board, const Deduction& d, int level,
                      const Residents& res) {
    HintRecord h = make_record("preview_x", level, stamp_logic(d.technique), "mark_x",
                               prefixed(d.technique, stamp_reason(board, d, res)));
    h.technique = std::string(TechniqueLadder::id(d.technique));
    // A step without a seat must carry at least one stamp, or there is no first tile to read here.
    h.cell = d.stamps.front();
    highlight_units(h, merged_units(d));
    // Besides the tiles to stamp, the tiles the argument rests on are lit, each listed once. A
    // friend's reach shows just the stamps.
    h.highlight_cells =
        d.technique == Technique::FRIEND_REACH ? d.stamps : merged(d.stamps, d.tiles);
    // Paws are previewed on the ruled out tiles alone, not on the others that are lit as evidence.
    h.preview_marks = d.stamps;
    return h;
}

HintRecord step_hint(const PuzzleBoard& board, const Deduction& d, int level,
                     const Residents& res) {
    // Tile 0 is a real seat, the top left corner, so the test is for 0 or more; a negative seat
    // means that the step rules tiles out.
    return d.seat >= 0 ? seat_hint(board, d, level, res) : stamp_hint(board, d, level, res);
}

// Strength 1: where to look and which technique to use there, with nothing given away.
HintRecord nudge(const PuzzleBoard& board, const Deduction& d, const Residents& res) {
    const int n = board.size;
    std::string text;
    // Left empty for squares and for the techniques that share the default text, so those hints
    // light up whole units and no single tiles.
    std::vector<int> cells;
    switch (d.technique) {
        case Technique::LAST_TILE:
            text = unit_label(d.from.front(), res) + " has only one safe tile left.";
            cells = d.tiles;
            break;
        case Technique::FRIEND_REACH:
            text =
                "some empty tiles share a row, column, or meadow with a seated friend, or "
                "touch one.";
            cells = d.tiles;
            break;
        case Technique::NO_ROOM:
            text = "look at the safe tiles of " + units_phrase(d.from, res, false) +
                   " and at the tiles that line up with or touch all of them.";
            cells = d.tiles;
            break;
        case Technique::TWO_BY_TWO:
            text = "look at how few 2x2 squares hold the safe tiles of " +
                   units_phrase(d.from, res, false) + ".";
            break;
        case Technique::FOLLOW_THROUGH:
            // Names just the tile to start from; the unit that would run out of room is not
            // mentioned.
            text = "imagine a friend on " + tile_phrase(n, d.stamps.front()) +
                   " and follow the friends it forces.";
            cells = d.stamps;
            break;
        default:
            text = "look at where the safe tiles of " + units_phrase(d.from, res, false) + " lie.";
            break;
    }
    const bool single = d.technique == Technique::LAST_TILE;
    HintRecord h = make_record("highlight", 1, single ? "unit_needs_one" : "nudge", "notice",
                               prefixed(d.technique, text));
    h.technique = std::string(TechniqueLadder::id(d.technique));
    // Lighting up the unit that runs out of safe tiles would give away how the imagined chain
    // ends, so this technique highlights no units.
    highlight_units(h, d.technique == Technique::FOLLOW_THROUGH ? std::vector<Unit>{} : d.from);
    h.highlight_cells = cells;
    h.preview_marks = std::vector<int>{};
    return h;
}

HintRecord nothing_settled(const char* type, int level, const char* logic) {
    // Shared by strengths 1 and 2. The message points to strength 3, which can fall back on the
    // solver for a seat.
    HintRecord h = make_record(type, level, logic, level == 1 ? "notice" : "none",
                               "No technique settles a tile yet. Ask again for a friend's seat.");
    highlight_no_units(h);
    h.highlight_cells = std::vector<int>{};
    h.preview_marks = std::vector<int>{};
    return h;
}

// The last resort of strength 3, when neither the techniques nor the solver has a step to offer.
HintRecord no_forced_move() {
    HintRecord h = make_record("none", 3, "no_forced_move", "none",
                               "Nothing forced yet. Stamp a tile, then ask again.");
    h.highlight_cells = std::vector<int>{};
    h.preview_marks = std::vector<int>{};
    return h;
}

HintRecord ladder_hint(const PuzzleBoard& board, const LadderBoard& b, int strength,
                       const Residents& residents) {
    switch (strength) {
        case 1: {
            // The same request that strength 3 makes first, so on an unchanged board the nudge and
            // the full hint speak of the same step whenever a technique applies.
            const std::optional<Deduction> d = TechniqueLadder::next(b);
            return d ? nudge(board, *d, residents)
                     : nothing_settled("highlight", 1, "no_technique");
        }
        case 2: {
            // A more specific request goes first, and the plain one of the other strengths follows
            // if it finds nothing. Either may lead to a seat or to stamps, because step_hint looks
            // at the result and not at the request.
            std::optional<Deduction> d = TechniqueLadder::next(b, Technique::FOLLOW_THROUGH, true);
            if (!d) d = TechniqueLadder::next(b);
            return d ? step_hint(board, *d, 2, residents)
                     : nothing_settled("preview_x", 2, "no_local_elim");
        }
        default: {
            std::optional<Deduction> d = TechniqueLadder::next(b);
            // Asked only after every technique has come up empty, so a step with a reason is
            // preferred to a bare seat.
            if (!d) d = TechniqueLadder::solver_seat(b);
            return d ? step_hint(board, *d, 3, residents) : no_forced_move();
        }
    }
}

}  // namespace

void to_json(nlohmann::json& j, const HintRecord& h) {
    // Starts from an empty object, so nothing that `j` held before survives.
    j = nlohmann::json::object();
    j["ok"] = h.ok;
    j["type"] = h.type;
    // These tests ask whether a field is set, not what it holds: cell 0 and empty lists are
    // written, and unset fields leave no key behind.
    if (h.hint_level) j["hint_level"] = *h.hint_level;
    if (h.cell) j["cell"] = *h.cell;
    if (h.highlight_rows) j["highlight_rows"] = *h.highlight_rows;
    if (h.highlight_cols) j["highlight_cols"] = *h.highlight_cols;
    if (h.highlight_regions) j["highlight_regions"] = *h.highlight_regions;
    if (h.highlight_cells) j["highlight_cells"] = *h.highlight_cells;
    if (h.preview_marks) j["preview_marks"] = *h.preview_marks;
    if (h.preview_animal) j["preview_animal"] = *h.preview_animal;
    j["message"] = h.message;
    if (h.logic) j["logic"] = *h.logic;
    j["is_reveal"] = h.is_reveal;
    if (h.action) j["action"] = *h.action;
    if (h.technique) j["technique"] = *h.technique;
}

HintRecord HintEngine::request_hint(const PuzzleBoard* board, int strength,
                                    const Residents& residents) {
    // A board that was never built (or whose arrays were replaced with the wrong length)
    // has no tiles to reason about.
    if (board == nullptr || board->size < 1) return no_puzzle();
    // Widened before multiplying, so a large size cannot overflow int.
    const size_t total = static_cast<size_t>(board->size) * static_cast<size_t>(board->size);
    if (board->cells.size() != total || board->regions.size() != total) return no_puzzle();

    // Clashes come first, because the later steps reason from the seated friends and need them to
    // agree with one another.
    const Conflicts found = board->find_conflicts();
    if (found.has_conflict) return conflict_hint(found);

    const LadderBoard b = LadderBoard::of(*board);
    // A full board is answered before the solver is asked for anything.
    if (b.complete()) return all_units_filled();
    // Friends and paws both count here. A paw on a tile that every finish needs would lead the
    // techniques to false conclusions, so the mistake is named first, whatever strength was asked
    // for.
    if (!has_finish(*board, b.friends_ascending(), b.stamps())) return take_back_hint(*board, b);
    // Out of range strengths go to the nearest end: 0 acts as 1 and 9 as 3. That is why the
    // default case in ladder_hint stands for strength 3.
    return ladder_hint(*board, b, std::clamp(strength, 1, 3), residents);
}

}  // namespace tw
