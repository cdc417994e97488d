// Directory-backed user files with atomic replacement.
#include "ports_std/dir_user_files.hpp"

#include <fstream>
#include <sstream>
#include <system_error>

namespace tw {

namespace fs = std::filesystem;

bool DirUserFiles::valid_name(const std::string& name) {
    if (name.empty() || name == ".") return false;
    if (name.find_first_of(std::string("/\\\0", 3)) != std::string::npos) return false;
    return name.find("..") == std::string::npos;
}

bool DirUserFiles::exists(const std::string& name) const {
    if (!valid_name(name)) return false;
    std::error_code ec;
    return fs::is_regular_file(_dir / name, ec);
}

std::optional<std::string> DirUserFiles::read_text(const std::string& name) const {
    if (!exists(name)) return std::nullopt;
    std::ifstream in(_dir / name, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

bool DirUserFiles::write_text(const std::string& name, const std::string& text) {
    if (!valid_name(name)) return false;
    // The temporary file sits in the same directory so that the rename stays on one
    // file system and replaces the old file in one step.
    const fs::path target = _dir / name;
    const fs::path temp = _dir / (name + ".tmp");
    std::error_code ec;
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.flush();
        out.close();
        if (out.fail()) {
            fs::remove(temp, ec);
            return false;
        }
    }
    fs::rename(temp, target, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        return false;
    }
    return true;
}

bool DirUserFiles::rename(const std::string& from, const std::string& to) {
    if (!valid_name(from) || !valid_name(to) || !exists(from)) return false;
    std::error_code ec;
    fs::rename(_dir / from, _dir / to, ec);
    return !ec;
}

}  // namespace tw
