// Port: the per-user data directory, where the save file lives. Names are plain file
// names inside that directory; a name with a directory part is refused.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace tw {

class UserFiles {
  public:
    // No file the game keeps comes near this; a larger one reads as unreadable rather than
    // filling the memory.
    static constexpr size_t MAX_FILE_BYTES = size_t{64} << 20;

    virtual ~UserFiles() = default;
    virtual bool exists(const std::string& name) const = 0;
    // The whole text, or nothing when the file is missing, unreadable or over MAX_FILE_BYTES.
    virtual std::optional<std::string> read_text(const std::string& name) const = 0;
    // Replaces the whole file atomically (temporary file, then rename): on false the old
    // content is still there, never half of the new one.
    virtual bool write_text(const std::string& name, const std::string& text) = 0;
    // Moves a file to a new name, replacing any file already there.
    virtual bool rename(const std::string& from, const std::string& to) = 0;
    // What made the last failed write_text or rename fail, for the log; may be empty.
    virtual std::string last_error() const { return {}; }
    // Removes the temporary files that a write of `name` cut short (a kill, a power cut) left
    // behind. Only the one writer of the directory may call it.
    virtual void remove_leftovers(const std::string& name) { (void)name; }
};

}  // namespace tw
