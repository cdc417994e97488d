// The per-user data directory (QStandardPaths::AppDataLocation), where the save file lives.
#pragma once

#include <QString>
#include <filesystem>

#include "platform/user_files.hpp"

namespace tw {

class QtUserFiles : public UserFiles {
  public:
    // The application's data location; the application and organization names must be set
    // first, since they name the directory. The directory is created when missing.
    QtUserFiles();
    // Any directory, created when missing (closed to other accounts when made here).
    explicit QtUserFiles(QString directory);

    bool exists(const std::string& name) const override;
    std::optional<std::string> read_text(const std::string& name) const override;
    bool write_text(const std::string& name, const std::string& text) override;
    bool rename(const std::string& from, const std::string& to) override;
    std::string last_error() const override { return _error; }
    void remove_leftovers(const std::string& name) override;

    const QString& directory() const { return _dir; }

  private:
    QString _dir;
    std::string _error;
    static std::filesystem::path _native(const QString& path);
    std::filesystem::path _path_of(const std::string& name) const;
};

}  // namespace tw
