// KitTable: rows of text in the kit's font and colours, as tall as its rows (the list around it
// scrolls), read by screen readers as a table with its column headers. It follows the theme
// of the window it is in.
#pragma once

#include <QStringList>
#include <QTableWidget>
#include <vector>

#include "ui/kit/ui_context.hpp"

namespace tw {

class KitTable : public QTableWidget {
    Q_OBJECT

  public:
    static constexpr int ROW_HEIGHT = 26;

    // `name` is what a screen reader calls the table ("Boards cleared").
    KitTable(const UiContext& ui, const QString& name, const QStringList& headers,
             const std::vector<QStringList>& rows, QWidget* parent = nullptr);

    // The text of one cell, for tests and for the summary lines beside the table.
    QString cell(int row, int column) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
};

}  // namespace tw
