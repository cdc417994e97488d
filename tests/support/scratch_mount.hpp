// A small tmpfs mounted for one test, so that "no space" and "read-only" are the real
// kernel's answers, and a way to fill it up.
#pragma once

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace tw::test {

// Mounting needs the superuser (tests and CI run as root); `error` says why
// a mount was refused.
struct ScratchMount {
    std::filesystem::path point;
    bool mounted = false;
    std::string error;

    bool mount(const std::filesystem::path& at, const char* options) {
        point = at;
        if (::mount("tmpfs", at.c_str(), "tmpfs", 0, options) != 0) {
            error = std::strerror(errno);
            return false;
        }
        mounted = true;
        return true;
    }
    bool remount(bool read_only) {
        const unsigned long flags = MS_REMOUNT | (read_only ? MS_RDONLY : 0);
        return ::mount("tmpfs", point.c_str(), "tmpfs", flags, nullptr) == 0;
    }
    ~ScratchMount() {
        if (mounted) ::umount2(point.c_str(), MNT_DETACH);
    }
};

// Fills the file system under `dir` until a write fails for lack of space.
inline void fill_up(const std::filesystem::path& dir) {
    const int fd = ::open((dir / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    const std::string block(4096, 'f');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    const std::string byte(1, 'f');
    while (::write(fd, byte.data(), 1) > 0) {
    }
    ::close(fd);
}

}  // namespace tw::test
