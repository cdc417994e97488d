// User files in a Qt-named directory, written by the shared atomic writer: QSaveFile cannot
// be trusted here, since after a buffered write that hit a full disk its commit() still
// reports success and replaces the old file with a short one.
#include "qt/qt_user_files.hpp"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <filesystem>
#include <system_error>

#include "ports_std/atomic_file.hpp"
#include "ports_std/dir_user_files.hpp"

namespace tw {

namespace fs = std::filesystem;

QtUserFiles::QtUserFiles()
    : QtUserFiles(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)) {}

QtUserFiles::QtUserFiles(QString directory) : _dir(std::move(directory)) {
    const fs::path path = _native(_dir);
    std::error_code ec;
    const bool made = fs::create_directories(path, ec);
    // The save is the player's alone: a directory we make is closed to other accounts.
    if (made) fs::permissions(path, fs::perms::owner_all, ec);
}

fs::path QtUserFiles::_native(const QString& path) {
    return fs::path(QFile::encodeName(path).toStdString());
}

fs::path QtUserFiles::_path_of(const std::string& name) const {
    return _native(_dir) / name;
}

bool QtUserFiles::exists(const std::string& name) const {
    std::error_code ec;
    return DirUserFiles::valid_name(name) && fs::is_regular_file(_path_of(name), ec);
}

std::optional<std::string> QtUserFiles::read_text(const std::string& name) const {
    if (!DirUserFiles::valid_name(name)) return std::nullopt;
    return read_whole_file(_path_of(name), MAX_FILE_BYTES);
}

bool QtUserFiles::write_text(const std::string& name, const std::string& text) {
    if (!DirUserFiles::valid_name(name)) {
        _error = "not a plain file name";
        return false;
    }
    const FileWriteResult result = replace_file(_native(_dir), name, text);
    _error = result.error;
    return result.ok;
}

bool QtUserFiles::rename(const std::string& from, const std::string& to) {
    if (!DirUserFiles::valid_name(to) || !exists(from)) {
        _error = "nothing to rename";
        return false;
    }
    std::error_code ec;
    fs::rename(_path_of(from), _path_of(to), ec);
    _error = ec ? "cannot rename " + from + ": " + ec.message() : "";
    return !ec;
}

void QtUserFiles::remove_leftovers(const std::string& name) {
    if (DirUserFiles::valid_name(name)) remove_write_leftovers(_native(_dir), name);
}

}  // namespace tw
