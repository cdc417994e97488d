// Directory-backed resources.
#include "ports_std/dir_resource_files.hpp"

#include <fstream>
#include <sstream>

namespace tw {

// Serves text files from below one root directory. Both public calls pass the caller's path
// through this check first, so a refused path looks just like a missing file.
std::optional<std::filesystem::path> DirResourceFiles::_resolve(const std::string& path) const {
    const std::filesystem::path rel(path);
    // A resource path names a file inside the root, never outside it.
    if (path.empty() || rel.is_absolute()) return std::nullopt;
    // The test is made on whole parts: "a/../b" is refused although it stays inside the root,
    // while "a..b" passes.
    for (const auto& part : rel) {
        if (part == "..") return std::nullopt;
    }
    return _root / rel;
}

bool DirResourceFiles::exists(const std::string& path) const {
    const auto full = _resolve(path);
    std::error_code ec;
    return full && std::filesystem::is_regular_file(*full, ec);
}

std::optional<std::string> DirResourceFiles::read_text(const std::string& path) const {
    if (!exists(path)) return std::nullopt;
    std::ifstream in(*_resolve(path), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace tw
