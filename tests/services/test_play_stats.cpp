// The player's own numbers: what each clear leaves in the save file's history, and what the
// stats view works out of it.
#include "services/play_stats.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/game_fixture.hpp"

namespace tw {
namespace {

using json = nlohmann::json;

// Fixture for clears played through the real game state, so the entries under test are written by
// the game itself and not built by hand. A test picks the day with on_day first, then clears a
// level, because the entry takes its date from the clock.
class ClearHistory : public test::GameStateTest {
  protected:
    // Slips are tapped before the clock advances and the solution is placed after it, so a clear
    // with ms of 61'000 is recorded as exactly 61'000. The ASSERT macros need a void function, and
    // a failure leaves only this helper, not the calling test.
    void clear_level(int64_t id, int64_t ms, const std::vector<int>& slips = {}) {
        start(id);
        for (const int t : slips)
            game().double_tap_tile(t);
        tick(ms);
        for (const int t : test::SOLUTION4)
            ASSERT_TRUE(game().try_place_animal(t)) << t;
        ASSERT_TRUE(game().completing());
    }
    // Local time and UTC get the same value, so the expected date does not depend on which of the
    // two is read.
    void on_day(int day) { world->clock.local = world->clock.utc = {2026, 3, day, 9, 0, 0}; }
};

TEST_F(ClearHistory, EveryClearLeavesOneEntry) {
    on_day(2);
    clear_level(1, 61'000, {0});  // one slip
    on_day(3);
    // Pinning level 4 to this date makes the level_id of the daily entry known in advance.
    save().assign_daily_level("2026-03-03", 4);
    game().start_daily();
    rec->take();
    tick(30'000);
    for (const int t : test::SOLUTION4)
        ASSERT_TRUE(game().try_place_animal(t));
    // Skipping the 4th with a freeze in hand: the clear on the 5th keeps the streak.
    save().data["streaks"]["freezes"] = 1;
    on_day(5);
    // Level 1 was already cleared on the 2nd, so this clear is the one that must be flagged as a
    // replay.
    clear_level(1, 20'000);

    const json history = stored()["clear_history"];
    ASSERT_EQ(history.size(), 3u);
    // The whole object is compared, so an additional key in an ordinary entry fails here too. One
    // slip takes the score from 100 to 90 and still leaves three stars.
    EXPECT_EQ(history[0], (json{{"date", "2026-03-02"},
                                {"mode", "campaign"},
                                {"level_id", 1},
                                {"size", 4},
                                {"time_ms", 61'000},
                                {"score", 90},
                                {"stars", 3},
                                {"hints", 0},
                                {"slips", 1},
                                {"replay", false}}));
    EXPECT_EQ(history[1]["mode"], "daily");
    EXPECT_EQ(history[1]["level_id"], 4);
    // The key is absent when no freeze was spent. When one was, it names the missed day, the 4th,
    // and not the day of the clear.
    EXPECT_FALSE(history[1].contains("freeze_day"));
    EXPECT_EQ(history[2]["replay"], true);
    EXPECT_EQ(history[2]["freeze_day"], "2026-03-04");
    EXPECT_EQ(save().clear_history(), history);
}

TEST_F(ClearHistory, KeepsTheNewestUpToItsCap) {
    // Each time_ms is its insertion number, which shows which entries survive: 0, 1 and 2 drop
    // out, so the front is 3 and the back is the cap plus 2.
    for (size_t i = 0; i < SaveManager::CLEAR_HISTORY_CAP + 3; ++i)
        save().record_clear_history(json{{"size", 5}, {"time_ms", static_cast<int64_t>(i)}});
    const json history = stored()["clear_history"];
    ASSERT_EQ(history.size(), SaveManager::CLEAR_HISTORY_CAP);
    EXPECT_EQ(history.front()["time_ms"], 3);
    EXPECT_EQ(history.back()["time_ms"], SaveManager::CLEAR_HISTORY_CAP + 2);
}

TEST_F(ClearHistory, DamagedHistoryReadsAsWhatCanBeUsed) {
    save().data["clear_history"] = "oops";
    EXPECT_EQ(save().clear_history(), json::array());
    // Recording over a value that is not an array starts a new array holding just the new entry.
    save().record_clear_history(json{{"size", 5}});
    EXPECT_EQ(stored()["clear_history"], (json::array({{{"size", 5}}})));
    save().data["clear_history"] = json::array({1, {{"size", 6}}, "x"});
    EXPECT_EQ(save().clear_history(), (json::array({{{"size", 6}}})));
    save().record_clear_history("not an entry");
    // Still three elements: reading filters its result without pruning the saved array, and a
    // record that is not an object is refused.
    EXPECT_EQ(save().data["clear_history"].size(), 3u);
}

// Builds a history entry with just the keys these tests need. Optional ones such as assists and
// freeze_day are added by the test that wants them.
json clear(int size, const std::string& mode, int64_t ms, const std::string& date = "2026-03-02",
           int hints = 0, int slips = 0) {
    return {{"size", size}, {"mode", mode},   {"time_ms", ms},
            {"date", date}, {"hints", hints}, {"slips", slips}};
}

TEST(PlayStats, ClearsAndTimesPerSizeAssistsApart) {
    json assisted = clear(6, "campaign", 30'000);
    assisted["assists"] = {"auto_mark"};
    const json data = {{"clear_history", json::array({
                                             clear(5, "campaign", 90'000),
                                             clear(5, "daily", 60'000),
                                             clear(5, "campaign", 120'000),
                                             clear(5, "endless", 0),  // no measured time
                                             clear(6, "endless", 200'000),
                                             clear(6, "campaign", 100'000),
                                             assisted,
                                             {{"mode", "campaign"}},  // no size: skipped
                                             "junk",
                                         })}};
    const PlayStats stats = PlayStats::from_save(data);
    // Four entries of size 5 and three of size 6. The untimed and the assisted clear count here,
    // while the entry without a size and the string do not.
    EXPECT_EQ(stats.total_clears, 7);
    EXPECT_EQ(stats.clears.at(5),
              (std::map<std::string, int>{{"campaign", 2}, {"daily", 1}, {"endless", 1}}));
    EXPECT_EQ(stats.clears.at(6), (std::map<std::string, int>{{"campaign", 2}, {"endless", 1}}));
    ASSERT_EQ(stats.times.size(), 2u);
    const SizeTimes& five = stats.times[0];
    EXPECT_EQ(five.size, 5);
    // The endless clear with time 0 is left out of the times, so 60'000, 90'000 and 120'000 remain
    // and the middle one is the median.
    EXPECT_EQ(five.clears, 3);
    EXPECT_EQ(five.best_ms, 60'000);
    EXPECT_EQ(five.median_ms, 90'000);
    EXPECT_EQ(five.assisted_clears, 0);
    // Zero stands for no assisted time at this size.
    EXPECT_EQ(five.best_assisted_ms, 0);
    const SizeTimes& six = stats.times[1];
    EXPECT_EQ(six.clears, 2);
    EXPECT_EQ(six.best_ms, 100'000);  // the faster assisted clear is not the best
    // With an even number of times the median is the mean of the middle two: (100'000 + 200'000) /
    // 2.
    EXPECT_EQ(six.median_ms, 150'000);
    EXPECT_EQ(six.assisted_clears, 1);
    EXPECT_EQ(six.best_assisted_ms, 30'000);
}

TEST(PlayStats, EffortBoardByBoardInOrder) {
    const json data = {
        {"clear_history", json::array({clear(5, "daily", 1, "2026-01-02", 2, 1),
                                       clear(7, "endless", 1, "2026-01-03", 0, 3)})}};
    const PlayStats stats = PlayStats::from_save(data);
    // One effort row per clear, in the order of the history.
    ASSERT_EQ(stats.effort.size(), 2u);
    EXPECT_EQ(stats.effort[0].date, "2026-01-02");
    EXPECT_EQ(stats.effort[0].mode, "daily");
    EXPECT_EQ(stats.effort[0].hints, 2);
    EXPECT_EQ(stats.effort[0].slips, 1);
    EXPECT_EQ(stats.effort[1].size, 7);
    EXPECT_EQ(stats.effort[1].slips, 3);
}

TEST(PlayStats, CalendarByMonthWithFreezeDays) {
    // The clear is on the 2nd and its freeze covers the 1st, which the streak days below also
    // list.
    json frozen = clear(5, "campaign", 1, "2026-03-02");
    frozen["freeze_day"] = "2026-03-01";
    const json data = {
        {"streaks",
         {{"days",
           {{"2026-02-27", true}, {"2026-02-28", true}, {"2026-03-01", true}, {"bad", true}}}}},
        {"clear_history", json::array({clear(5, "daily", 1, "2026-02-28"), frozen})}};
    const PlayStats stats = PlayStats::from_save(data);
    ASSERT_EQ(stats.months.size(), 2u);
    const CalendarMonth& feb = stats.months[0];
    EXPECT_EQ(feb.year, 2026);
    EXPECT_EQ(feb.month, 2);
    EXPECT_EQ(feb.days_in_month, 28);
    // Weekdays count from Monday as 0, which makes Sunday 6.
    EXPECT_EQ(feb.first_weekday, 6);  // 2026-02-01 is a Sunday
    // The 27th comes from the streak days alone. The 28th is in both sources and appears once.
    EXPECT_EQ(feb.played, (std::vector<int>{27, 28}));
    EXPECT_TRUE(feb.frozen.empty());
    const CalendarMonth& mar = stats.months[1];
    EXPECT_EQ(mar.month, 3);
    EXPECT_EQ(mar.days_in_month, 31);
    EXPECT_EQ(mar.first_weekday, 6);  // so is 2026-03-01
    // The 1st is a streak day, yet its freeze moves it from played to frozen. The 2nd is known
    // only from the history.
    EXPECT_EQ(mar.played, (std::vector<int>{2}));
    EXPECT_EQ(mar.frozen, (std::vector<int>{1}));
}

TEST(PlayStats, RecentTimesOfOneSize) {
    json history = json::array();
    // Odd i go to size 7 and even i to size 6, giving each size 20 times: 1'000 to 39'000 and
    // 2'000 to 40'000.
    for (int i = 1; i <= 40; ++i)
        history.push_back(clear(i % 2 == 0 ? 6 : 7, "endless", i * 1000));
    // This untimed clear is the newest of size 6, so it would show up at the back if it were not
    // skipped.
    history.push_back(clear(6, "endless", 0));
    const json data = {{"clear_history", history}};
    const std::vector<int64_t> six = PlayStats::recent_times(data, 6);
    ASSERT_EQ(six.size(), 20u);
    EXPECT_EQ(six.front(), 2000);
    EXPECT_EQ(six.back(), 40'000);
    // The limit keeps the newest times, still listed oldest first.
    const std::vector<int64_t> last3 = PlayStats::recent_times(data, 7, 3);
    EXPECT_EQ(last3, (std::vector<int64_t>{35'000, 37'000, 39'000}));
    EXPECT_TRUE(PlayStats::recent_times(data, 9).empty());
    // Sizes come out ascending, although the first entry of the history is a 7.
    EXPECT_EQ(PlayStats::sizes_played(data), (std::vector<int>{6, 7}));
    // A null document, with no history at all, gives empty stats.
    EXPECT_TRUE(PlayStats::from_save(json()).times.empty());
}

}  // namespace
}  // namespace tw
