// Whole-file replacement inside one directory that a kill, a crash or a full disk cannot tear,
// shared by every writer of the game and its tools. The new text goes to a temporary file
// beside the target (created 0600, never through a link), is synced, renamed over the target,
// and the directory is synced after the rename. Any failure on the way leaves the old file as
// it was and says what failed.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tw {

struct FileWriteResult {
    bool ok = false;
    std::string error;  // what failed, for a log line; empty on success
};

// Replaces `dir / name` with `text`. A target that is a symbolic link is written through
// only when the file it names lies in `dir` itself; a link that leaves the directory (or
// dangles outside it) is refused.
FileWriteResult replace_file(const std::filesystem::path& dir, const std::string& name,
                             std::string_view text);

// Removes the temporary files a write of `name` that was cut short left in `dir`, including
// the names earlier builds used (`name.tmp` and `name.XXXXXX`). Nothing else is touched.
void remove_write_leftovers(const std::filesystem::path& dir, const std::string& name);

// The name of the temporary file a write of `name` uses, without its six random characters.
std::string write_temp_prefix(const std::string& name);

// The whole content of a regular file of at most `max_bytes`; nothing when it is missing,
// unreadable, not a regular file or larger.
std::optional<std::string> read_whole_file(const std::filesystem::path& path, size_t max_bytes);

}  // namespace tw
