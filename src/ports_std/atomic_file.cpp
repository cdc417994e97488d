// Atomic whole-file replacement with POSIX calls where the platform has them (Linux, Android,
// macOS, iOS), so that every step's failure is seen: the standard streams cannot sync, and
// Qt's QSaveFile reports success after a buffered write that hit a full disk.
#include "ports_std/atomic_file.hpp"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#if defined(__unix__) || defined(__APPLE__)
#define TW_POSIX_FILES 1
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tw {

namespace fs = std::filesystem;

namespace {

constexpr const char* TEMP_MARK = ".tmp-";
constexpr size_t RANDOM_CHARS = 6;

std::string errno_text(int err) {
    return std::strerror(err);
}

bool random_tail(const std::string& name, size_t from) {
    if (name.size() != from + RANDOM_CHARS) return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(from), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// The file a write of `name` really replaces: `name` itself, or the file in `dir` that a
// link at `name` names. Nothing when the link leads out of `dir`.
std::optional<std::string> write_target(const fs::path& dir, const std::string& name) {
    std::error_code ec;
    const fs::path path = dir / name;
    if (!fs::is_symlink(fs::symlink_status(path, ec))) return name;
    const fs::path link = fs::read_symlink(path, ec);
    if (ec) return std::nullopt;
    const fs::path named = fs::weakly_canonical(link.is_absolute() ? link : dir / link, ec);
    if (ec) return std::nullopt;
    const fs::path home = fs::canonical(dir, ec);
    if (ec || named.parent_path() != home || named.filename().empty()) return std::nullopt;
    return named.filename().string();
}

#if TW_POSIX_FILES

bool write_all(int fd, std::string_view text, std::string& error) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = errno_text(errno);
            return false;
        }
        if (n == 0) {
            error = "nothing written after " + std::to_string(done) + " bytes";
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

int sync_fd(int fd) {
#if defined(__APPLE__)
    // fsync leaves the data in the drive's cache on Apple systems.
    if (::fcntl(fd, F_FULLFSYNC) == 0) return 0;
#endif
    return ::fsync(fd);
}

// The rename itself is only durable once the directory entry is.
bool sync_directory(const fs::path& dir, std::string& error) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot open the directory to sync it: " + errno_text(errno);
        return false;
    }
    const int rc = sync_fd(fd);
    const int err = errno;
    ::close(fd);
    // Some file systems cannot sync a directory at all; the rename is as safe as they allow.
    if (rc != 0 && err != EINVAL && err != ENOTSUP) {
        error = "cannot sync the directory: " + errno_text(err);
        return false;
    }
    return true;
}

FileWriteResult write_and_rename(const fs::path& dir, const std::string& name,
                                 std::string_view text) {
    FileWriteResult result;
    std::string temp = (dir / (write_temp_prefix(name) + std::string(RANDOM_CHARS, 'X'))).string();
    // mkstemp creates the file exclusively (never through a link) with mode 0600.
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        result.error = "cannot create a temporary file for " + name + ": " + errno_text(errno);
        return result;
    }
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    std::string step;
    bool ok = write_all(fd, text, step);
    if (!ok) {
        step = "cannot write " + name + ": " + step;
    } else if (sync_fd(fd) != 0) {
        ok = false;
        step = "cannot sync " + name + ": " + errno_text(errno);
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        step = "cannot close " + name + ": " + errno_text(errno);
    }
    if (ok && ::rename(temp.c_str(), (dir / name).c_str()) != 0) {
        ok = false;
        step = "cannot rename over " + name + ": " + errno_text(errno);
    }
    if (!ok) {
        ::unlink(temp.c_str());
        result.error = step;
        return result;
    }
    if (!sync_directory(dir, result.error)) return result;
    result.ok = true;
    return result;
}

#else

FileWriteResult write_and_rename(const fs::path& dir, const std::string& name,
                                 std::string_view text) {
    FileWriteResult result;
    const fs::path temp = dir / (write_temp_prefix(name) + "000000");
    std::error_code ec;
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.close();
        if (!out) {
            fs::remove(temp, ec);
            result.error = "cannot write " + name;
            return result;
        }
    }
    fs::rename(temp, dir / name, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        result.error = "cannot rename over " + name + ": " + ec.message();
        return result;
    }
    result.ok = true;
    return result;
}

#endif

}  // namespace

std::string write_temp_prefix(const std::string& name) {
    return name + TEMP_MARK;
}

FileWriteResult replace_file(const fs::path& dir, const std::string& name, std::string_view text) {
    const std::optional<std::string> target = write_target(dir, name);
    if (!target) {
        return {false, name + " is a link that leads out of " + dir.string() + "; not written"};
    }
    return write_and_rename(dir, *target, text);
}

void remove_write_leftovers(const fs::path& dir, const std::string& name) {
    std::error_code ec;
    std::vector<fs::path> stale;
    const std::string ours = write_temp_prefix(name);
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        const std::string file = entry.path().filename().string();
        const bool leftover =
            file == name + ".tmp" || (file.rfind(ours, 0) == 0 && random_tail(file, ours.size())) ||
            (file.rfind(name + ".", 0) == 0 && random_tail(file, name.size() + 1));
        std::error_code kind;
        if (leftover && entry.is_regular_file(kind) && !entry.is_symlink(kind)) {
            stale.push_back(entry.path());
        }
    }
    for (const fs::path& path : stale)
        fs::remove(path, ec);
}

std::optional<std::string> read_whole_file(const fs::path& path, size_t max_bytes) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    const auto size = fs::file_size(path, ec);
    if (ec || size > max_bytes) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text;
    text.resize(static_cast<size_t>(size));
    in.read(text.data(), static_cast<std::streamsize>(size));
    if (static_cast<size_t>(in.gcount()) != size) return std::nullopt;
    // A file that grew since it was measured is read no further than the limit allows.
    if (in.peek() != std::char_traits<char>::eof()) {
        std::ostringstream rest;
        rest << in.rdbuf();
        if (text.size() + rest.str().size() > max_bytes) return std::nullopt;
        text += rest.str();
    }
    return text;
}

}  // namespace tw
