// The merge of two saves, record by record: what only grows keeps the better side, what
// follows the newest write takes the newer side, and nothing only one side has is lost.
#include "services/endless_memory.hpp"
#include "services/save_merge.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tw {
namespace {

using nlohmann::json;

// Runs pairs of saves through merge_saves, the older save first and the newer one second, and
// compares what comes back. Most rules are rows of a table: a loop merges each pair and looks at a
// single top-level record, with clear building the entries under "completed". The remaining tests
// cover what a row cannot show well: the packed string of endless boards, a side that is not a
// map, and merging a result again. Swapping the two arguments would change the outcome of the rows
// where the newer side wins.
struct MergeCase {
    const char* name;
    json older;
    json newer;
    const char* key;  // the top-level record compared
    // Compared with the whole record under key, so a field too many fails the row just as a
    // missing one does.
    json expected;
};

// The arguments come in pairs, the latest value and then the best one. All six are plain ints, so
// a swapped pair still compiles: clear(1, 3, 60, 100, 800, 500) is a latest clear of 1 star, 60
// points and 800 ms, with bests of 3, 100 and 500.
json clear(int stars, int best_stars, int score, int best_score, int time, int best_time) {
    return {{"stars", stars},           {"best_stars", best_stars}, {"score", score},
            {"best_score", best_score}, {"time_ms", time},          {"best_time_ms", best_time}};
}

// Best stars and scores take the larger side, but the best time takes the smaller. With 3 stars,
// 100 points, 500 ms in the older save and 1, 60, 800 in the newer, the latest values become 1,
// 60, 800 and the bests 3, 100, 500. A time of 0 means not measured, so 0 against 700 gives 700; a
// plain minimum would wrongly keep the 0.
TEST(SaveMerge, RecordTable) {
    // In the row on 15 dates, the latest joined day is 1 March 2026, so the window opens 14 days
    // earlier on 15 February, and 14 February falls out although the older save had it.
    const std::vector<MergeCase> cases = {
        // Unlocks and the version only grow.
        {"unlock from the file", {{"highest_slot", 6}}, {{"highest_slot", 2}}, "highest_slot", 6},
        {"unlock from this run", {{"highest_slot", 2}}, {{"highest_slot", 6}}, "highest_slot", 6},
        {"unlock only in the file",
         {{"highest_unlocked", 4}},
         json::object(),
         "highest_unlocked",
         4},
        {"a newer version stays", {{"version", 5}}, {{"version", 3}}, "version", 5},
        // Clears: the union, the latest clear from the newer side, the best of both.
        {"a clear only in the file",
         {{"completed", {{"1", clear(2, 2, 80, 80, 900, 900)}}}},
         {{"completed", json::object()}},
         "completed",
         {{"1", clear(2, 2, 80, 80, 900, 900)}}},
        {"best values of both",
         {{"completed", {{"1", clear(3, 3, 100, 100, 500, 500)}}}},
         {{"completed", {{"1", clear(1, 1, 60, 60, 800, 800)}}}},
         "completed",
         {{"1", clear(1, 3, 60, 100, 800, 500)}}},
        {"no measured time on one side",
         {{"completed", {{"1", clear(2, 2, 80, 80, 0, 0)}}}},
         {{"completed", {{"1", clear(2, 2, 80, 80, 700, 700)}}}},
         "completed",
         {{"1", clear(2, 2, 80, 80, 700, 700)}}},
        {"an old entry with only stars and score",
         {{"completed", {{"1", {{"stars", 3}, {"score", 95}}}}}},
         {{"completed", {{"1", clear(1, 1, 60, 60, 0, 0)}}}},
         "completed",
         {{"1", clear(1, 3, 60, 95, 0, 0)}}},
        {"an entry that is not a map gives way",
         {{"completed", {{"1", true}}}},
         {{"completed", {{"1", clear(1, 1, 60, 60, 0, 0)}}}},
         "completed",
         {{"1", clear(1, 1, 60, 60, 0, 0)}}},
        // Daily: the first assignment stays, a result is never lost.
        {"a daily result only in the file",
         {{"daily", {{"2026-03-02", {{"level_id", 4}, {"score", 90}, {"best_score", 90}}}}}},
         {{"daily", {{"2026-03-02", {{"level_id", 4}}}}}},
         "daily",
         {{"2026-03-02", {{"level_id", 4}, {"score", 90}, {"best_score", 90}}}}},
        {"the first assignment stays",
         {{"daily", {{"2026-03-02", {{"level_id", 4}}}}}},
         {{"daily", {{"2026-03-02", {{"level_id", 9}, {"score", 70}, {"best_score", 70}}}}}},
         "daily",
         {{"2026-03-02", {{"level_id", 4}, {"score", 70}, {"best_score", 70}}}}},
        {"the best daily score of both",
         {{"daily", {{"2026-03-02", {{"score", 90}, {"best_score", 95}}}}}},
         {{"daily", {{"2026-03-02", {{"score", 70}, {"best_score", 70}}}}}},
         "daily",
         {{"2026-03-02", {{"score", 70}, {"best_score", 95}}}}},
        // Streaks: days and the best grow; the current run and freezes follow the newer side.
        {"streak days joined, current from the newer side",
         {{"streaks",
           {{"current", 9}, {"best", 12}, {"freezes", 2}, {"days", {{"2026-03-01", true}}}}}},
         {{"streaks",
           {{"current", 1}, {"best", 3}, {"freezes", 0}, {"days", {{"2026-03-02", true}}}}}},
         "streaks",
         {{"current", 1},
          {"best", 12},
          {"freezes", 0},
          {"days", {{"2026-03-01", true}, {"2026-03-02", true}}}}},
        {"days after the newer side's last day are a wrong clock's and go",
         {{"streaks", {{"last_date", "2027-05-01"}, {"days", {{"2027-05-01", true}}}}}},
         {{"streaks",
           {{"last_date", "2026-03-02"}, {"days", {{"2026-03-01", true}, {"2026-03-02", true}}}}}},
         "streaks",
         {{"last_date", "2026-03-02"}, {"days", {{"2026-03-01", true}, {"2026-03-02", true}}}}},
        {"joined days keep the 15 dates up to the latest",
         {{"streaks", {{"days", {{"2026-02-14", true}, {"2026-02-15", true}}}}}},
         {{"streaks", {{"days", {{"2026-03-01", true}}}}}},
         "streaks",
         {{"days", {{"2026-02-15", true}, {"2026-03-01", true}}}}},
        // Endless: counters and the index grow; the rest follows the newer side.
        {"endless counters",
         {{"endless", {{"next_index", 40}, {"clears", 30}, {"best_run", 12}, {"last_stars", 3}}}},
         {{"endless", {{"next_index", 5}, {"clears", 2}, {"best_run", 3}, {"last_stars", 1}}}},
         "endless",
         {{"next_index", 40}, {"clears", 30}, {"best_run", 12}, {"last_stars", 1}}},
        // Everything else follows the newest write.
        {"settings",
         {{"settings", {{"sound", false}}}},
         {{"settings", {{"sound", true}}}},
         "settings",
         {{"sound", true}}},
        {"hint leaves are spent", {{"hint_leaves", 5}}, {{"hint_leaves", 1}}, "hint_leaves", 1},
        {"unfinished board",
         {{"unfinished", {{"level_id", 3}}}},
         {{"unfinished", json::object()}},
         "unfinished",
         json::object()},
        {"a key of a newer version",
         {{"gardens", {{"rose", 1}}}},
         json::object(),
         "gardens",
         {{"rose", 1}}},
        {"a key both have follows the newer side",
         {{"gardens", 1}},
         {{"gardens", 2}},
         "gardens",
         2},
    };
    for (const MergeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const json merged = merge_saves(c.older, c.newer);
        // Must stop the test before the lookup below: reading a missing key from a const json with
        // operator[] is undefined. ASSERT leaves the whole test, so later rows do not run after a
        // failure here, while the EXPECT below lets them go on.
        ASSERT_TRUE(merged.contains(c.key));
        EXPECT_EQ(merged[c.key], c.expected);
    }
}

// Every endless board either side has given stays given; a damaged record is dropped whole.
TEST(SaveMerge, EndlessMemoryIsTheUnionOfBothSides) {
    // Both strings start empty and add grows them in place, one record for each new key.
    std::string a;
    std::string b;
    // "5|two" goes into both strings, so the two sides share one board and the union is smaller
    // than the sum.
    for (const char* fp : {"4|one", "5|two"})
        EndlessMemory::add(a, EndlessMemory::key_of(fp));
    for (const char* fp : {"5|two", "6|three"})
        EndlessMemory::add(b, EndlessMemory::key_of(fp));
    // The "zz" tail is shorter than a record and stands for damage at the end of the older string.
    // It must not reach the result or shift the records joined after it.
    const json merged =
        merge_saves({{"endless", {{"played", a + "zz"}}}}, {{"endless", {{"played", b}}}});
    const std::string played = merged["endless"]["played"];
    // Two records from each side less the shared one leaves three. An exact size shows both that
    // the shared board is stored once and that the two stray characters are gone.
    EXPECT_EQ(played.size(), 3 * EndlessMemory::RECORD);
    for (const char* fp : {"4|one", "5|two", "6|three"})
        EXPECT_TRUE(EndlessMemory::holds(played, EndlessMemory::key_of(fp))) << fp;
    // A board neither side was given, so a lookup that answered true for any key would fail here.
    EXPECT_FALSE(EndlessMemory::holds(played, EndlessMemory::key_of("7|four")));
    EXPECT_EQ(EndlessMemory::tidy(played), played);  // sorted and distinct
}

TEST(SaveMerge, EitherSideNotAMapLeavesTheOther) {
    const json save = {{"highest_slot", 3}};
    // The whole save is compared, so the merge may not add default records of its own.
    EXPECT_EQ(merge_saves(json("garbage"), save), save);
    // Here the damaged side is the newer one: being newest does not let it wipe out a readable
    // save.
    EXPECT_EQ(merge_saves(save, json::array()), save);
    // Records neither side holds stay absent.
    EXPECT_EQ(merge_saves(json::object(), save), save);
}

// Merging is idempotent: a save merged with itself, or with the result, is unchanged.
TEST(SaveMerge, MergingTwiceChangesNothing) {
    // The two saves overlap on purpose only in part: each has a clear and a streak day the other
    // lacks, "best" is only here and "current" only in the newer one. The first merge therefore
    // has to take something from both.
    const json older = {{"completed", {{"1", clear(3, 3, 100, 100, 500, 500)}}},
                        {"streaks", {{"best", 4}, {"days", {{"2026-03-01", true}}}}},
                        {"highest_slot", 5}};
    const json newer = {{"completed", {{"2", clear(1, 1, 60, 60, 800, 800)}}},
                        {"streaks", {{"current", 1}, {"days", {{"2026-03-02", true}}}}},
                        {"highest_slot", 2}};
    const json once = merge_saves(older, newer);
    // The older save is already contained in the result, so merging it in once more must not bring
    // back its values or drop the newer side's. The unlock stays at 5 and both clears and both
    // days remain.
    EXPECT_EQ(merge_saves(older, once), once);
    EXPECT_EQ(merge_saves(once, once), once);
}

}  // namespace
}  // namespace tw
