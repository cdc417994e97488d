// The board's accessible table and its cells, and the factory that hands the table to Qt.
#include "ui/board/board_accessible.hpp"

#include <QWidget>
#include <algorithm>

#include "puzzle/tile_speech.hpp"
#include "services/game_state.hpp"
#include "ui/board/board_view.hpp"

namespace tw {
namespace {

// Reads by byte length, so the result does not depend on a terminating zero.
QString spoken(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// One tile as a table cell. It holds no state of its own: its name and place are read from
// the view each time, so it can never speak of an old board.
class TileAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
  public:
    TileAccessible(BoardView* view, int index) : _view(view), _index(index) {}

    // The table is looked up afresh on each call instead of being stored, and the QPointer turns
    // null when the view dies, so a cell outliving its view answers with null. The dynamic_cast
    // also gives null if the view's interface is of another type.
    BoardAccessible* board() const {
        if (!_view) return nullptr;
        return dynamic_cast<BoardAccessible*>(QAccessible::queryAccessibleInterface(_view));
    }
    // 0 stands both for a missing table and for a board that does not match the tiles;
    // columnIndex() and rowIndex() test for it before they divide.
    int side() const { return board() ? board()->rowCount() : 0; }

    // QAccessibleInterface
    bool isValid() const override { return _view && _index < _view->tile_count(); }
    // A tile is painted and has no QObject, so Qt cannot find its interface through an object.
    // BoardAccessible::child() therefore registers each cell by id.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return board() ? board()->window() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return board(); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        if (!board()) return {};
        if (t == QAccessible::Name) return board()->tile_name(_index);
        if (t == QAccessible::Description) return board()->tile_description(_index);
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        // Tiles sit at fractional positions; rounding outwards keeps the whole tile inside the
        // reported rectangle.
        return _view ? _view->cell_global_rect(_index).toAlignedRect() : QRect();
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override {
        QAccessible::State st;
        if (!_view || !_view->isVisible()) st.invisible = true;
        st.readOnly = true;
        st.focusable = true;
        // The keyboard's cursor is the focus inside the board.
        st.focused = _view && _view->hasFocus() && _view->cursor_cell() == _index;
        return st;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        // The caller gets a bare void pointer, so it must point at the table-cell base itself.
        // With two base classes, that is a different address from the first base.
        if (type == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        return nullptr;
    }

    // QAccessibleTableCellInterface
    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    // Cells count row by row from 0: on a board of side 5, index 7 is column 2 of row 1.
    int columnIndex() const override { return side() > 0 ? _index % side() : 0; }
    int rowIndex() const override { return side() > 0 ? _index / side() : 0; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return board(); }

  private:
    QPointer<BoardView> _view;
    int _index;
};

QAccessibleInterface* board_factory(const QString& class_name, QObject* object) {
    // Qt asks with the object's class name and then with those of its base classes, so a subclass
    // of BoardView is served too. The name test is what justifies the static_cast below; null lets
    // Qt go on to another factory.
    if (class_name != QLatin1String("tw::BoardView") || !object || !object->isWidgetType())
        return nullptr;
    return new BoardAccessible(static_cast<BoardView*>(object));
}

}  // namespace

void BoardAccessible::install() {
    // Qt keeps one entry per factory, however often it is installed.
    QAccessible::installFactory(board_factory);
}

void BoardAccessible::announce_cursor(BoardView* view) {
    if (!view || !QAccessible::isActive() || !view->hasFocus()) return;
    auto* table = dynamic_cast<BoardAccessible*>(QAccessible::queryAccessibleInterface(view));
    // child() gives null for a cursor outside the table, and then nothing is announced.
    QAccessibleInterface* cell = table ? table->child(view->cursor_cell()) : nullptr;
    if (!cell) return;
    QAccessibleEvent event(cell, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

void BoardAccessible::announce_changes(BoardView* view) {
    // Without a listening tool Qt drops the events anyway; making the table just to tell
    // nobody would only cost names.
    if (!view || !QAccessible::isActive()) return;
    auto* table = dynamic_cast<BoardAccessible*>(QAccessible::queryAccessibleInterface(view));
    if (!table) return;
    // Copied first, because take_changed_tiles() overwrites _told and the old texts are needed to
    // tell which half of a tile changed.
    const std::vector<Told> before = table->_told;
    const std::vector<int> changed = table->take_changed_tiles();
    // One reset replaces an event per tile. It also has to return here: the loop below uses the
    // same index in both lists, which would overrun the shorter old one after a board has grown.
    if (table->_told.size() != before.size()) {
        QAccessibleTableModelChangeEvent reset(table, QAccessibleTableModelChangeEvent::ModelReset);
        QAccessible::updateAccessibility(&reset);
        return;
    }
    for (int index : changed) {
        const Told& was = before[static_cast<size_t>(index)];
        const Told& now = table->_told[static_cast<size_t>(index)];
        // Name and description are compared apart, so a tile that only joins a hint sends a
        // description event and no name event.
        if (was.name != now.name) {
            QAccessibleEvent event(table->child(index), QAccessible::NameChanged);
            QAccessible::updateAccessibility(&event);
        }
        if (was.description != now.description) {
            QAccessibleEvent event(table->child(index), QAccessible::DescriptionChanged);
            QAccessible::updateAccessibility(&event);
        }
    }
}

// What the tiles say now counts as already told. A table first made inside announce_changes() thus
// finds nothing changed on that call.
BoardAccessible::BoardAccessible(BoardView* view)
    : QAccessibleWidget(view, QAccessible::Table), _told(_now()) {}

BoardAccessible::~BoardAccessible() {
    // The cells live in Qt's cache without an object whose end would remove them, so the table
    // deletes them by id.
    for (const auto& [index, id] : _cells)
        QAccessible::deleteAccessibleInterface(id);
}

BoardView* BoardAccessible::view() const {
    // The cast holds because the constructor accepts only a BoardView.
    return static_cast<BoardView*>(widget());
}

int BoardAccessible::_side() const {
    const auto& board = view()->game().board();
    // The game may already hold a new board while the view still has the old tiles: a board of
    // size 6 over 25 tiles gives 0, so the table reads as empty until the view is rebuilt.
    if (!board || board->size * board->size != view()->tile_count()) return 0;
    return board->size;
}

QString BoardAccessible::tile_name(int index) const {
    const auto& board = view()->game().board();
    if (!board || index < 0 || index >= view()->tile_count()) return {};
    return spoken(TileSpeech::name(*board, view()->game().region_residents(), index));
}

QString BoardAccessible::tile_description(int index) const {
    if (index < 0 || index >= view()->tile_count()) return {};
    // What the tile's style shows besides its state, which a listener would otherwise miss.
    switch (view()->tile_look(index).kind) {
        case TileKind::ERROR:
            return QStringLiteral("Wrong seat");
        case TileKind::CONFLICT:
            return QStringLiteral("Overlaps another friend");
        case TileKind::PREVIEW:
            return QStringLiteral("The hint's move");
        case TileKind::HL:
            return QStringLiteral("Part of the hint");
        case TileKind::NORMAL:
            break;
    }
    return {};
}

std::vector<BoardAccessible::Told> BoardAccessible::_now() const {
    std::vector<Told> now;
    now.reserve(static_cast<size_t>(std::max(0, childCount())));
    for (int i = 0; i < childCount(); ++i)
        now.push_back({tile_name(i), tile_description(i)});
    return now;
}

std::vector<int> BoardAccessible::take_changed_tiles() {
    std::vector<Told> now = _now();
    std::vector<int> changed;
    for (int i = 0; i < static_cast<int>(now.size()); ++i) {
        // After a size change each new tile counts as changed, and this test comes first so that
        // _told is not read past its end. Going from 64 tiles to 25 returns 0 to 24.
        if (now.size() != _told.size() ||
            now[static_cast<size_t>(i)] != _told[static_cast<size_t>(i)])
            changed.push_back(i);
    }
    if (now.size() != _told.size()) {
        // Cells past the new board's end would speak of tiles that are gone.
        for (auto it = _cells.lower_bound(static_cast<int>(now.size())); it != _cells.end();) {
            // Deleted before the erase, which would lose the id. Cells below the new count stay,
            // since they read their text from the view when asked.
            QAccessible::deleteAccessibleInterface(it->second);
            it = _cells.erase(it);
        }
    }
    _told = std::move(now);
    return changed;
}

void* BoardAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::Role BoardAccessible::role() const {
    return QAccessible::Table;
}

QString BoardAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Name) {
        // A name set on the widget wins over the general one.
        const QString own = widget()->accessibleName();
        return own.isEmpty() ? QStringLiteral("Board") : own;
    }
    if (t == QAccessible::Description) {
        const int n = _side();
        if (n == 0) return QStringLiteral("No board");
        // Both %1 marks are filled by the single arg(): a side of 6 reads "6 rows and 6 columns".
        return QStringLiteral(
                   "%1 rows and %1 columns. Seat one friend in every row, column and "
                   "meadow; friends never touch, not even at the corners.")
            .arg(n);
    }
    return QAccessibleWidget::text(t);
}

int BoardAccessible::childCount() const {
    const int n = _side();
    return n * n;
}

QAccessibleInterface* BoardAccessible::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    const auto found = _cells.find(index);
    // The same object comes back for an index until it is deleted, which indexOfChild() needs
    // because it compares pointers.
    if (found != _cells.end()) return QAccessible::accessibleInterface(found->second);
    auto* cell = new TileAccessible(view(), index);
    // Registering hands the cell to Qt's cache; the id kept here is the means to find it again and
    // to delete it.
    _cells[index] = QAccessible::registerAccessibleInterface(cell);
    return cell;
}

int BoardAccessible::indexOfChild(const QAccessibleInterface* child) const {
    // Only cells already made are searched, as a pointer given out by child() is among them.
    for (const auto& [index, id] : _cells) {
        if (QAccessible::accessibleInterface(id) == child) return index;
    }
    return -1;
}

QAccessibleInterface* BoardAccessible::childAt(int x, int y) const {
    // The tools ask in screen coordinates. In a gap between tiles index_at() gives -1, and child()
    // turns that into null.
    const QPoint local = view()->mapFromGlobal(QPoint(x, y));
    return child(view()->index_at(QPointF(local)));
}

QAccessibleInterface* BoardAccessible::focusChild() const {
    if (!view()->hasFocus()) return nullptr;
    return child(view()->cursor_cell());
}

QAccessibleInterface* BoardAccessible::cellAt(int row, int column) const {
    const int n = _side();
    // Each axis is checked by itself: on a side of 5, row 0 and column 5 would otherwise become
    // index 5, the first tile of row 1.
    if (row < 0 || column < 0 || row >= n || column >= n) return nullptr;
    return child(row * n + column);
}

QString BoardAccessible::columnDescription(int column) const {
    // Spoken numbers start at 1, while the indices start at 0.
    return QStringLiteral("Column %1").arg(column + 1);
}

QString BoardAccessible::rowDescription(int row) const {
    return QStringLiteral("Row %1").arg(row + 1);
}

int BoardAccessible::columnCount() const {
    return _side();
}

int BoardAccessible::rowCount() const {
    return _side();
}

}  // namespace tw
