// One copy of the game per save directory, with the real game binary started twice on a
// scratch home under the offscreen platform: the second copy says so and leaves at once,
// writing nothing, while the first plays on; a copy killed outright leaves a lock that the
// next start takes over.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "qt/qt_single_instance.hpp"
#include "services/save_manager.hpp"

namespace tw {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// One run of the game with its standard error in a file. It never outlives the test.
class GameProcess {
  public:
    GameProcess(const fs::path& home, const fs::path& err_file) {
        _pid = ::fork();
        if (_pid != 0) return;
        const int err = ::open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(err, 2);
        ::setenv("HOME", home.c_str(), 1);
        ::setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", (home / "run").c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::execl(TUMBLEWICK_GAME_BINARY, TUMBLEWICK_GAME_BINARY, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;
    ~GameProcess() { kill_now(); }

    // The exit status once it ended within `wait`, or nothing while it still runs.
    std::optional<int> ended_within(std::chrono::milliseconds wait) {
        const auto until = std::chrono::steady_clock::now() + wait;
        do {
            int status = 0;
            if (_pid > 0 && ::waitpid(_pid, &status, WNOHANG) == _pid) {
                _pid = -1;
                return status;
            }
            std::this_thread::sleep_for(20ms);
        } while (std::chrono::steady_clock::now() < until);
        return std::nullopt;
    }
    void kill_now() {
        if (_pid <= 0) return;
        ::kill(_pid, SIGKILL);
        ::waitpid(_pid, nullptr, 0);
        _pid = -1;
    }

  private:
    pid_t _pid = -1;
};

std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool appears_within(const fs::path& path, std::chrono::milliseconds wait) {
    const auto until = std::chrono::steady_clock::now() + wait;
    while (std::chrono::steady_clock::now() < until) {
        if (fs::exists(path)) return true;
        std::this_thread::sleep_for(20ms);
    }
    return false;
}

class TwoCopies : public ::testing::Test {
  protected:
    fs::path home;
    fs::path save_dir;

    void SetUp() override {
        std::random_device entropy;
        home = fs::temp_directory_path() /
               ("tumblewick-copies-" + std::to_string(entropy()) + std::to_string(entropy()));
        fs::create_directories(home / "run");
        fs::permissions(home / "run", fs::perms::owner_all);
        save_dir = home / "data" / "Pindlebar Studio" / "Tumblewick";
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(home, ec);
    }
};

TEST_F(TwoCopies, ASecondCopyLeavesAtOnceWritingNothingWhileTheFirstPlaysOn) {
    GameProcess first(home, home / "first.err");
    ASSERT_TRUE(appears_within(save_dir / SaveManager::SAVE_PATH, 20s))
        << slurp(home / "first.err");
    const std::string save_before = slurp(save_dir / SaveManager::SAVE_PATH);
    const auto listing = [&] {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(save_dir))
            names.insert(e.path().filename().string());
        return names;
    };
    const std::set<std::string> files_before = listing();
    EXPECT_TRUE(files_before.count(SingleInstance::LOCK_NAME));

    GameProcess second(home, home / "second.err");
    const std::optional<int> status = second.ended_within(10s);
    ASSERT_TRUE(status.has_value()) << "the second copy kept running";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status;
    EXPECT_NE(slurp(home / "second.err").find("Tumblewick is already open"), std::string::npos)
        << slurp(home / "second.err");
    EXPECT_EQ(slurp(save_dir / SaveManager::SAVE_PATH), save_before);
    EXPECT_EQ(listing(), files_before);

    // The first copy heard the knock and is still playing.
    const auto heard = std::chrono::steady_clock::now() + 5s;
    while (slurp(home / "first.err").find("this window comes forward") == std::string::npos &&
           std::chrono::steady_clock::now() < heard) {
        std::this_thread::sleep_for(20ms);
    }
    EXPECT_NE(slurp(home / "first.err").find("this window comes forward"), std::string::npos);
    EXPECT_FALSE(first.ended_within(500ms).has_value()) << slurp(home / "first.err");
}

// A killed copy leaves its lock file behind; it must not lock the player out.
TEST_F(TwoCopies, ALockLeftByAKilledCopyIsTakenOver) {
    {
        GameProcess killed(home, home / "killed.err");
        ASSERT_TRUE(appears_within(save_dir / SaveManager::SAVE_PATH, 20s));
        killed.kill_now();
    }
    ASSERT_TRUE(fs::exists(save_dir / SingleInstance::LOCK_NAME));
    GameProcess next(home, home / "next.err");
    EXPECT_FALSE(next.ended_within(3s).has_value()) << slurp(home / "next.err");
    EXPECT_EQ(slurp(home / "next.err").find("already open"), std::string::npos);
}

// The lock on its own: held, refused to a second holder in this process's place, and given
// up with the holder.
TEST(SingleInstanceLock, OnlyALiveHolderMeansAlreadyOpenAndAnUnreachableDirectoryPlaysOn) {
    const fs::path dir =
        fs::temp_directory_path() / ("tumblewick-lock-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    {
        SingleInstance first(QString::fromStdString(dir.string()));
        EXPECT_EQ(first.outcome(), SingleInstance::Outcome::FIRST);
        // Another holder in a child process sees the live lock.
        const pid_t child = ::fork();
        if (child == 0) {
            SingleInstance other(QString::fromStdString(dir.string()));
            ::_exit(other.outcome() == SingleInstance::Outcome::ALREADY_OPEN ? 0 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    {
        SingleInstance again(QString::fromStdString(dir.string()));
        EXPECT_EQ(again.outcome(), SingleInstance::Outcome::FIRST);
    }
    fs::remove_all(dir);

    // A regular file where the directory should be: no lock, and the game plays on.
    std::ofstream(dir) << "in the way";
    SingleInstance blocked(QString::fromStdString((dir / "save").string()));
    EXPECT_EQ(blocked.outcome(), SingleInstance::Outcome::NO_LOCK);
    EXPECT_FALSE(blocked.error().isEmpty());
    fs::remove(dir);
}

}  // namespace
}  // namespace tw
