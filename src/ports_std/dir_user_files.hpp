// The per-user data directory on disk, for the tools, the tests and any front end that has a
// plain writable directory. Writes go through the same atomic writer as the game's.
#pragma once

#include <filesystem>

#include "platform/user_files.hpp"

namespace tw {

class DirUserFiles : public UserFiles {
  public:
    // The directory must exist; it is not created here.
    explicit DirUserFiles(std::filesystem::path dir) : _dir(std::move(dir)) {}

    bool exists(const std::string& name) const override;
    std::optional<std::string> read_text(const std::string& name) const override;
    bool write_text(const std::string& name, const std::string& text) override;
    bool rename(const std::string& from, const std::string& to) override;
    std::string last_error() const override { return _error; }
    void remove_leftovers(const std::string& name) override;

    // A plain file name: not empty, no "/" or "\\", no "..", not ".".
    static bool valid_name(const std::string& name);

  private:
    std::filesystem::path _dir;
    std::string _error;
};

}  // namespace tw
