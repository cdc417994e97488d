// Read-only resources with some paths taken away: the repository's real files, minus the ones
// a test needs to be missing (a sound the game has since gained, say).
#pragma once

#include <string>
#include <utility>

#include "platform/resource_files.hpp"

namespace tw::test {

class HidingResourceFiles : public ResourceFiles {
  public:
    // Hides every path that starts with `hidden_prefix`.
    HidingResourceFiles(const ResourceFiles& inner, std::string hidden_prefix)
        : _inner(inner), _prefix(std::move(hidden_prefix)) {}

    bool exists(const std::string& path) const override {
        return !_hidden(path) && _inner.exists(path);
    }
    std::optional<std::string> read_text(const std::string& path) const override {
        if (_hidden(path)) return std::nullopt;
        return _inner.read_text(path);
    }

  private:
    bool _hidden(const std::string& path) const { return path.rfind(_prefix, 0) == 0; }

    const ResourceFiles& _inner;
    std::string _prefix;
};

}  // namespace tw::test
