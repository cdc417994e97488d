// A read-only table drawn flat on the card: bold headers, no grid lines or selection.
#include "ui/kit/kit_table.hpp"

#include <QHeaderView>

#include "ui/kit/app_theme.hpp"
#include "ui/kit/sheet_follower.hpp"
#include "ui/kit/theme.hpp"
#include "ui/kit/theme_colors.hpp"

namespace tw {

// Fills a table once from the given headers and rows, then fixes its height so that all rows show
// without scrolling. Fonts are applied here, while colours come from a style sheet built for the
// theme mode. The default row height and the height calculation share ROW_HEIGHT and have to stay
// in step.
KitTable::KitTable(const UiContext& ui, const QString& name, const QStringList& headers,
                   const std::vector<QStringList>& rows, QWidget* parent)
    : QTableWidget(static_cast<int>(rows.size()), static_cast<int>(headers.size()), parent) {
    setAccessibleName(name);
    setHorizontalHeaderLabels(headers);
    for (int r = 0; r < rowCount(); ++r) {
        // A row shorter than the headers leaves its last cells without items, and texts beyond the
        // last header are dropped.
        for (int c = 0; c < columnCount() && c < rows[static_cast<size_t>(r)].size(); ++c) {
            auto* item = new QTableWidgetItem(rows[static_cast<size_t>(r)][c]);
            // Enabled alone leaves out the selectable and editable flags, while the text keeps its
            // normal, not greyed, look.
            item->setFlags(Qt::ItemIsEnabled);
            item->setTextAlignment(c == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
            setItem(r, c, item);
        }
    }
    AppTheme::apply_font(ui, this, 13, false);
    AppTheme::apply_font(ui, horizontalHeader(), 12, true);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(ROW_HEIGHT);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    setShowGrid(false);
    setEditTriggers(NoEditTriggers);
    setSelectionMode(NoSelection);
    setFocusPolicy(Qt::TabFocus);
    setFrameShape(NoFrame);
    // Both scroll bars can stay off because the columns stretch to the width and the height covers
    // the rows.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlternatingRowColors(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    new SheetFollower(this, Theme::of(ui).mode(), [](ThemeMode mode) {
        using TC = ThemeColors;
        return QStringLiteral(
                   "QTableWidget { background: %1; alternate-background-color: %2;"
                   " color: %3; border: none; }"
                   " QHeaderView::section { background: %1; color: %4;"
                   " border: none; padding: 2px; }")
            .arg(Theme::fill(mode, TC::CREAM_CARD).name(), Theme::fill(mode, TC::CREAM).name(),
                 Theme::ink(mode, TC::COCOA).name(), Theme::ink(mode, TC::COCOA_SOFT).name());
    });
    // Comes after the header font is set, since the hint includes the header's height. It is taken
    // once, so rows added later would not make the table taller.
    setFixedHeight(sizeHint().height());
}

QString KitTable::cell(int row, int column) const {
    // The item is null for a cell outside the table or one a short row left unfilled; both read as
    // empty text.
    const QTableWidgetItem* at = item(row, column);
    return at ? at->text() : QString();
}

QSize KitTable::sizeHint() const {
    const int header = horizontalHeader()->sizeHint().height();
    // With a header 24 high and five rows, this gives 24 + 5 * 26 + 4 = 158.
    return {QTableWidget::sizeHint().width(), header + rowCount() * ROW_HEIGHT + 4};
}

}  // namespace tw
