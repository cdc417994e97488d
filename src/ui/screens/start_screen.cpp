// Starting the highest unlocked level and painting its meadows, grid and friends.
#include "puzzle/meadow_residents.hpp"
#include "puzzle/puzzle_types.hpp"
#include "services/brand.hpp"
#include "services/game_state.hpp"
#include "services/level_catalog.hpp"
#include "services/save_manager.hpp"
#include "util/json_read.hpp"

#include "ui/screens/start_screen.hpp"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "ui/kit/theme_colors.hpp"

namespace tw {

namespace {

// Starts a level as soon as the screen is built, then draws that level's board from the shared
// game state on each repaint. The constructor picks the slot from the save data and has the game
// load it. paintEvent clears the widget, writes the two title lines and asks board_rect for the
// board's place, which is empty when there is nothing to draw. _paint_board then lays down tiles,
// grid, borders and pieces in that order, so later layers cover earlier ones.
constexpr double SIDE_MARGIN = 24.0;
constexpr double BOARD_TOP = 150.0;
constexpr double BOTTOM_MARGIN = 48.0;
constexpr double MEADOW_BORDER = 3.0;

QFont title_font(int pixel_size, QFont::Weight weight) {
    QFont font(QStringLiteral("Quicksand"));
    font.setPixelSize(pixel_size);
    font.setWeight(weight);
    return font;
}

}  // namespace

StartScreen::StartScreen(GameState& game, SaveManager& save, LevelCatalog& catalog, QWidget* parent)
    : QWidget(parent), _game(game) {
    // Qt no longer clears the widget before a repaint, so paintEvent has to fill the whole rect
    // itself or old pixels would remain.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The fallback is 1, and a stored 0 or negative value is also raised to 1, so the catalog is
    // asked for slot 1 or higher.
    _slot = std::max<int64_t>(1, json_int(save.data, "highest_slot", 1));
    _game.start_level(catalog.level_id_for_slot(_slot));
}

QRectF StartScreen::board_rect() const {
    // Leaving here on a missing or zero-sized board also avoids the division by n below.
    if (!_game.board || _game.board->size <= 0) return {};
    // The largest square that fits between the margins, or 0 in a tiny window. At 393 by 852 the
    // width allows 345 and the height 654, so side is 345.
    const double side =
        std::max(0.0, std::min(width() - 2 * SIDE_MARGIN, height() - BOARD_TOP - BOTTOM_MARGIN));
    const int n = _game.board->size;
    // Whole pixels per tile keep the grid lines crisp.
    const double tile = std::floor(side / n);
    // With n = 8 and side 345 a tile is 43, the board 344 and the left edge 24.5, rounded to 25.
    const double board = tile * n;
    return {std::round((width() - board) / 2), BOARD_TOP, board, board};
}

void StartScreen::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), ThemeColors::CREAM);
    painter.setRenderHint(QPainter::Antialiasing);

    painter.setPen(ThemeColors::COCOA);
    painter.setFont(title_font(34, QFont::Bold));
    painter.drawText(QRectF(0, 48, width(), 48), Qt::AlignCenter, Brand::PUBLIC_NAME);
    painter.setPen(ThemeColors::COCOA_SOFT);
    painter.setFont(title_font(18, QFont::DemiBold));
    painter.drawText(QRectF(0, 96, width(), 32), Qt::AlignCenter,
                     QStringLiteral("Level %1").arg(_slot));

    const QRectF area = board_rect();
    // _paint_board dereferences the board and divides by its size, so an empty area must not reach
    // it.
    if (!area.isEmpty()) _paint_board(painter, area);
}

void StartScreen::_paint_board(QPainter& painter, const QRectF& area) const {
    const PuzzleBoard& board = *_game.board;
    const int n = board.size;
    const double tile = area.width() / n;
    const auto tile_rect = [&](int row, int col) {
        return QRectF(area.left() + col * tile, area.top() + row * tile, tile, tile);
    };
    const auto region_at = [&](int row, int col) {
        return board.regions[static_cast<size_t>(board.index(row, col))];
    };

    // Without antialiasing, neighbouring tile fills meet with no blended seam.
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (int row = 0; row < n; ++row) {
        for (int col = 0; col < n; ++col) {
            const std::string hex =
                MeadowResidents::color_for(_game.region_residents, region_at(row, col));
            painter.fillRect(tile_rect(row, col), ThemeColors::from_hex(hex));
        }
    }

    painter.setPen(QPen(ThemeColors::with_alpha(ThemeColors::COCOA, 0.25), 1.0));
    // Inner lines only, from 1 to n - 1; the frame drawn later covers the outer edge.
    for (int k = 1; k < n; ++k) {
        const double x = area.left() + k * tile;
        const double y = area.top() + k * tile;
        painter.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
        painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    }

    // Meadow borders, where a tile's neighbour belongs to another meadow.
    painter.setRenderHint(QPainter::Antialiasing);
    QPen border(ThemeColors::COCOA, MEADOW_BORDER);
    // Borders are drawn tile by tile, and round caps close the notch where two thick segments meet
    // at a corner.
    border.setCapStyle(Qt::RoundCap);
    painter.setPen(border);
    for (int row = 0; row < n; ++row) {
        for (int col = 0; col < n; ++col) {
            const QRectF r = tile_rect(row, col);
            // Looking just right and down visits each shared edge once. The bounds test comes
            // first so that region_at gets no column past the last.
            if (col + 1 < n && region_at(row, col) != region_at(row, col + 1)) {
                painter.drawLine(r.topRight(), r.bottomRight());
            }
            if (row + 1 < n && region_at(row, col) != region_at(row + 1, col)) {
                painter.drawLine(r.bottomLeft(), r.bottomRight());
            }
        }
    }
    // The frame reuses the border pen, and an unfilled brush keeps it from painting over the
    // tiles.
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(area, 4, 4);

    // Friends as circles in their meadow's accent colour; stamps as small marks.
    for (int row = 0; row < n; ++row) {
        for (int col = 0; col < n; ++col) {
            const int state = board.cells[static_cast<size_t>(board.index(row, col))];
            const QRectF r = tile_rect(row, col);
            // Each branch sets the pen and brush it needs, because the previous cell may have left
            // different ones. Any other state draws nothing.
            if (state == PuzzleTypes::CELL_ANIMAL) {
                const std::string accent =
                    MeadowResidents::outline_for(_game.region_residents, region_at(row, col));
                painter.setPen(QPen(ThemeColors::WHITE, 2.0));
                painter.setBrush(ThemeColors::from_hex(accent));
                painter.drawEllipse(r.center(), tile * 0.32, tile * 0.32);
            } else if (state == PuzzleTypes::CELL_MARKED) {
                painter.setPen(Qt::NoPen);
                painter.setBrush(ThemeColors::with_alpha(ThemeColors::COCOA, 0.45));
                painter.drawEllipse(r.center(), tile * 0.08, tile * 0.08);
            } else if (state == PuzzleTypes::CELL_WRONG) {
                const double d = tile * 0.18;
                painter.setPen(QPen(ThemeColors::CONFLICT, 3.0, Qt::SolidLine, Qt::RoundCap));
                painter.drawLine(r.center() + QPointF(-d, -d), r.center() + QPointF(d, d));
                painter.drawLine(r.center() + QPointF(-d, d), r.center() + QPointF(d, -d));
            }
        }
    }
}

}  // namespace tw
