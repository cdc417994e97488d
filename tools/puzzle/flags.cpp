// Flag parsing for the puzzle tool; values stay text until the command asks for a kind.
#include "flags.hpp"

#include <algorithm>
#include <charconv>
#include <limits>

#include "input.hpp"

namespace tw::puzzle_tool {

namespace {

bool is_flag(std::string_view arg) {
    // Needs a character after the dashes, so "--" alone is no flag. Neither is "-5", which lets
    // "--seed -5" pass a negative value.
    return arg.size() > 2 && arg.substr(0, 2) == "--";
}

std::string range_text(int64_t lo, int64_t hi) {
    if (lo == std::numeric_limits<int64_t>::min() && hi == std::numeric_limits<int64_t>::max()) {
        return "a 64-bit integer";
    }
    return "an integer from " + std::to_string(lo) + " to " + std::to_string(hi);
}

}  // namespace

Flags Flags::parse(const std::vector<std::string_view>& args,
                   const std::vector<std::string_view>& known) {
    Flags flags;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (!is_flag(arg)) {
            throw InputError("unexpected argument " + describe_arg(arg));
        }
        const size_t eq = arg.find('=');
        // Splits at the first '=', so "--data=a=b" has the value "a=b". This form also allows a
        // value that itself starts with "--".
        if (eq != std::string_view::npos) {
            flags._add(arg.substr(0, eq), arg.substr(eq + 1), known);
        } else if (i + 1 < args.size() && !is_flag(args[i + 1])) {
            flags._add(arg, args[i + 1], known);
            // Skips the value just used; otherwise the next round would refuse it as a stray
            // argument.
            ++i;
        } else {
            // The empty value makes _add report the missing value, but only after it has checked
            // that the name is known.
            flags._add(arg, "", known);
        }
    }
    return flags;
}

void Flags::_add(std::string_view name, std::string_view value,
                 const std::vector<std::string_view>& known) {
    if (std::find(known.begin(), known.end(), name) == known.end()) {
        throw InputError("unknown flag " + describe_arg(name));
    }
    const std::string shown(name);
    if (value.empty()) throw InputError(shown + " needs a value");
    if (has(name)) throw InputError(shown + " is given more than once");
    _values.emplace(shown, std::string(value));
}

int64_t Flags::integer(std::string_view name, int64_t lo, int64_t hi, int64_t fallback) const {
    const auto it = _values.find(name);
    // The fallback is returned without a range check, so callers must pass a usable one.
    if (it == _values.end()) return fallback;
    const std::string& text = it->second;
    int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars reports overflow through ec but stops quietly at the first foreign character, so
    // "12x" is caught only by ptr != end. A leading space or '+' fails too.
    if (ec != std::errc() || ptr != end || value < lo || value > hi) {
        throw InputError(std::string(name) + " must be " + range_text(lo, hi) + ", got " +
                         describe_arg(text));
    }
    return value;
}

int64_t Flags::required_integer(std::string_view name, int64_t lo, int64_t hi) const {
    if (!has(name)) throw InputError(std::string(name) + " is required");
    // The 0 is never returned, because the flag is known to be present.
    return integer(name, lo, hi, 0);
}

std::string Flags::text(std::string_view name, std::string_view fallback) const {
    const auto it = _values.find(name);
    return it == _values.end() ? std::string(fallback) : it->second;
}

}  // namespace tw::puzzle_tool
