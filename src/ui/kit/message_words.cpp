// The sentences behind the core's message keys, through the translation catalogue.
#include "ui/kit/message_words.hpp"

#include <QCoreApplication>
#include <QLocale>

#include "puzzle/daily_puzzle.hpp"
#include "puzzle/scoring.hpp"
#include "ui/kit/qt_text.hpp"

namespace tw {

namespace {

// Turns the core's messages, each a key with numbers, into sentences of the player's language: the
// key picks a translated pattern and the numbers fill it. score_reason, refused_seat and check are
// handed a message, while time and countdown first get one from Scoring or DailyPuzzle. fixed
// starts from an English sentence instead and searches FIXED for it. No text is stored between
// calls, so each call looks its translation up anew.
int count(const Message& m, size_t i) {
    return static_cast<int>(m.number(i));
}

// The core's fixed sentences and names, by their English words: every headline Scoring draws
// from, the streak milestones, the technique names and the friends' meadows and blurbs, so the
// catalogue holds each.
constexpr const char* FIXED[] = {
    QT_TRANSLATE_NOOP("MessageWords", "Perfect Placement!"),
    QT_TRANSLATE_NOOP("MessageWords", "Meadow Marvel!"),
    QT_TRANSLATE_NOOP("MessageWords", "Brilliant Bloom!"),
    QT_TRANSLATE_NOOP("MessageWords", "Clever Meadow!"),
    QT_TRANSLATE_NOOP("MessageWords", "Puzzle Pro!"),
    QT_TRANSLATE_NOOP("MessageWords", "Sunny Solve!"),
    QT_TRANSLATE_NOOP("MessageWords", "Quiet Genius!"),
    QT_TRANSLATE_NOOP("MessageWords", "Blooming Bright!"),
    QT_TRANSLATE_NOOP("MessageWords", "Cozy Champion!"),
    QT_TRANSLATE_NOOP("MessageWords", "Sharp Whiskers!"),
    QT_TRANSLATE_NOOP("MessageWords", "Nice try — still a finish!"),
    QT_TRANSLATE_NOOP("MessageWords", "Streak saved with a freeze."),
    QT_TRANSLATE_NOOP("MessageWords", "A whole week of meadows! Streak freeze ready."),
    QT_TRANSLATE_NOOP("MessageWords", "Two cozy weeks in a row!"),
    QT_TRANSLATE_NOOP("MessageWords", "Thirty days of quiet thinking!"),
    QT_TRANSLATE_NOOP("MessageWords", "Last safe tile"),
    QT_TRANSLATE_NOOP("MessageWords", "A friend's reach"),
    QT_TRANSLATE_NOOP("MessageWords", "Meadow in one line"),
    QT_TRANSLATE_NOOP("MessageWords", "Matched groups"),
    QT_TRANSLATE_NOOP("MessageWords", "Leaves no room"),
    QT_TRANSLATE_NOOP("MessageWords", "Squares of four"),
    QT_TRANSLATE_NOOP("MessageWords", "Follow it through"),
    QT_TRANSLATE_NOOP("MessageWords", "A friend's seat"),
    QT_TRANSLATE_NOOP("MessageWords", "Easy"),
    QT_TRANSLATE_NOOP("MessageWords", "Medium"),
    QT_TRANSLATE_NOOP("MessageWords", "Hard"),
    QT_TRANSLATE_NOOP("MessageWords", "Expert"),
    // the friends' meadows and blurbs (CharacterDefs::CAST, HONK)
    QT_TRANSLATE_NOOP("MessageWords", "gold clover meadow"),
    QT_TRANSLATE_NOOP("MessageWords", "lavender nap meadow"),
    QT_TRANSLATE_NOOP("MessageWords", "orange sun meadow"),
    QT_TRANSLATE_NOOP("MessageWords", "green pond meadow"),
    QT_TRANSLATE_NOOP("MessageWords", "cocoa picnic meadow"),
    QT_TRANSLATE_NOOP("MessageWords", "rose berry meadow"),
    QT_TRANSLATE_NOOP("MessageWords", "blue river meadow"),
    QT_TRANSLATE_NOOP("MessageWords", "sage hedge meadow"),
    QT_TRANSLATE_NOOP("MessageWords", "Hops first. Saves a clover for later."),
    QT_TRANSLATE_NOOP("MessageWords", "Naps between solves."),
    QT_TRANSLATE_NOOP("MessageWords", "Curious, with a soft spot for sunlit paths."),
    QT_TRANSLATE_NOOP("MessageWords", "Never rushes a good think."),
    QT_TRANSLATE_NOOP("MessageWords", "Treats every tile like a picnic."),
    QT_TRANSLATE_NOOP("MessageWords", "Wags when a row clicks into place."),
    QT_TRANSLATE_NOOP("MessageWords", "Lines things up just so."),
    QT_TRANSLATE_NOOP("MessageWords", "Notices the quiet clues."),
    QT_TRANSLATE_NOOP("MessageWords", "Pops in when a friend sits in the wrong seat."),
};

}  // namespace

// English says "1 slip" and "2 slips" without a catalogue of its own, so one and many are
// separate texts; the Spanish of "many" still has its plural forms.
QString MessageWords::score_reason(const Message& m) {
    // Number 0 holds the points; the key decides whether the numbers after it count slips, hints
    // or both.
    const QString points = QString::number(m.number(0));
    const auto slips = [&m](size_t i) {
        // Zero takes the plural text, "0 slips". The number is narrowed to int because tr takes
        // the value for %n as an int.
        return m.number(i) == 1 ? tr("1 slip") : tr("%n slips", nullptr, count(m, i));
    };
    const auto hints = [&m](size_t i) {
        return m.number(i) == 1 ? tr("1 hint") : tr("%n hints", nullptr, count(m, i));
    };
    if (m.key == "perfect") return tr("A perfect 100 — not a slip in sight.");
    if (m.key == "slips") return tr("%1 — %2.").arg(points, slips(1));
    if (m.key == "hints") return tr("%1 — %2.").arg(points, hints(1));
    // Hints move to number 2 here, since slips take number 1; with "hints" alone they are number
    // 1. Numbers 85, 1, 2 give "85 — 1 slip and 2 hints."
    if (m.key == "slips_and_hints") return tr("%1 — %2 and %3.").arg(points, slips(1), hints(2));
    return QString();
}

QString MessageWords::time(int64_t ms) {
    const Message m = Scoring::time_message(ms);
    if (m.key == "seconds") return tr("%1s").arg(m.number(0));
    // Any key but "seconds" ends here. The second number is padded to two digits, so 2 and 7 read
    // "2:07" and not "2:7".
    return tr("%1:%2").arg(m.number(0)).arg(m.number(1), 2, 10, QLatin1Char('0'));
}

QString MessageWords::refused_seat(const Message& m) {
    QString text;
    if (m.key == "row") text = tr("This row already has a friend.");
    if (m.key == "column") text = tr("This column already has a friend.");
    if (m.key == "region") text = tr("This meadow already has a friend.");
    if (m.key == "touch") text = tr("Friends can't touch — even at the corners.");
    // Returns at once, past the suffix below, because this sentence already says the seat is ruled
    // out.
    if (m.key == "ruled_out") return tr("Ruled out — that friend doesn't sit here.");
    if (m.key == "fallback") text = tr("That friend does not sit there.");
    // Number 0 is a flag here, not a quantity: "row" with 1 gives "This row already has a friend.
    // Ruled out." The test for empty text keeps an unknown key empty even when the flag is set.
    if (!text.isEmpty() && m.number(0) == 1) text = tr("%1 Ruled out.").arg(text);
    return text;
}

QString MessageWords::check(const Message& m) {
    if (m.key == "no_finish") return tr("This path has no finish. Undo a friend?");
    return QString();
}

QString MessageWords::countdown(int64_t seconds) {
    const Message m = DailyPuzzle::countdown_message(seconds);
    if (m.key == "minutes") return tr("Next daily in %1 min").arg(m.number(0));
    // Padded like the play time: 1 and 4 give "1h 04m". Any key but "minutes" falls through to
    // this pattern.
    return tr("Next daily in %1h %2m").arg(m.number(0)).arg(m.number(1), 2, 10, QLatin1Char('0'));
}

QString MessageWords::fixed(const std::string& english) {
    for (const char* known : FIXED) {
        // The match is exact, so a core sentence that differs by one character from its FIXED
        // entry stays untranslated. The context must be the one named in the FIXED entries;
        // without a translation, translate gives the English back.
        if (english == known) return QCoreApplication::translate("MessageWords", known);
    }
    return qs(english);
}

}  // namespace tw
