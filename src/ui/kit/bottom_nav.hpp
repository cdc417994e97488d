// BottomNav: the bar across the bottom of the home, level select and animals screens.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>

#include "ui/kit/ui_context.hpp"

namespace tw {

struct BottomNav {
    static constexpr int BAR_HEIGHT = 72;

    // The bar across the bottom of `parent` with "Home", "Levels" and "Animals"; `active` is
    // "home", "levels" or "animals". Pressing an entry, the active one too, calls `open`
    // with its id. Returns the row of entries (named "nav_home", ...), which lies in the bar
    // (BottomNav::bar_of).
    static QWidget* build(const UiContext& ui, QWidget* parent, const QString& active,
                          const std::function<void(const QString& id)>& open);
    // The bar ("bottom_nav") that holds a row of entries made by build.
    static QWidget* bar_of(QWidget* row);
};

}  // namespace tw
