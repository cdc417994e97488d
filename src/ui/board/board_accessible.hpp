// The board as assistive tools see it: a table of rows × columns whose cells are the tiles,
// each named like "Row 2, column 3, mint meadow, empty" and described by what the painting
// adds to it (a hint's highlight or proposal, an overlap, a wrong seat's flash). The tiles are
// painted, not widgets, so the table makes its cells itself and tells the tools when a cell's name
// changes.
#pragma once

#include <QAccessibleWidget>
#include <QPointer>
#include <QString>
#include <map>
#include <vector>

namespace tw {

class BoardView;

// The board view's accessible table. Qt makes one per view (through the factory that
// install() registers) and deletes it with the view; it owns its cells.
class BoardAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
  public:
    // Registers the factory that gives every BoardView this interface. Safe to call again.
    static void install();
    // Tells the tools which tiles now read differently, when any tool listens.
    static void announce_changes(BoardView* view);
    // Tells the tools that the keyboard's cursor is now on the view's cursor tile.
    static void announce_cursor(BoardView* view);

    explicit BoardAccessible(BoardView* view);
    ~BoardAccessible() override;

    // Tiles whose name or description changed since the last call (or since the table was
    // made), ascending; both are noted as told. A board of another size counts every tile.
    std::vector<int> take_changed_tiles();

    // QAccessibleInterface
    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::Role role() const override;
    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    // QAccessibleTableInterface
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

    // The name and description tile `index` has now; "" outside the board, and "" for the
    // description of a tile painted plainly.
    QString tile_name(int index) const;
    QString tile_description(int index) const;
    BoardView* view() const;

  private:
    int _side() const;
    struct Told {
        QString name;
        QString description;
        bool operator==(const Told&) const = default;
    };
    std::vector<Told> _now() const;

    // Cells are made when first asked for and kept in Qt's cache under these ids.
    mutable std::map<int, QAccessible::Id> _cells;
    std::vector<Told> _told;
};

}  // namespace tw
