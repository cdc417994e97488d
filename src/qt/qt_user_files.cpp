// User files: QSaveFile for atomic replacement, std::filesystem for a replacing rename
// (QFile::rename refuses to overwrite an existing file).
#include "qt/qt_user_files.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <filesystem>
#include <system_error>

#include "ports_std/dir_user_files.hpp"

namespace tw {

QtUserFiles::QtUserFiles()
    : QtUserFiles(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)) {}

QtUserFiles::QtUserFiles(QString directory) : _dir(std::move(directory)) {
    QDir().mkpath(_dir);
}

QString QtUserFiles::_path_of(const std::string& name) const {
    return QDir(_dir).filePath(QString::fromStdString(name));
}

bool QtUserFiles::exists(const std::string& name) const {
    return DirUserFiles::valid_name(name) && QFileInfo(_path_of(name)).isFile();
}

std::optional<std::string> QtUserFiles::read_text(const std::string& name) const {
    if (!exists(name)) return std::nullopt;
    QFile file(_path_of(name));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

bool QtUserFiles::write_text(const std::string& name, const std::string& text) {
    if (!DirUserFiles::valid_name(name)) return false;
    // QSaveFile writes beside the target and renames over it on commit; a failure on the
    // way leaves the old file untouched.
    QSaveFile file(_path_of(name));
    if (!file.open(QIODevice::WriteOnly)) return false;
    const auto size = static_cast<qint64>(text.size());
    // Without a commit, the temporary file is dropped when `file` goes.
    if (file.write(text.data(), size) != size) return false;
    return file.commit();
}

bool QtUserFiles::rename(const std::string& from, const std::string& to) {
    if (!DirUserFiles::valid_name(to) || !exists(from)) return false;
    std::error_code ec;
    std::filesystem::rename(QFile::encodeName(_path_of(from)).toStdString(),
                            QFile::encodeName(_path_of(to)).toStdString(), ec);
    return !ec;
}

}  // namespace tw
