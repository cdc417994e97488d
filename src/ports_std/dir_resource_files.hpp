// Read-only resources from a directory on disk, for the tools and tests that run without
// the app's embedded resources. Paths are relative to the root; ".." parts are refused.
#pragma once

#include <filesystem>

#include "platform/resource_files.hpp"

namespace tw {

class DirResourceFiles : public ResourceFiles {
  public:
    explicit DirResourceFiles(std::filesystem::path root) : _root(std::move(root)) {}
    bool exists(const std::string& path) const override;
    std::optional<std::string> read_text(const std::string& path) const override;

  private:
    std::filesystem::path _root;
    std::optional<std::filesystem::path> _resolve(const std::string& path) const;
};

}  // namespace tw
