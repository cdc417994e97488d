// Port: the game's read-only resources (level files, configuration, assets), by path.
#pragma once

#include <optional>
#include <string>

namespace tw {

class ResourceFiles {
  public:
    virtual ~ResourceFiles() = default;
    virtual bool exists(const std::string& path) const = 0;
    // The whole text, or nothing when the file is missing or unreadable.
    virtual std::optional<std::string> read_text(const std::string& path) const = 0;
};

}  // namespace tw
