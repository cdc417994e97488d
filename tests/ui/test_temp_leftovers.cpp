// The sweep of the intro's temporary copies left by killed runs.
#include "ui/temp_leftovers.hpp"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <QCoreApplication>

namespace tw {
namespace {

namespace fs = std::filesystem;

TEST(IntroLeftovers, OnlyStaleCopiesOfThisGameGo) {
    std::random_device entropy;
    const fs::path dir =
        fs::temp_directory_path() / ("tumblewick-sweep-" + std::to_string(entropy()));
    fs::create_directories(dir);
    const std::string app = QCoreApplication::applicationName().toStdString();
    ASSERT_FALSE(app.empty());
    const auto make = [&](const std::string& name, bool stale) {
        std::ofstream(dir / name) << "video";
        if (stale) {
            fs::last_write_time(dir / name,
                                fs::file_time_type::clock::now() - std::chrono::hours(1));
        }
    };
    make(app + ".ab12CD", true);      // a killed run's copy: goes
    make(app + ".Zz9yY8", true);      // and another
    make(app + ".new123", false);     // a copy being played right now
    make(app + ".ab12", true);        // not our pattern
    make("Other.ab12CD", true);       // another program's
    make(app + ".ab12CD.mp4", true);  // not our pattern
    fs::create_directory(dir / (app + ".dir123"));
    fs::last_write_time(dir / (app + ".dir123"),
                        fs::file_time_type::clock::now() - std::chrono::hours(1));

    EXPECT_EQ(remove_stale_intro_copies(QString::fromStdString(dir.string())), 2);
    std::set<std::string> left;
    for (const auto& e : fs::directory_iterator(dir))
        left.insert(e.path().filename().string());
    EXPECT_EQ(left, (std::set<std::string>{app + ".new123", app + ".ab12", "Other.ab12CD",
                                           app + ".ab12CD.mp4", app + ".dir123"}));
    fs::remove_all(dir);
}

}  // namespace
}  // namespace tw
