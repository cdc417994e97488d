// tumblewick-save-writer DIR ACK_FD: the victim of the kill loop. Loads the save in DIR the
// way the game does (built twice: on the tools' writer and on the game's own QtUserFiles), then
// rewrites it as fast as it can, each write stamped with the next counter, and after each completed
// write sends that counter (8 bytes) to ACK_FD. It runs until it is killed, or until the reader of
// ACK_FD goes away.
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ports_std/dir_user_files.hpp"
#include "services/level_catalog.hpp"
#include "services/save_manager.hpp"
#include "soak/save_stamp.hpp"
#include "support/fake_ports.hpp"

#if defined(TUMBLEWICK_QT_WRITER)
#include <QString>

#include "qt/qt_user_files.hpp"
#endif

namespace {

bool send_counter(int fd, int64_t k) {
    const char* bytes = reinterpret_cast<const char*>(&k);
    size_t sent = 0;
    while (sent < sizeof k) {
        const ssize_t n = ::write(fd, bytes + sent, sizeof k - sent);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: tumblewick-save-writer DIR ACK_FD\n");
        return 64;
    }
    const int ack_fd = std::atoi(argv[2]);
    tw::test::MapResourceFiles resources;
    resources.files[tw::LevelCatalog::LEVELS_PATH] = tw::soak::stamp_catalog().dump();
    tw::test::RecordingLog log;
    tw::ManualClock clock;
    tw::LevelCatalog catalog(resources, log);
#if defined(TUMBLEWICK_QT_WRITER)
    tw::QtUserFiles files(QString::fromLocal8Bit(argv[1]));
#else
    tw::DirUserFiles files(argv[1]);
#endif
    tw::SaveManager save(files, catalog, clock, log, true);
    save.load_save();
    int64_t k = tw::soak::stamped_counter(save.data);
    if (k < 0) {
        std::fprintf(stderr, "save-writer: the save holds records of two writes\n");
        return 4;
    }
    for (;;) {
        ++k;
        tw::soak::stamp(save.data, k);
        // One write carries every record: set_setting rewrites the whole save.
        save.set_setting(tw::soak::COUNTER_KEY, k);
        if (!log.lines.empty()) {
            std::fprintf(stderr, "save-writer: %s\n", log.lines.front().c_str());
            return 3;
        }
        if (!send_counter(ack_fd, k)) return 0;
    }
}
