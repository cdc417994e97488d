// The kill loop: a writer process rewrites the save in a real directory as fast as it can
// and is killed with SIGKILL at random moments, most of them in the middle of a write.
// After every kill a fresh load must find a whole save holding the last acknowledged write
// (or the one in flight), never a mix of two, and at most the one temporary file of the
// write in flight, which the next start removes. It runs on the tools' writer and on the
// game's own (QtUserFiles).
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "ports_std/atomic_file.hpp"
#include "ports_std/dir_user_files.hpp"
#include "services/level_catalog.hpp"
#include "services/save_manager.hpp"
#include "soak/save_stamp.hpp"
#include "support/fake_ports.hpp"

#if defined(__SANITIZE_ADDRESS__)
#define TUMBLEWICK_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TUMBLEWICK_UNDER_ASAN 1
#endif
#endif
#ifndef TUMBLEWICK_UNDER_ASAN
#define TUMBLEWICK_UNDER_ASAN 0
#endif

namespace tw {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int KILLS = 400;
const std::string SAVE = SaveManager::SAVE_PATH;
const std::string TEMP_PREFIX = write_temp_prefix(SAVE);

bool is_temp(const std::string& name) {
    return name.rfind(TEMP_PREFIX, 0) == 0;
}

// One run of the writer, with the read end of its acknowledgement pipe. Whatever happens,
// the writer does not outlive the test.
struct Writer {
    pid_t pid = -1;
    int acks = -1;

    Writer() = default;
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;
    ~Writer() {
        if (pid > 0) kill_now();
        if (acks >= 0) ::close(acks);
    }

    bool spawn(const char* binary, const fs::path& dir) {
        int fds[2];
        if (::pipe(fds) != 0) return false;
        pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            if (fds[1] != 3) {
                ::dup2(fds[1], 3);
                ::close(fds[1]);
            }
            ::execl(binary, binary, dir.c_str(), "3", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        acks = fds[0];
        return pid > 0;
    }
    // The wait status of the killed writer.
    int kill_now() {
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        pid = -1;
        return status;
    }
};

// Reads whole counters from the pipe; false at the end of the stream or after `timeout_ms`
// without data (a negative timeout waits for ever).
bool read_counter(int fd, int64_t& out, int timeout_ms) {
    char bytes[sizeof(int64_t)];
    size_t got = 0;
    while (got < sizeof bytes) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, timeout_ms) <= 0) return false;
        const ssize_t n = ::read(fd, bytes + got, sizeof bytes - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        got += static_cast<size_t>(n);
    }
    std::memcpy(&out, bytes, sizeof out);
    return true;
}

std::set<std::string> entries(const fs::path& dir) {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(dir))
        out.insert(e.path().filename().string());
    return out;
}

struct Victim {
    const char* name;
    const char* binary;
};

class KillLoop : public ::testing::TestWithParam<Victim> {
  protected:
    fs::path dir;
    test::MapResourceFiles resources;
    test::RecordingLog catalog_log;
    ManualClock clock;
    std::optional<LevelCatalog> catalog;

    void SetUp() override {
        std::random_device entropy;
        dir = fs::temp_directory_path() /
              ("tumblewick-kill-" + std::to_string(entropy()) + std::to_string(entropy()));
        fs::create_directories(dir);
        resources.files[LevelCatalog::LEVELS_PATH] = soak::stamp_catalog().dump();
        catalog.emplace(resources, catalog_log);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // The counter a new run of the game finds on disk: -1 for a damaged or mixed save.
    int64_t counter_on_disk() {
        std::ifstream in(dir / SAVE, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        const json parsed = json::parse(text.str(), nullptr, false);
        if (parsed.is_discarded() || !parsed.is_object()) return -1;
        DirUserFiles files(dir);
        test::RecordingLog log;
        SaveManager fresh(files, *catalog, clock, log, true);
        fresh.load_save();
        return log.lines.empty() ? soak::stamped_counter(fresh.data) : -1;
    }
};

TEST_P(KillLoop, EveryKillLeavesTheLastCompletedWriteWhole) {
    const unsigned seed = static_cast<unsigned>(::testing::UnitTest::GetInstance()->random_seed());
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> log_delay(0.0, std::log(3000.0));
    std::uniform_int_distribution<int> coin(0, 4);
    int64_t on_disk = 0;  // the counter of the save on disk; 0 before the first stamp
    int mid_write = 0;    // kills that left the temporary file behind
    int64_t acked = 0;

    for (int kill = 0; kill < KILLS; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill) + ", seed " + std::to_string(seed));
        Writer w;
        ASSERT_TRUE(w.spawn(GetParam().binary, dir));
        int64_t last = on_disk;
        // Most kills wait for the writer's loop; the others land in start-up and loading.
        if (coin(rng) != 0) {
            ASSERT_TRUE(read_counter(w.acks, last, 10'000)) << "the writer never wrote";
        }
        const auto delay_us = static_cast<int64_t>(std::exp(log_delay(rng)));
        std::this_thread::sleep_for(std::chrono::microseconds(delay_us));
        const int status = w.kill_now();
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer stopped by itself, status " << status;
        for (int64_t k = 0; read_counter(w.acks, k, -1);)
            last = k;
        acked = std::max(acked, last);

        const std::set<std::string> names = entries(dir);
        int temps = 0;
        for (const std::string& name : names) {
            EXPECT_TRUE(name == SAVE || is_temp(name)) << "stray file " << name;
            temps += is_temp(name) ? 1 : 0;
        }
        // Each start removes what the previous kill left, so they never pile up.
        EXPECT_LE(temps, 1);
        if (temps > 0) ++mid_write;
        if (!names.count(SAVE)) {
            // Only a kill before the very first write may find no save at all.
            ASSERT_EQ(on_disk, 0);
            ASSERT_EQ(last, 0);
            continue;
        }
        const int64_t k = counter_on_disk();
        ASSERT_GE(k, 0) << "the save on disk is damaged or mixes two writes";
        // The write in flight at the kill may have landed without its acknowledgement.
        ASSERT_TRUE(k == last || k == last + 1) << "on disk " << k << ", acknowledged " << last;
        on_disk = k;
    }
    // The next start leaves nothing but the save.
    counter_on_disk();
    EXPECT_EQ(entries(dir), std::set<std::string>{SAVE});
    std::printf("kill loop (%s writer): %d kills, %d mid-write, %lld writes acknowledged\n",
                GetParam().name, KILLS, mid_write, static_cast<long long>(acked));
    // The loop proves nothing unless kills really land while the temporary file is open. Under
    // AddressSanitizer a write's merge with the file takes most of each cycle and the kills
    // may all miss the open file; there the run still checks every save it leaves.
#if !TUMBLEWICK_UNDER_ASAN
    EXPECT_GT(mid_write, 0);
#endif
}

const Victim VICTIMS[] = {
    {"tools", TUMBLEWICK_SAVE_WRITER},
#if defined(TUMBLEWICK_SAVE_WRITER_QT)
    {"game", TUMBLEWICK_SAVE_WRITER_QT},
#endif
};

INSTANTIATE_TEST_SUITE_P(Writers, KillLoop, ::testing::ValuesIn(VICTIMS),
                         [](const ::testing::TestParamInfo<Victim>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
}  // namespace tw
