// The per-user data directory on disk (std::filesystem), for the tools, the tests and any
// front end that has a plain writable directory.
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

    // A plain file name: not empty, no "/" or "\\", no "..", not ".".
    static bool valid_name(const std::string& name);

  private:
    std::filesystem::path _dir;
};

}  // namespace tw
