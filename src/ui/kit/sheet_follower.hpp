// SheetFollower: keeps a widget's style sheet in the theme of the window it is in. Qt's stock
// widgets styled by a sheet (a line edit, a table) ignore the palette a restyle hands out, so
// the sheet is written again for the window's mode on every restyle, a new parent and a show.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "ui/kit/theme.hpp"

namespace tw {

class SheetFollower : public QObject {
  public:
    using Sheet = std::function<QString(ThemeMode)>;

    // Owned by `widget`; styles it at once for `now` (the theme of the window it will join).
    SheetFollower(QWidget* widget, ThemeMode now, Sheet sheet);

    ThemeMode mode() const { return _mode.value_or(ThemeMode::LIGHT); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QPointer<QWidget> _widget;
    Sheet _sheet;
    std::optional<ThemeMode> _mode;

    void _apply(ThemeMode mode);
};

}  // namespace tw
