// One function per rung. Every rung is sound: it only rules out a tile (or seats a friend)
// when no finish of the current board could do otherwise.
#include "puzzle/techniques.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>

#include "puzzle/puzzle_solver.hpp"

namespace tw {

namespace {

struct Names {
    std::string_view id;
    std::string_view name;
};

constexpr std::array<Names, TECHNIQUE_COUNT> NAMES = {{
    {"last_tile", "Last safe tile"},
    {"friend_reach", "A friend's reach"},
    {"one_line", "Meadow in one line"},
    {"matched_lines", "Matched groups"},
    {"no_room", "Leaves no room"},
    {"two_by_two", "Squares of four"},
    {"follow_through", "Follow it through"},
    {"solver", "A friend's seat"},
}};

std::optional<Deduction> last_tile(const LadderBoard& b) {
    for (Unit u : b.units()) {
        if (b.has_friend(u)) continue;
        const std::vector<int> c = b.candidates(u);
        if (c.size() != 1) continue;
        Deduction d;
        d.technique = Technique::LAST_TILE;
        d.seat = c.front();
        d.from = {u};
        d.tiles = {c.front()};
        return d;
    }
    return std::nullopt;
}

std::optional<Deduction> friend_reach(const LadderBoard& b) {
    Deduction d;
    d.technique = Technique::FRIEND_REACH;
    const int n = b.size();
    for (int t = 0; t < n * n; ++t) {
        if (b.is_open(t) && !b.is_candidate(t)) d.stamps.push_back(t);
    }
    if (d.stamps.empty()) return std::nullopt;
    d.tiles = b.friends_ascending();
    return d;
}

// --- confinement: k units of one kind whose safe tiles lie in k units of another ----------

struct KindPair {
    UnitKind inner;
    UnitKind outer;
};

constexpr KindPair PAIRS[] = {
    {UnitKind::MEADOW, UnitKind::ROW}, {UnitKind::MEADOW, UnitKind::COLUMN},
    {UnitKind::ROW, UnitKind::MEADOW}, {UnitKind::COLUMN, UnitKind::MEADOW},
    {UnitKind::ROW, UnitKind::COLUMN}, {UnitKind::COLUMN, UnitKind::ROW},
};

struct Confiner {
    const LadderBoard& b;
    KindPair pair;
    std::vector<int> open;        // ids of the inner units without a friend
    std::vector<uint32_t> reach;  // per open unit: the outer units its safe tiles lie in
    std::vector<int> chosen;

