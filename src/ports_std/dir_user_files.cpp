// Directory-backed user files with atomic replacement.
#include "ports_std/dir_user_files.hpp"

#include <system_error>

#include "ports_std/atomic_file.hpp"

namespace tw {

namespace fs = std::filesystem;

// Keeps named files in one directory, and every call that takes a name checks it here before
// touching the disk. A write or rename records its outcome in _error, so a success clears the text
// of an earlier failure, while a refused read leaves it alone.
bool DirUserFiles::valid_name(const std::string& name) {
    if (name.empty() || name == ".") return false;
    // The explicit length of 3 keeps the NUL in the set; built from the bare literal, the string
    // would end after the backslash.
    if (name.find_first_of(std::string("/\\\0", 3)) != std::string::npos) return false;
    // Two dots in a row are refused anywhere, so "save..bak" fails too.
    return name.find("..") == std::string::npos;
}

bool DirUserFiles::exists(const std::string& name) const {
    if (!valid_name(name)) return false;
    std::error_code ec;
    return fs::is_regular_file(_dir / name, ec);
}

std::optional<std::string> DirUserFiles::read_text(const std::string& name) const {
    if (!valid_name(name)) return std::nullopt;
    return read_whole_file(_dir / name, MAX_FILE_BYTES);
}

bool DirUserFiles::write_text(const std::string& name, const std::string& text) {
    if (!valid_name(name)) {
        _error = "not a plain file name";
        return false;
    }
    const FileWriteResult result = replace_file(_dir, name, text);
    _error = result.error;
    return result.ok;
}

bool DirUserFiles::rename(const std::string& from, const std::string& to) {
    if (!valid_name(from) || !valid_name(to) || !exists(from)) {
        _error = "nothing to rename";
        return false;
    }
    std::error_code ec;
    fs::rename(_dir / from, _dir / to, ec);
    _error = ec ? "cannot rename " + from + ": " + ec.message() : "";
    return !ec;
}

void DirUserFiles::remove_leftovers(const std::string& name) {
    if (valid_name(name)) remove_write_leftovers(_dir, name);
}

}  // namespace tw
