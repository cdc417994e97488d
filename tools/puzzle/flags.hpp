// Command-line flags of one puzzle-tool command: "--name value" or "--name=value".
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tw::puzzle_tool {

class Flags {
  public:
    // `known` lists the flags the command takes, with their dashes ("--max"). Throws
    // InputError on an unknown or repeated flag, a flag without a value, or a stray argument.
    static Flags parse(const std::vector<std::string_view>& args,
                       const std::vector<std::string_view>& known);

    bool has(std::string_view name) const { return _values.find(name) != _values.end(); }

    // The flag's value, which must be a decimal integer in lo..hi; `fallback` when absent.
    int64_t integer(std::string_view name, int64_t lo, int64_t hi, int64_t fallback) const;
    // As integer(), for a flag that must be given.
    int64_t required_integer(std::string_view name, int64_t lo, int64_t hi) const;
    // The flag's value as given (paths and names); `fallback` when absent.
    std::string text(std::string_view name, std::string_view fallback) const;

  private:
    std::map<std::string, std::string, std::less<>> _values;

    void _add(std::string_view name, std::string_view value,
              const std::vector<std::string_view>& known);
};

}  // namespace tw::puzzle_tool