    // The k friends of the chosen inner units sit in k different outer units, so those
    // outer units' friends are theirs: every other safe tile there is out.
    std::vector<int> ruled_out(uint32_t outer) const {
        std::vector<int> out;
        for (int id = 0; id < b.size(); ++id) {
            if ((outer >> id & 1u) == 0) continue;
            for (int t : b.tiles({pair.outer, id})) {
                if (!b.is_candidate(t)) continue;
                const int inner = b.unit_of(pair.inner, t);
                if (std::find(chosen.begin(), chosen.end(), inner) == chosen.end()) {
                    out.push_back(t);
                }
            }
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    std::optional<Deduction> search(size_t from, int k, uint32_t outer) {
        if (std::popcount(outer) > k) return std::nullopt;
        if (static_cast<int>(chosen.size()) == k) {
            if (std::popcount(outer) != k) return std::nullopt;
            std::vector<int> stamps = ruled_out(outer);
            if (stamps.empty()) return std::nullopt;
            Deduction d;
            d.stamps = std::move(stamps);
            for (int id : chosen)
                d.from.push_back({pair.inner, id});
            for (int id = 0; id < b.size(); ++id) {
                if (outer >> id & 1u) d.across.push_back({pair.outer, id});
            }
            return d;
        }
        for (size_t i = from; i < open.size(); ++i) {
            if (reach[i] == 0) continue;  // a unit without room: no finish to reason about
            chosen.push_back(open[i]);
            auto found = search(i + 1, k, outer | reach[i]);
            chosen.pop_back();
            if (found) return found;
        }
        return std::nullopt;
    }
};

Confiner confiner_for(const LadderBoard& b, KindPair pair) {
    Confiner c{b, pair, {}, {}, {}};
    for (int id = 0; id < b.size(); ++id) {
        const Unit u{pair.inner, id};
        if (b.has_friend(u)) continue;
        uint32_t mask = 0;
        for (int t : b.candidates(u))
            mask |= 1u << b.unit_of(pair.outer, t);
        c.open.push_back(id);
        c.reach.push_back(mask);
    }
    return c;
}

std::optional<Deduction> confinement(const LadderBoard& b, int k_low, int k_high,
                                     Technique technique) {
    for (int k = k_low; k <= k_high; ++k) {
        for (KindPair pair : PAIRS) {
            Confiner c = confiner_for(b, pair);
            if (static_cast<int>(c.open.size()) <= k) continue;
            if (auto d = c.search(0, k, 0)) {
                d->technique = technique;
                return d;
            }
        }
    }
    return std::nullopt;
}

// --- a tile whose seat would leave some unit without a safe tile ----------------------------

std::optional<Deduction> no_room(const LadderBoard& b) {
    const int n = b.size();
    for (Unit u : b.units()) {
        if (b.has_friend(u)) continue;
        const std::vector<int> room = b.candidates(u);
        if (room.empty()) continue;
        Deduction d;
        for (int t = 0; t < n * n; ++t) {
            if (!b.is_candidate(t) || b.unit_of(u.kind, t) == u.id) continue;
            if (std::all_of(room.begin(), room.end(), [&](int r) { return b.clash(t, r); })) {
                d.stamps.push_back(t);
            }
        }
        if (d.stamps.empty()) continue;
        d.technique = Technique::NO_ROOM;
        d.from = {u};
        d.tiles = room;
        return d;
    }
    return std::nullopt;
}

// --- k neighbouring lines that fit in k separate 2x2 squares --------------------------------

using Square = std::vector<int>;  // the four tiles of a 2x2 square

// Every way to cover `tiles` (ascending) with `left` squares that share no tile, each found
// cover handed to `use` until it returns true.
bool cover_with_squares(const LadderBoard& b, const std::vector<int>& tiles, int left,
                        std::vector<Square>& squares, const std::function<bool()>& use) {
    const int n = b.size();
    auto covered = [&](int t) {
        return std::any_of(squares.begin(), squares.end(), [&](const Square& s) {
            return std::find(s.begin(), s.end(), t) != s.end();
        });
    };
    const auto first = std::find_if(tiles.begin(), tiles.end(), [&](int t) { return !covered(t); });
    if (first == tiles.end()) return use();
    if (left == 0) return false;
    const int r = *first / n;
    const int c = *first % n;
    for (int top = r - 1; top <= r; ++top) {
        for (int lft = c - 1; lft <= c; ++lft) {
            if (top < 0 || lft < 0 || top + 1 >= n || lft + 1 >= n) continue;
            const Square s = {top * n + lft, top * n + lft + 1, (top + 1) * n + lft,
                              (top + 1) * n + lft + 1};
            if (std::any_of(s.begin(), s.end(), covered)) continue;
            squares.push_back(s);
            const bool done = cover_with_squares(b, tiles, left - 1, squares, use);
            squares.pop_back();
            if (done) return true;
        }
    }
    return false;
}

// Each square holds at most one friend and the lines need k, so every square holds exactly
// one of the lines' friends: a tile in a square but off the lines' safe tiles is out, and so
// is any tile that lines up with or touches every safe tile of one square.
std::vector<int> ruled_out_by_squares(const LadderBoard& b, const std::vector<int>& safe,
                                      const std::vector<Square>& squares,
                                      std::vector<std::vector<int>>& held) {
    const int n = b.size();
    held.clear();
    for (const Square& s : squares) {
        std::vector<int> in;
        for (int t : s) {
            if (std::binary_search(safe.begin(), safe.end(), t)) in.push_back(t);
        }
        held.push_back(in);
    }
    std::vector<int> out;
    for (int t = 0; t < n * n; ++t) {
        if (!b.is_candidate(t)) continue;
        bool out_of_play = false;
        for (size_t k = 0; k < squares.size() && !out_of_play; ++k) {
            const auto& in = held[k];
            if (std::find(in.begin(), in.end(), t) != in.end()) continue;
            const auto& s = squares[k];
            out_of_play = std::find(s.begin(), s.end(), t) != s.end() ||
                          std::all_of(in.begin(), in.end(), [&](int x) { return b.clash(t, x); });
        }
        if (out_of_play) out.push_back(t);
    }
    return out;
}

// The safe tiles of the `k` units of one kind from `start`, ascending; nothing when one of
// them has its friend already.
std::optional<std::vector<int>> band_safe_tiles(const LadderBoard& b, UnitKind kind, int start,
                                                int k) {
    std::vector<int> safe;
    for (int id = start; id < start + k; ++id) {
        if (b.has_friend({kind, id})) return std::nullopt;
        const std::vector<int> c = b.candidates({kind, id});
        safe.insert(safe.end(), c.begin(), c.end());
    }
    std::sort(safe.begin(), safe.end());
    return safe;
}

// `k` open units side by side whose safe tiles fit in `k` squares of 2x2 tiles.
std::optional<Deduction> two_by_two_band(const LadderBoard& b, UnitKind kind, int start, int k) {
    const std::optional<std::vector<int>> safe = band_safe_tiles(b, kind, start, k);
    if (!safe || safe->empty()) return std::nullopt;
    std::optional<Deduction> found;
    std::vector<Square> squares;
    cover_with_squares(b, *safe, k, squares, [&] {
        if (static_cast<int>(squares.size()) != k) return false;
        Deduction d;
        d.stamps = ruled_out_by_squares(b, *safe, squares, d.squares);
        if (d.stamps.empty()) return false;
        d.technique = Technique::TWO_BY_TWO;
        for (int id = start; id < start + k; ++id)
            d.from.push_back({kind, id});
        for (const auto& in : d.squares)
            d.tiles.insert(d.tiles.end(), in.begin(), in.end());
        std::sort(d.tiles.begin(), d.tiles.end());
        found = std::move(d);
        return true;
    });
    return found;
}

std::optional<Deduction> two_by_two(const LadderBoard& b) {
    const int n = b.size();
    for (int k = 2; k <= std::min(4, n / 2); ++k) {
        for (UnitKind kind : {UnitKind::ROW, UnitKind::COLUMN}) {
            for (int start = 0; start + k <= n; ++start) {
                if (std::optional<Deduction> found = two_by_two_band(b, kind, start, k))
                    return found;
            }
        }
    }
    return std::nullopt;
}

// --- a seat whose forced moves run some unit dry ---------------------------------------------

std::optional<Unit> dead_unit(const LadderBoard& b) {
    for (Unit u : b.units()) {
        if (!b.has_friend(u) && b.candidates(u).empty()) return u;
    }
    return std::nullopt;
}

std::optional<Deduction> follow_through(const LadderBoard& b) {
    const int n = b.size();
    for (int t = 0; t < n * n; ++t) {
        if (!b.is_candidate(t)) continue;
        LadderBoard trial = b;
        trial.seat(t);
        std::vector<int> chain = {t};
        std::optional<Unit> dry = dead_unit(trial);
        while (!dry && !trial.complete()) {
            const std::optional<Deduction> forced = last_tile(trial);
            if (!forced) break;
            trial.seat(forced->seat);
            chain.push_back(forced->seat);
            dry = dead_unit(trial);
        }
        if (!dry) continue;
        Deduction d;
        d.technique = Technique::FOLLOW_THROUGH;
        d.stamps = {t};
        d.from = {*dry};
        d.tiles = chain;
        return d;
    }
    return std::nullopt;
}

}  // namespace

std::string_view TechniqueLadder::id(Technique t) {
    return NAMES[static_cast<size_t>(t)].id;
}

std::string_view TechniqueLadder::name(Technique t) {
    return NAMES[static_cast<size_t>(t)].name;
}

std::string_view TechniqueLadder::difficulty(Technique t) {
    if (rank(t) <= rank(Technique::FRIEND_REACH)) return "Easy";
    if (rank(t) <= rank(Technique::MATCHED_LINES)) return "Medium";
    if (rank(t) <= rank(Technique::TWO_BY_TWO)) return "Hard";
    return "Expert";
}

std::optional<Technique> TechniqueLadder::from_id(std::string_view id) {
    for (size_t i = 0; i < NAMES.size(); ++i) {
        if (NAMES[i].id == id) return static_cast<Technique>(i);
    }
    return std::nullopt;
}

std::optional<Deduction> TechniqueLadder::find(Technique t, const LadderBoard& board) {
    switch (t) {
        case Technique::LAST_TILE:
            return last_tile(board);
        case Technique::FRIEND_REACH:
            return friend_reach(board);
        case Technique::ONE_LINE:
            return confinement(board, 1, 1, Technique::ONE_LINE);
        case Technique::MATCHED_LINES:
            return confinement(board, 2, board.size() - 1, Technique::MATCHED_LINES);
        case Technique::NO_ROOM:
            return no_room(board);
        case Technique::TWO_BY_TWO:
            return two_by_two(board);
        case Technique::FOLLOW_THROUGH:
            return follow_through(board);
        case Technique::SOLVER:
            break;
    }
    return solver_seat(board);
}

std::optional<Deduction> TechniqueLadder::next(const LadderBoard& board, Technique hardest,
                                               bool stamps_only) {
    for (int r = stamps_only ? 1 : 0; r <= std::min(rank(hardest), rank(Technique::FOLLOW_THROUGH));
         ++r) {
        if (auto d = find(static_cast<Technique>(r), board)) return d;
    }
    return std::nullopt;
}

std::optional<Deduction> TechniqueLadder::solver_seat(const LadderBoard& board) {
    const CountResult r = PuzzleSolver::count_solutions(
        board.size(), board.regions(), board.friends_ascending(), board.stamps(), 1);
    if (r.count == 0) return std::nullopt;
    for (int t : r.solutions[0]) {
        if (board.is_friend(t)) continue;
        Deduction d;
        d.technique = Technique::SOLVER;
        d.seat = t;
        d.tiles = {t};
        return d;
    }
    return std::nullopt;
}

}  // namespace tw
