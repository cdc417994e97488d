// Helpers for tests that read the screens as assistive tools do: a walk over the accessible
// tree below a widget, and the rule every button's spoken name must keep.
#pragma once

#include <QAccessible>
#include <QRegularExpression>
#include <QString>
#include <QWidget>
#include <vector>

namespace tw::test {

// Every interface below `root`, depth first, `root` first, hidden ones included.
inline std::vector<QAccessibleInterface*> accessible_tree(QAccessibleInterface* root) {
    std::vector<QAccessibleInterface*> out;
    if (!root || !root->isValid()) return out;
    out.push_back(root);
    for (int i = 0; i < root->childCount(); ++i) {
        const std::vector<QAccessibleInterface*> below = accessible_tree(root->child(i));
        out.insert(out.end(), below.begin(), below.end());
    }
    return out;
}

inline std::vector<QAccessibleInterface*> accessible_tree(QWidget* root) {
    return accessible_tree(QAccessible::queryAccessibleInterface(root));
}

// The first interface below `root` with `role`, or null.
inline QAccessibleInterface* first_with_role(QWidget* root, QAccessible::Role role) {
    for (QAccessibleInterface* iface : accessible_tree(root)) {
        if (iface->role() == role) return iface;
    }
    return nullptr;
}

// Why `name` will not do as the spoken name of a button or toggle, or "" when it will: it
// must hold a word of three or more letters (so not be empty, a glyph or digits alone), and
// be more than a bare "On" or "Off", which says nothing of what is switched.
inline QString spoken_name_fault(const QString& name) {
    static const QRegularExpression bare_switch(QStringLiteral("^\\W*(on|off)\\W*$"),
                                                QRegularExpression::CaseInsensitiveOption);
    if (name.trimmed().isEmpty()) return QStringLiteral("empty");
    if (bare_switch.match(name).hasMatch()) return QStringLiteral("a bare On or Off");
    int run = 0;
    for (const QChar ch : name) {
        run = ch.isLetter() ? run + 1 : 0;
        if (run >= 3) return {};
    }
    return QStringLiteral("no word of three or more letters");
}

inline bool is_button_role(QAccessible::Role role) {
    switch (role) {
        case QAccessible::Button:
        case QAccessible::CheckBox:
        case QAccessible::RadioButton:
        case QAccessible::ButtonMenu:
        case QAccessible::ButtonDropDown:
        case QAccessible::ButtonDropGrid:
            return true;
        default:
            return false;
    }
}

// One line per button or toggle on show below `root` whose spoken name will not do, saying
// which widget it is, its name and why. Hidden buttons are skipped: readers skip them too,
// and several take their text only as they appear.
inline std::vector<QString> badly_named_buttons(QWidget* root) {
    std::vector<QString> out;
    for (QAccessibleInterface* iface : accessible_tree(root)) {
        if (!is_button_role(iface->role()) || iface->state().invisible) continue;
        const QString name = iface->text(QAccessible::Name);
        const QString fault = spoken_name_fault(name);
        if (fault.isEmpty()) continue;
        QObject* object = iface->object();
        const QString who = object ? QString::fromLatin1(object->metaObject()->className()) +
                                         QLatin1Char(' ') + object->objectName()
                                   : QStringLiteral("?");
        out.push_back(who + QStringLiteral(" named \"") + name + QStringLiteral("\": ") + fault);
    }
    return out;
}

}  // namespace tw::test
