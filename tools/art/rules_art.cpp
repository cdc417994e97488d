// The rules banner: four little cards, each a drawn 4 × 4 board with one friend seated and
// crosses on the tiles that rule forbids (a row, a column, a meadow, the tiles around).
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPathStroker>
#include <algorithm>
#include <array>
#include <cmath>

#include "art_kit.hpp"
#include "ui/kit/theme_colors.hpp"
#include "ui_art.hpp"

namespace tw::art {

namespace {

using TC = ThemeColors;

// Cells are numbered row by row from 0 to 15, so i / N is the row and i % N the column in the
// rules and in the drawing alike. Cell 9, for example, is row 2, column 1.
constexpr int N = 4;
constexpr size_t TILES = size_t{N} * N;

struct RuleCard {
    // Decoded as Latin-1 when the caption is drawn, so it can't hold characters outside that set.
    const char* title;
    const char* friend_id;
    int friend_cell;
    // Tiles the rule speaks about (lightened and outlined), and the ones it forbids (crossed).
    std::array<bool, TILES> lit;
    std::array<bool, TILES> crossed;
};

// Splits the board into four 2 × 2 quarters, numbered 0 and 1 on top, 2 and 3 below. Cell 9 gives
// 2 for its row and 0 for its column, so it lies in meadow 2.
int meadow_of(int cell) {
    return (cell / N >= 2 ? 2 : 0) + (cell % N >= 2 ? 1 : 0);
}

// Both tests are asked about every cell. They are plain function pointers, so a lambda passed here
// can't capture anything, not even the seat.
RuleCard card(const char* title, const char* id, int seat, bool (*lit)(int), bool (*crossed)(int)) {
    RuleCard c{title, id, seat, {}, {}};
    for (int i = 0; i < N * N; ++i) {
        c.lit[static_cast<size_t>(i)] = lit(i);
        // The seat meets its own rule, so it is taken out of the forbidden tiles here.
        c.crossed[static_cast<size_t>(i)] = crossed(i) && i != seat;
    }
    return c;
}

// Each test spells out its seat's row, column or meadow as a literal, so moving a seat means
// changing its lambdas too. Seat 5 is row 1, column 1: "Corners" lights the nine tiles of rows and
// columns 0 to 2 and crosses eight.
std::array<RuleCard, 4> rule_cards() {
    return {
        card(
            "Row", "pip", 4, [](int i) { return i / N == 1; }, [](int i) { return i / N == 1; }),
        card(
            "Column", "finn", 2, [](int i) { return i % N == 2; },
            [](int i) { return i % N == 2; }),
        card(
            "Meadow", "olive", 9, [](int i) { return meadow_of(i) == 2; },
            [](int i) { return meadow_of(i) == 2; }),
        card(
            "Corners", "puddle", 5,
            [](int i) { return std::abs(i / N - 1) <= 1 && std::abs(i % N - 1) <= 1; },
            [](int i) { return std::abs(i / N - 1) <= 1 && std::abs(i % N - 1) <= 1; }),
    };
}

void paint_cross(QPainter& p, const QRectF& tile) {
    const double a = tile.width() * 0.2;
    const QPointF c = tile.center();
    QPainterPath arms;
    arms.moveTo(c + QPointF(-a, -a));
    arms.lineTo(c + QPointF(a, a));
    arms.moveTo(c + QPointF(a, -a));
    arms.lineTo(c + QPointF(-a, a));
    QPainterPathStroker rim;
    rim.setWidth(tile.width() * 0.2);
    rim.setCapStyle(Qt::RoundCap);
    // The wide pale stroke goes down first and the narrower red one covers its middle, leaving a
    // rim of (0.2 - 0.11) / 2 = 0.045 of the tile on each side.
    p.fillPath(rim.createStroke(arms), TC::with_alpha(TC::WHITE, 0.85));
    rim.setWidth(tile.width() * 0.11);
    p.fillPath(rim.createStroke(arms), QColor(0xD6, 0x45, 0x3D));
}

void paint_board(QPainter& p, const QRectF& area, const RuleCard& rule) {
    const double gap = area.width() * 0.025;
    // Four tiles and five gaps fill the width exactly: an area 200 wide has gaps of 5 and tiles of
    // 43.75. Rows use the same measures, so the area has to be square.
    const double side = (area.width() - gap * (N + 1)) / N;
    QPainterPath frame;
    frame.addRoundedRect(area, side * 0.22, side * 0.22);
    p.fillPath(frame, TC::lightened(TC::COCOA, 0.82));
    for (int i = 0; i < N * N; ++i) {
        const int col = i % N;
        const int row = i / N;
        const QRectF tile(area.left() + gap + col * (side + gap),
                          area.top() + gap + row * (side + gap), side, side);
        QColor fill = TC::REGION_COLORS[static_cast<size_t>(meadow_of(i))];
        const bool lit = rule.lit[static_cast<size_t>(i)];
        // Tiles outside the rule are mixed with cream; lit ones keep their plain meadow colour.
        if (!lit) fill = mix(fill, TC::CREAM, 0.35);
        QPainterPath rounded;
        rounded.addRoundedRect(tile, side * 0.18, side * 0.18);
        p.fillPath(rounded, fill);
        if (lit) {
            p.setPen(QPen(TC::COCOA, side * 0.06));
            p.setBrush(Qt::NoBrush);
            // The pen straddles its path, so an inset of half its width keeps the outline within
            // the tile.
            p.drawRoundedRect(tile.adjusted(side * 0.03, side * 0.03, -side * 0.03, -side * 0.03),
                              side * 0.16, side * 0.16);
        }
        if (i == rule.friend_cell) {
            paint_cast(p, tile.adjusted(side * 0.02, side * 0.02, -side * 0.02, -side * 0.02),
                       CharacterDefs::by_id(rule.friend_id), CastPose::Token);
        } else if (rule.crossed[static_cast<size_t>(i)]) {
            paint_cross(p, tile);
        }
    }
}

}  // namespace

QImage rules_banner(QSize size) {
    QImage img = canvas(size.width(), size.height());
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const std::array<RuleCard, 4> cards = rule_cards();
    const double margin = size.height() * 0.04;
    const double gap = size.width() * 0.018;
    // Two margins, three gaps and four cards make up the width, so these literals must follow the
    // number of cards. At 1080 × 372 a card is about 248 wide.
    const double card_w = (size.width() - 2 * margin - 3 * gap) / 4;
    // The extra 2% stays free under the cards, where their shadows are shifted down.
    const double card_h = size.height() - 2 * margin - size.height() * 0.02;
    QFont font = quicksand(card_w * 0.17, true);
    for (size_t k = 0; k < cards.size(); ++k) {
        const QRectF box(margin + static_cast<double>(k) * (card_w + gap), margin, card_w, card_h);
        QPainterPath shape;
        shape.addRoundedRect(box, card_w * 0.12, card_w * 0.12);
        p.drawImage(0, 0,
                    soft_fill(shape.translated(0, size.height() * 0.012), img.size(), TC::SHADOW,
                              static_cast<int>(size.height() * 0.015)));
        p.fillPath(shape, TC::WHITE);
        p.setPen(QPen(TC::with_alpha(TC::COCOA, 0.1), 2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(shape);
        // Leaves 7% of the card's width on either side, matching the inset at the top.
        const double board = card_w * 0.86;
        paint_board(p,
                    QRectF(box.center().x() - board / 2, box.top() + card_w * 0.07, board, board),
                    cards[k]);
        // The caption gets whatever height the board leaves: about 104 of 335 pixels at 1080 ×
        // 372. A wider banner of the same height would squeeze it.
        const QRectF caption(box.left(), box.top() + card_w * 0.07 + board, card_w,
                             box.bottom() - (box.top() + card_w * 0.07 + board));
        p.setFont(font);
        p.setPen(TC::COCOA);
        p.drawText(caption, Qt::AlignCenter, QString::fromLatin1(cards[k].title));
    }
    return img;
}

}  // namespace tw::art
