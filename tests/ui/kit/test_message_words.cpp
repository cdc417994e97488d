// The core's messages in words: under English they read exactly as the core's own English
// (the texts the tools print and the tests pin), and the Spanish catalogue gives its own.
#include <gtest/gtest.h>

#include <QTranslator>

#include "puzzle/daily_puzzle.hpp"
#include "puzzle/scoring.hpp"
#include "support/ui_helpers.hpp"
#include "ui/kit/message_words.hpp"

namespace tw {
namespace {

TEST(MessageWordsTest, EnglishScoreLinesTimesAndCountdownsMatchTheCore) {
    // The points are given in the row and not worked out by the test, but they follow a rule: 100
    // less 10 a strike and 5 a hint. Two strikes and three hints give 100 - 20 - 15 = 65. Twelve
    // strikes would give -20 and are listed as 0, and a negative count weighs nothing, so -1
    // strikes with 2 hints is 90.
    const struct {
        int strikes, hints, points;
    } clears[] = {{0, 0, 100}, {1, 0, 90}, {2, 0, 80}, {0, 1, 95},  {0, 4, 80},
                  {1, 1, 85},  {2, 3, 65}, {12, 0, 0}, {-1, 2, 90}, {3, -1, 70}};
    for (const auto& c : clears) {
        EXPECT_EQ(MessageWords::score_reason(Scoring::reason_message(c.strikes, c.hints, c.points))
                      .toStdString(),
                  Scoring::reason(c.strikes, c.hints, c.points))
            << c.strikes << " strikes, " << c.hints << " hints";
    }
    // The values sit on the edges where the wording can change: below zero, zero, under one
    // second, and one millisecond either side of a minute (59999 and 60000). The expected text is
    // asked of the core at run time, so this pins that the two agree, not what they say.
    for (int64_t ms : {int64_t{-5}, int64_t{0}, int64_t{999}, int64_t{59999}, int64_t{60000},
                       int64_t{61000}, int64_t{605000}, int64_t{3725000}}) {
        EXPECT_EQ(MessageWords::time(ms).toStdString(), Scoring::format_time(ms)) << ms << " ms";
    }
    // The same for countdowns in seconds: the last second before an hour, the hour itself, an hour
    // and one minute, and 86399, the last second of a day.
    for (int64_t s : {int64_t{0}, int64_t{59}, int64_t{61}, int64_t{3599}, int64_t{3600},
                      int64_t{3660}, int64_t{86399}}) {
        EXPECT_EQ(MessageWords::countdown(s).toStdString(), DailyPuzzle::countdown_label(s))
            << s << " s";
    }
    for (std::string_view headline : Scoring::HEADLINES)
        EXPECT_EQ(MessageWords::fixed(std::string(headline)).toStdString(), headline);
    // Text that has no entry of its own comes back unchanged, not empty. refused_seat does the
    // opposite with a key it does not know, as the next test shows.
    EXPECT_EQ(MessageWords::fixed("A name the game does not know"),
              "A name the game does not know");
}

TEST(MessageWordsTest, EnglishRefusedSeatsAndTheCheckReadAsThePlayStateWordsThem) {
    // An argument of 1 in the message adds "Ruled out." to the sentence. A message without a key
    // and one with an unknown key both give empty text.
    const struct {
        Message message;
        const char* words;
    } cases[] = {
        {{"row", {}}, "This row already has a friend."},
        {{"column", {1}}, "This column already has a friend. Ruled out."},
        {{"region", {}}, "This meadow already has a friend."},
        {{"touch", {1}}, "Friends can't touch \u2014 even at the corners. Ruled out."},
        {{"ruled_out", {}}, "Ruled out \u2014 that friend doesn't sit here."},
        {{"fallback", {}}, "That friend does not sit there."},
        {{}, ""},
        {{"unheard_of", {}}, ""},
    };
    // Compared as UTF-8 bytes, because some of the sentences hold a dash outside ASCII. The key is
    // printed on failure to tell the rows apart.
    for (const auto& c : cases)
        EXPECT_EQ(MessageWords::refused_seat(c.message).toStdString(), c.words) << c.message.key;
    EXPECT_EQ(MessageWords::check({"no_finish", {}}), "This path has no finish. Undo a friend?");
    EXPECT_EQ(MessageWords::check({}), "");
}

TEST(MessageWordsTest, SpanishCountsTakeTheirPluralAndTimesTheirSpacing) {
    QTranslator spanish;
    // Loaded before it is installed, and fatal on failure: the test then ends with no translator
    // in place for the tests that follow.
    ASSERT_TRUE(spanish.load(QStringLiteral(":/i18n/tumblewick_es.qm")));
    QCoreApplication::installTranslator(&spanish);
    // The counts show which parts are written. A zero count is left out, 1 takes the singular ("1
    // despiste"), more take the plural, and two parts are joined with "y". No strikes and no hints
    // gives a sentence of its own.
    const struct {
        Message message;
        const char* words;
    } cases[] = {
        {Scoring::reason_message(0, 0, 100), "Un 100 perfecto: ni un solo despiste."},
        {Scoring::reason_message(1, 0, 90), "90: 1 despiste."},
        {Scoring::reason_message(2, 3, 65), "65: 2 despistes y 3 pistas."},
        {Scoring::reason_message(0, 1, 95), "95: 1 pista."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MessageWords::score_reason(c.message), QString::fromUtf8(c.words));
    // Under a minute the time is seconds with a space before the unit. From a minute on it is
    // minutes and two-digit seconds, so 65000 ms is 1:05.
    EXPECT_EQ(MessageWords::time(45000), "45 s");
    EXPECT_EQ(MessageWords::time(65000), "1:05");
    // 3 * 3600 + 7 * 60 is 11220 s. The minutes are padded to two digits after an hour count: 07,
    // not 7.
    EXPECT_EQ(MessageWords::countdown(3 * 3600 + 7 * 60), "Próxima del día en 3 h 07 min");
    EXPECT_EQ(MessageWords::refused_seat({"row", {1}}), "Esta fila ya tiene un amigo. Descartada.");
    EXPECT_EQ(MessageWords::fixed("Perfect Placement!"), "¡Colocación perfecta!");
    // A translator works for the whole application, so it has to come out again before other tests
    // compare English. The checks above are EXPECTs, which do not return early, so a failed one
    // still reaches this line.
    QCoreApplication::removeTranslator(&spanish);
}

}  // namespace
}  // namespace tw
