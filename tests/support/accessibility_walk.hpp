// Helpers for tests that read the screens as assistive tools do: a walk over the accessible
// tree below a widget, and the rule every button's spoken name must keep.
#pragma once

#include <QAccessible>
#include <QString>
#include <QWidget>
#include <vector>

namespace tw::test {

// Every interface below `root`, depth first, `root` first. Invisible branches are walked
// too: a hidden button must not carry a bad name into the moment it shows.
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

}  // namespace tw::test
