// Finding English left on a screen shown in Spanish: every text a player reads or hears
// (labels, buttons, spoken names) of the visible widgets under a window, and a judge of each.
#pragma once

#include <QAbstractButton>
#include <QLabel>
#include <QRegularExpression>
#include <QStringList>
#include <QWidget>

namespace tw::test {

// English words that no Spanish text of the game uses; names (Tumblewick, Honk, the friends)
// and symbols are not among them.
inline bool reads_as_english(const QString& text) {
    static const QRegularExpression words(
        QStringLiteral("\\b(the|and|you|your|with|level|levels|tap|play|time|best|back|home|"
                       "settings|friend|friends|meadow|meadows|hint|hints|next|today|daily|"
                       "stars|score|streak|undo|restart|pause|resume|continue|"
                       "animals|sound|easy|medium|hard|expert|off|on|of|to|is|in)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return words.match(text).hasMatch();
}

// "what: text" for each English text a player can meet on `root`'s visible widgets.
inline QStringList english_left(QWidget* root) {
    QStringList out;
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* w : widgets) {
        if (!w->isVisibleTo(root) && w != root) continue;
        QStringList texts{w->accessibleName(), w->accessibleDescription(), w->toolTip()};
        if (auto* label = qobject_cast<QLabel*>(w)) texts << label->text();
        if (auto* button = qobject_cast<QAbstractButton*>(w)) texts << button->text();
        for (const QString& text : texts) {
            if (!text.isEmpty() && reads_as_english(text))
                out << w->objectName() + QStringLiteral(": ") + text;
        }
    }
    return out;
}

}  // namespace tw::test
