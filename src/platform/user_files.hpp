// Port: the per-user data directory, where the save file lives. Names are plain file
// names inside that directory; a name with a directory part is refused.
#pragma once

#include <optional>
#include <string>

namespace tw {

class UserFiles {
  public:
    virtual ~UserFiles() = default;
    virtual bool exists(const std::string& name) const = 0;
    // The whole text, or nothing when the file is missing or unreadable.
    virtual std::optional<std::string> read_text(const std::string& name) const = 0;
    // Replaces the whole file atomically (temporary file, then rename): on false the old
    // content is still there, never half of the new one.
    virtual bool write_text(const std::string& name, const std::string& text) = 0;
    // Moves a file to a new name, replacing any file already there.
    virtual bool rename(const std::string& from, const std::string& to) = 0;
};

}  // namespace tw
