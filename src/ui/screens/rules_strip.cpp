// The rules strip: its four glyphs, their drawing, and the touch that opens the full rules.
#include "ui/screens/rules_strip.hpp"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QTouchEvent>
#include <algorithm>

#include "services/game_state.hpp"
#include "ui/kit/app_theme.hpp"
#include "ui/kit/theme_colors.hpp"
#include "ui/kit/ui_context.hpp"

#include "ui/kit/theme.hpp"
#include "ui/kit/translated.hpp"

namespace tw {

namespace {

using TC = ThemeColors;

// Draws four captioned example tiles and turns a press anywhere on the strip into the expanded
// signal. The RulesStrip constructor picks one of two sizes from the current board, then makes a
// ForbiddenGlyph for each entry of ITEMS, giving it a kind, a translated caption and a card
// colour. A glyph maps its kind to a small grid with grid_for and sizes the tiles with
// tile_side_for while painting. The glyphs and the row holding them let presses through, so
// RulesStrip::event is the one place that handles them; what opens is up to whoever connects to
// the signal.
const QColor GREEN{0x5F, 0xCB, 0x86};
const QColor ORANGE{0xF0, 0x8C, 0x3A};
const QColor BLUE{0x4A, 0x9E, 0xD4};
const QColor YELLOW{0xE6, 0xC0, 0x3C};
const QColor PURPLE{0x9A, 0x74, 0xD0};
const QColor ROSE{0xE8, 0x78, 0x88};

}  // namespace

// --- ForbiddenGlyph ------------------------------------------------------------------------

ForbiddenGlyph::Grid ForbiddenGlyph::grid_for(const QString& kind) {
    // Fields are columns, rows, tile colours, friend tile and cross tile. Here friend and cross
    // stand at the two ends of a row and on different colours, so the row is all they share.
    if (kind == QLatin1String("row")) return {3, 1, {GREEN, GREEN, ORANGE}, 0, 2};
    if (kind == QLatin1String("col")) return {1, 3, {BLUE, BLUE, YELLOW}, 0, 2};
    // Tiles 0, 1 and 2 make one purple meadow in an L shape; the cross is on tile 2, directly
    // below the friend and in the same meadow.
    if (kind == QLatin1String("region")) return {2, 2, {PURPLE, PURPLE, PURPLE, ROSE}, 0, 2};
    // Takes "diag" and any unknown kind. Tiles 0 and 3 meet just at a corner, and four different
    // colours rule out a shared meadow.
    return {2, 2, {GREEN, ORANGE, BLUE, YELLOW}, 0, 3};
}

// Allows for four gaps each way, two between three tiles and two at the ends. For 72 by 52 the
// grid band is 52 - 16 = 36 high, so across is (72 - 8) / 3 = 21.3, down is (36 - 8) / 3 = 9.3,
// and 9.3 is used. A width of 8 or less gives zero or a negative side, and paintEvent then leaves
// the grid out.
double ForbiddenGlyph::tile_side_for(QSize size) {
    const double grid_h = std::max<double>(MIN_GRID_H, size.height() - CAPTION_H);
    const double across = (size.width() - GAP * 4) / 3;
    const double down = (grid_h - GAP * 4) / 3;
    return std::min(across, down);
}

ForbiddenGlyph::ForbiddenGlyph(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

ForbiddenGlyph::ForbiddenGlyph(const QString& kind, const QString& caption, const QColor& fill,
                               QWidget* parent)
    : ForbiddenGlyph(parent) {
    _kind = kind;
    _caption = caption;
    _fill = fill;
}

// Like the other two setters, this schedules a repaint and leaves the layout alone, because
// painting fits whatever size the glyph has.
void ForbiddenGlyph::set_kind(const QString& kind) {
    _kind = kind;
    update();
}

void ForbiddenGlyph::set_caption(const QString& caption) {
    _caption = caption;
    update();
}

void ForbiddenGlyph::set_fill(const QColor& fill) {
    _fill = fill;
    update();
}

void ForbiddenGlyph::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Read at each paint, so no colour for a mode is stored. The card, its rim and the caption go
    // through Theme; the tiles, friend and cross use their colours directly.
    const ThemeMode mode = Theme::mode_at(this);

    // One pixel in on every side keeps the 1 pixel rim, which is centred on this rectangle, from
    // being cut by the widget's edge.
    const QRectF card = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setPen(QPen(Theme::ink(mode, TC::with_alpha(TC::COCOA, 0.16)), 1));
    p.setBrush(Theme::fill(mode, _fill));
    p.drawRoundedRect(card, 6, 6);

    const Grid grid = grid_for(_kind);
    const double side = tile_side_for(size());
    if (side > 0) {
        // The same band height as in tile_side_for; change both together, or the grid will not be
        // centred in the space its tiles were sized for.
        const double grid_h = std::max<double>(MIN_GRID_H, height() - CAPTION_H);
        // Uses the real number of columns and rows, so a smaller grid is centred too. A "row"
        // glyph of 72 by 52 has side 9.3, width 28 + 4 = 32 and starts at x = 20.
        const double grid_w = grid.cols * side + (grid.cols - 1) * GAP;
        const double grid_tall = grid.rows * side + (grid.rows - 1) * GAP;
        const QPointF origin((width() - grid_w) / 2, (grid_h - grid_tall) / 2);
        auto tile_rect = [&](int index) {
            const int col = index % grid.cols;
            const int row = index / grid.cols;
            return QRectF(origin.x() + col * (side + GAP), origin.y() + row * (side + GAP), side,
                          side);
        };

        p.setPen(QPen(TC::with_alpha(TC::COCOA, 0.35), 1));
        for (size_t i = 0; i < grid.tiles.size(); ++i) {
            p.setBrush(grid.tiles[i]);
            p.drawRect(tile_rect(static_cast<int>(i)));
        }

        // The friend: a cream face with a cocoa rim and eyes, which reads as a face at this
        // size where a dark disc read as a blot.
        const QPointF seat = tile_rect(grid.friend_tile).center();
        // The lower bounds keep strokes visible on small tiles: at side 9.3 the rim would be 0.75
        // and becomes 1, and the cross below would be 1.1 and becomes 1.8.
        p.setPen(QPen(TC::COCOA, std::max(1.0, 0.08 * side)));
        p.setBrush(TC::CREAM_CARD);
        p.drawEllipse(seat, 0.36 * side, 0.36 * side);
        p.setPen(Qt::NoPen);
        p.setBrush(TC::COCOA);
        for (double dx : {-0.13, 0.13}) {
            p.drawEllipse(seat + QPointF(dx * side, -0.05 * side), 0.065 * side, 0.065 * side);
        }

        const QPointF c = tile_rect(grid.cross_tile).center();
        const double a = 0.28 * side;
        p.setPen(QPen(CROSS, std::max(1.8, 0.12 * side), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(c + QPointF(-a, -a), c + QPointF(a, a));
        p.drawLine(c + QPointF(a, -a), c + QPointF(-a, a));
    }

    // The family is the window's regular face, which the strip gives its glyphs.
    QFont caption_font = font();
    caption_font.setPixelSize(10);
    p.setFont(caption_font);
    p.setPen(Theme::ink(mode, TC::COCOA_SOFT));
    const QFontMetricsF metrics(p.font());
    // Text is placed by its baseline, so the descent is taken off too; the lowest strokes then end
    // CAPTION_FOOT pixels above the bottom edge.
    const double baseline = height() - CAPTION_FOOT - metrics.descent();
    const double x = (width() - metrics.horizontalAdvance(_caption)) / 2;
    p.drawText(QPointF(x, baseline), _caption);
}

// --- RulesStrip ----------------------------------------------------------------------------

RulesStrip::RulesStrip(const UiContext& ui, QWidget* parent) : Panel({}, parent) {
    const GameState& game = ui.game;
    PanelStyle style = AppTheme::pill_style(TC::WHITE, 14);
    style.set_margins_all(4);
    style.shadow_size = 3;
    set_panel_style(style);
    // Without this Qt sends the strip no touch events, and the touch cases in event would not run.
    setAttribute(Qt::WA_AcceptTouchEvents);
    setObjectName(QStringLiteral("rules_strip"));
    setAccessibleName(translated("RulesStrip", "Rules"));
    setAccessibleDescription(
        translated("RulesStrip",
                   "One friend per row, column and meadow; friends never touch. "
                   "Touch to read the full rules."));

    // Large refers to the board: from size 9 up the strip becomes lower and its glyphs smaller.
    // With no board in play the normal size is used.
    _large = game.board() && game.board()->size >= 9;
    // Each minimum is the glyph height plus the 4 pixel margins above and below: 42 + 8 = 50 and
    // 52 + 8 = 60. Change them together.
    setMinimumHeight(_large ? LARGE_MIN_H : MIN_H);

    auto* line = new QWidget(this);
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* glyph_row = new QHBoxLayout(line);
    glyph_row->setContentsMargins(0, 0, 0, 0);
    glyph_row->setSpacing(_large ? 4 : 6);
    glyph_row->setAlignment(Qt::AlignCenter);
    for (const Item& item : ITEMS) {
        auto* glyph = new ForbiddenGlyph(QString::fromLatin1(item.kind),
                                         translated("RulesStrip", item.caption), item.fill, line);
        AppTheme::apply_font(ui, glyph, 10, false);
        // The pattern is translated before the caption is put in, so a translation may place the
        // caption elsewhere. In English the first glyph reads "Row rule".
        glyph->setAccessibleName(
            translated("RulesStrip", "%1 rule").arg(translated("RulesStrip", item.caption)));
        glyph->setMinimumSize(_large ? LARGE_GLYPH : GLYPH);
        glyph->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        glyph_row->addWidget(glyph);
        // The list is for access; the glyphs belong to the row widget, their parent.
        _glyphs.push_back(glyph);
    }
    column()->addWidget(line);
}

bool RulesStrip::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::TouchBegin:
            // Accepting the touch stops Qt from also making a mouse press out of it, which would
            // emit expanded a second time for one tap.
            event->accept();
            Q_EMIT expanded();
            return true;
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
            event->accept();
            return true;
        case QEvent::MouseButtonPress:
            // Other buttons leave the switch and get the Panel's normal handling.
            if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) break;
            event->accept();
            Q_EMIT expanded();
            return true;
        default:
            break;
    }
    return Panel::event(event);
}

}  // namespace tw
