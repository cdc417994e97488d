// Board codes: the layout as one number in base N, written in a 31-symbol alphabet, with a
// size symbol in front and two check symbols behind.
#include "puzzle/board_code.hpp"

#include <array>
#include <cstdint>

#include "puzzle/region_utils.hpp"

namespace tw {

namespace {

constexpr int BASE = 31;
constexpr int HEADER = 1;
constexpr int CHECK = 2;
constexpr int GROUP = 4;
constexpr int MAX_CODE_LENGTH = 256;

// Symbols of the payload (the layout's number) for each size: the fewest base-31 symbols
// that hold N^(N*N) values, raised where needed so that each size's whole code is at least
// two symbols longer than the size below.
std::array<int, BoardCode::MAX_SIZE + 1> payload_lengths() {
    std::array<int, BoardCode::MAX_SIZE + 1> out{};
    int previous_total = -2;
    for (int n = BoardCode::MIN_SIZE; n <= BoardCode::MAX_SIZE; ++n) {
        // Count the symbols by filling a base-31 number with the largest layout number,
        // N^(N*N) - 1, one multiplication at a time.
        std::array<int, MAX_CODE_LENGTH> limbs{};
        int used = 1;
        limbs[0] = 1;
        for (int t = 0; t < n * n; ++t) {
            int carry = 0;
            for (int i = 0; i < used; ++i) {
                const int v = limbs[i] * n + carry;
                limbs[i] = v % BASE;
                carry = v / BASE;
            }
            while (carry > 0) {
                limbs[used++] = carry % BASE;
                carry /= BASE;
            }
        }
        // limbs now holds N^(N*N); the payload must hold that value minus one.
        bool power_of_base = limbs[used - 1] == 1;
        for (int i = 0; i + 1 < used && power_of_base; ++i)
            power_of_base = limbs[i] == 0;
        int payload = power_of_base ? used - 1 : used;
        if (HEADER + payload + CHECK < previous_total + 2)
            payload = previous_total + 2 - HEADER - CHECK;
        out[n] = payload;
        previous_total = HEADER + payload + CHECK;
    }
    return out;
}

int payload_length(int size) {
    static const std::array<int, BoardCode::MAX_SIZE + 1> table = payload_lengths();
    return table[static_cast<size_t>(size)];
}

int symbol_value(char c) {
    const size_t at = BoardCode::ALPHABET.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

char upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool ignorable(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '-';
}

int mod31(int64_t v) {
    const int64_t r = v % BASE;
    return static_cast<int>(r < 0 ? r + BASE : r);
}

// The two check symbols that make both weighted sums of the whole code come to zero.
std::array<int, 2> check_symbols(const std::vector<int>& body) {
    int64_t plain = 0;
    int64_t weighted = 0;
    for (size_t i = 0; i < body.size(); ++i) {
        plain += body[i];
        weighted += static_cast<int64_t>(i + 1) * body[i];
    }
    // With a at weight w and b at weight w + 1: a + b = -plain, w a + (w + 1) b = -weighted,
    // so b = w * plain - weighted.
    const int64_t w = static_cast<int64_t>(body.size()) + 1;
    const int b = mod31(w * mod31(plain) - weighted);
    const int a = mod31(-plain - b);
    return {a, b};
}

bool checks_out(const std::vector<int>& symbols) {
    int64_t plain = 0;
    int64_t weighted = 0;
    for (size_t i = 0; i < symbols.size(); ++i) {
        plain += symbols[i];
        weighted += static_cast<int64_t>(i + 1) * symbols[i];
    }
    return mod31(plain) == 0 && mod31(weighted) == 0;
}

// Base-N digits (most significant first) to `length` base-31 digits, most significant
// first. The caller sized `length` to hold any layout of that size.
std::vector<int> to_base31(const std::vector<int>& digits, int n, int length) {
    std::vector<int> limbs(static_cast<size_t>(length), 0);  // least significant first
    for (const int d : digits) {
        int carry = d;
        for (int& limb : limbs) {
            const int v = limb * n + carry;
            limb = v % BASE;
            carry = v / BASE;
        }
    }
    return {limbs.rbegin(), limbs.rend()};
}

// Base-31 digits (most significant first) to `count` base-N digits, most significant first;
// false when the number needs more than `count` digits.
bool from_base31(const std::vector<int>& symbols, int n, int count, std::vector<int>& out) {
    std::vector<int> limbs(static_cast<size_t>(count), 0);  // least significant first
    for (const int s : symbols) {
        int carry = s;
        for (int& limb : limbs) {
            const int v = limb * BASE + carry;
            limb = v % n;
            carry = v / n;
        }
        if (carry != 0) return false;
    }
    out.assign(limbs.rbegin(), limbs.rend());
    return true;
}

std::string meadow_name(int id) {
    const std::string letters = "ABCDEFGHIJKLMNOP";
    return "meadow " + std::string(1, letters[static_cast<size_t>(id)]);
}

// Tiles of meadow `id` reached from its first tile over neighbours of the same meadow.
size_t tiles_reached(int size, const std::vector<int>& regions, int first) {
    const int id = regions[static_cast<size_t>(first)];
    std::vector<char> seen(regions.size(), 0);
    std::vector<int> stack{first};
    seen[static_cast<size_t>(first)] = 1;
    size_t reached = 0;
    while (!stack.empty()) {
        const int t = stack.back();
        stack.pop_back();
        ++reached;
        const int r = t / size;
        const int c = t % size;
        const int next[4] = {r > 0 ? t - size : -1, r + 1 < size ? t + size : -1,
                             c > 0 ? t - 1 : -1, c + 1 < size ? t + 1 : -1};
        for (const int x : next) {
            const auto at = static_cast<size_t>(x);
            if (x >= 0 && !seen[at] && regions[at] == id) {
                seen[at] = 1;
                stack.push_back(x);
            }
        }
    }
    return reached;
}

}  // namespace

std::string BoardCode::layout_fault(int size, const std::vector<int>& regions) {
    if (RegionUtils::regions_are_valid(size, regions)) return "";
    const size_t total = static_cast<size_t>(size) * static_cast<size_t>(size);
    if (size < 1 || regions.size() != total) return "the layout does not fit the board";
    for (const int id : regions) {
        if (id < 0 || id >= size) return "a tile names a meadow that is not there";
    }
    for (int id = 0; id < size; ++id) {
        const std::vector<int> tiles = RegionUtils::region_cells(size, regions, id);
        if (tiles.empty()) return meadow_name(id) + " has no tiles";
        if (tiles_reached(size, regions, tiles.front()) != tiles.size())
            return meadow_name(id) + " is split into separate parts";
    }
    return "the layout is not " + std::to_string(size) + " connected meadows";
}

namespace {

std::string describe_char(char c) {
    if (c > ' ' && c < 127) return std::string("'") + c + "'";
    return "a character";
}

}  // namespace

int BoardCode::code_length(int size) {
    if (size < MIN_SIZE || size > MAX_SIZE) return 0;
    return HEADER + payload_length(size) + CHECK;
}

std::string BoardCode::encode(int size, const std::vector<int>& regions) {
    if (size < MIN_SIZE || size > MAX_SIZE) return "";
    if (!RegionUtils::regions_are_valid(size, regions)) return "";
    std::vector<int> body{size - 1};
    const std::vector<int> number = to_base31(regions, size, payload_length(size));
    body.insert(body.end(), number.begin(), number.end());
    const std::array<int, 2> check = check_symbols(body);
    body.push_back(check[0]);
    body.push_back(check[1]);
    std::string code;
    code.reserve(body.size());
    for (const int s : body)
        code.push_back(ALPHABET[static_cast<size_t>(s)]);
    return code;
}

DecodedBoard BoardCode::decode(std::string_view text) {
    DecodedBoard result;
    std::vector<int> symbols;
    for (const char raw : text) {
        if (ignorable(raw)) continue;
        const int v = symbol_value(upper(raw));
        if (v < 0) {
            result.error = "the code holds " + describe_char(raw) +
                           ", which codes never use (they use 2-9 and A-Z but I, L and O)";
            return result;
        }
        if (symbols.size() >= MAX_CODE_LENGTH) {
            result.error = "the text is too long to be a board code";
            return result;
        }
        symbols.push_back(v);
    }
    if (symbols.empty()) {
        result.error = "the code is empty";
        return result;
    }
    const int size = symbols.front() + 1;
    if (size > MAX_SIZE) {
        result.error = "the code's first symbol names no board size; it is not a board code";
        return result;
    }
    const auto expected = static_cast<size_t>(code_length(size));
    if (symbols.size() != expected) {
        const std::string side = std::to_string(size);
        result.error = "the code has " + std::to_string(symbols.size()) +
                       " symbols, but a code for a " + side + "x" + side + " board has " +
                       std::to_string(expected) + ": a symbol is missing or extra";
        return result;
    }
    if (!checks_out(symbols)) {
        result.error = "the code does not check out: a symbol is mistyped";
        return result;
    }
    const std::vector<int> number(symbols.begin() + HEADER, symbols.end() - CHECK);
    std::vector<int> regions;
    if (!from_base31(number, size, size * size, regions)) {
        result.error = "the code does not name a board (its number is out of range)";
        return result;
    }
    const std::string fault = layout_fault(size, regions);
    if (!fault.empty()) {
        result.error = "the code names an unusable layout: " + fault;
        return result;
    }
    result.ok = true;
    result.size = size;
    result.regions = std::move(regions);
    return result;
}

std::string BoardCode::grouped(std::string_view code) {
    std::string out;
    for (size_t i = 0; i < code.size(); ++i) {
        if (i > 0 && i % GROUP == 0) out.push_back(' ');
        out.push_back(code[i]);
    }
    return out;
}

}  // namespace tw
