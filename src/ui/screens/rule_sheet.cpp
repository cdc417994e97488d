// The rules column and its drawn example boards.
#include "ui/screens/rule_sheet.hpp"

#include <QBoxLayout>
#include <QPainter>
#include <algorithm>

#include "platform/platform_info.hpp"
#include "puzzle/meadow_residents.hpp"
#include "ui/kit/app_theme.hpp"
#include "ui/kit/panel_style.hpp"
#include "ui/kit/theme_colors.hpp"
#include "ui/kit/ui_factory.hpp"

namespace tw {

namespace {

using TC = ThemeColors;

// Lays out the full rules as a column of panels and paints the little example boards in its cards.
// RuleSheet::build_column stacks the controls line, a keyboard line on one platform kind, a banner
// if its picture loads, and a rule_card for each entry of CARDS. A rule_card puts a MiniRuleBoard
// beside its text and passes it the card's kind. The board stores just that kind: at every paint
// it asks example_for for the tiles and works out gap, tile side and outline from its current
// size, so a resize needs no extra bookkeeping.
const QColor PAW_INK{0x6A, 0x4A, 0x38};

bool holds(const std::vector<int>& tiles, int tile) {
    return std::find(tiles.begin(), tiles.end(), tile) != tiles.end();
}

// Offsets and radii are in units of s, 0.16 of the tile side, so the paw scales with the tile. The
// upper toes reach furthest, 0.85 + 0.32 = 1.17 units or about 0.19 of the side, well inside the
// half side there is from centre to edge.
void paint_paw(QPainter& p, QPointF c, double side) {
    const double s = 0.16 * side;
    p.setPen(Qt::NoPen);
    p.setBrush(PAW_INK);
    auto disc = [&](double dx, double dy, double r) {
        p.drawEllipse(c + QPointF(dx * s, dy * s), r * s, r * s);
    };
    disc(0, 0.15, 0.55);
    disc(-0.7, -0.35, 0.38);
    disc(0.7, -0.35, 0.38);
    disc(-0.25, -0.85, 0.32);
    disc(0.25, -0.85, 0.32);
}

// Leaves its own pen and brush on the painter, as paint_paw does; paintEvent sets both again for
// the next tile, so neither helper restores them.
void paint_friend(QPainter& p, QPointF c, double side) {
    p.setPen(Qt::NoPen);
    p.setBrush(TC::COCOA);
    p.drawEllipse(c, 0.28 * side, 0.28 * side);
    p.setBrush(TC::WHITE);
    for (double dx : {-0.08, 0.08}) {
        p.drawEllipse(c + QPointF(dx * side, -0.06 * side), 0.06 * side, 0.06 * side);
    }
}

QWidget* rule_card(const UiContext& ui, const RuleSheet::Card& card) {
    PanelStyle style = AppTheme::pill_style(TC::WHITE, 16);
    style.margin_left = 10;
    style.margin_right = 10;
    style.margin_top = 8;
    style.margin_bottom = 8;
    auto* panel = new Panel(style);
    panel->setObjectName(QStringLiteral("rule_card"));
    // Read as one piece: the rule, then what it means.
    panel->setAccessibleName(QString::fromUtf8(card.title));
    panel->setAccessibleDescription(QString::fromUtf8(card.body));
    QHBoxLayout* line = panel->row(10);

    // The panel is the board's parent and deletes it.
    auto* example = new MiniRuleBoard(card.kind, panel);
    example->setAccessibleName(QStringLiteral("Example board: ") + QString::fromUtf8(card.title));
    // A fixed size also sets the minimum size, so showEvent finds one and does not apply
    // DEFAULT_SIDE. At 76 pixels the gap is 3 and a tile is (76 - 5 * 3) / 4 = 15.25 pixels.
    example->setFixedSize(RuleSheet::CARD_BOARD_SIDE, RuleSheet::CARD_BOARD_SIDE);
    line->addWidget(example, 0, Qt::AlignVCenter);

    auto* text = new QWidget(panel);
    text->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* column = new QVBoxLayout(text);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    // Stretches, not a layout alignment, centre the text: an aligned layout would lay its
    // labels out one line high, however narrow the card.
    column->addStretch(1);
    KitLabel* title = UiFactory::body_label(ui, QString::fromUtf8(card.title), 15);
    AppTheme::apply_label(ui, title, 15, TC::COCOA, true);
    title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    KitLabel* body = UiFactory::body_label(ui, QString::fromUtf8(card.body), 13);
    body->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    column->addWidget(title);
    column->addWidget(body);
    column->addStretch(1);
    // The stretch of 1 gives the text the width left over by the board, which has stretch 0.
    line->addWidget(text, 1);
    return panel;
}

}  // namespace

// --- MiniRuleBoard -------------------------------------------------------------------------

MiniRuleBoard::Example MiniRuleBoard::example_for(Kind kind) {
    // Tiles count in reading order, row * 4 + column, and the fields are friends, paw,
    // highlighted, with -1 for no paw. In ROW_COL, friend 1 lies in row 0 and friend 14 in row 3,
    // column 2; the lit tiles are row 0 (0 to 3) plus column 2 (2, 6, 10, 14), with tile 2 listed
    // once.
    switch (kind) {
        case Kind::ROW_COL:
            return {{1, 14}, -1, {0, 1, 2, 3, 6, 10, 14}};
        case Kind::TOUCH:
            // Tile 5 is row 1, column 1 and tile 10 is row 2, column 2. They lie in different
            // meadows (0 and 3) and share no row or column, so touching at a corner is the one
            // thing the example shows.
            return {{5}, 10, {5, 10}};
        case Kind::ROW:
            return {{1}, -1, {0, 1, 2, 3}};
        case Kind::COL:
            return {{6}, -1, {2, 6, 10, 14}};
        case Kind::REGION:
            break;
    }
    // Tiles 0, 1, 4 and 5 are the ones for which meadow_of returns 0. A value outside the enum
    // ends here too.
    return {{0}, -1, {0, 1, 4, 5}};
}

// Four tiles need five gaps: three between them and one at each end. The gap depends on the width
// alone, while the tile must fit the shorter side: 112 by 112 gives (112 - 15) / 4 = 24.25, and 40
// by 40 gives (40 - 10) / 4 = 7.5. The result is zero or negative when the gaps fill the widget,
// so callers must check it.
double MiniRuleBoard::tile_side_for(QSize size) {
    const double gap = gap_for(size.width());
    return (std::min(size.width(), size.height()) - (SIDE + 1) * gap) / SIDE;
}

MiniRuleBoard::MiniRuleBoard(Kind kind, QWidget* parent) : QWidget(parent), _kind(kind) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void MiniRuleBoard::set_kind(Kind kind) {
    _kind = kind;
    update();
}

void MiniRuleBoard::showEvent(QShowEvent* event) {
    // Checked at show time, so a minimum set after construction is kept. The size counts as null
    // only if both its width and height are 0.
    if (minimumSize().isNull()) setMinimumSize(DEFAULT_SIDE, DEFAULT_SIDE);
    QWidget::showEvent(event);
}

void MiniRuleBoard::paintEvent(QPaintEvent*) {
    const double gap = gap_for(width());
    const double side = tile_side_for(size());
    if (side <= 0) return;
    // The board is centred along the longer side. For 120 by 76 the side is 15.25 and the whole is
    // 61 + 15 = 76, which puts the first tile at x = 22 + 3 = 25 and y = 3.
    const double whole = SIDE * side + (SIDE + 1) * gap;
    const QPointF origin((width() - whole) / 2 + gap, (height() - whole) / 2 + gap);
    const int outline = outline_for(width());
    const Example example = example_for(_kind);
    const auto& meadows = MeadowResidents::MEADOWS();

    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    for (int tile = 0; tile < SIDE * SIDE; ++tile) {
        const int col = tile % SIDE;
        const int row = tile / SIDE;
        const QRectF r(origin.x() + col * (side + gap), origin.y() + row * (side + gap), side,
                       side);
        // The modulo repeats colours if there are fewer entries than meadows instead of reading
        // past the end; the list must not be empty.
        const QColor base =
            TC::from_hex(meadows[static_cast<size_t>(meadow_of(tile)) % meadows.size()].color);
        const bool lit = holds(example.highlighted, tile);
        p.setPen(Qt::NoPen);
        p.setBrush(lit ? TC::lightened(base, 0.12) : base);
        p.drawRect(r);
        if (lit) {
            // The stroke lies wholly inside the tile, starting 1 pixel in from its edge.
            const double inset = 1.0 + outline / 2.0;
            // An outline of 2 gives an inset of 2, so the stroke covers 1 to 3 pixels from the
            // edge; an outline of 1 covers 1 to 2.
            p.setPen(QPen(TC::COCOA, outline, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            p.setBrush(Qt::NoBrush);
            p.drawRect(r.adjusted(inset, inset, -inset, -inset));
        }
        // A tile named both as friend and as paw shows the friend.
        if (holds(example.friends, tile)) {
            paint_friend(p, r.center(), side);
        } else if (tile == example.paw) {
            paint_paw(p, r.center(), side);
        }
    }
}

// --- RuleSheet -----------------------------------------------------------------------------

QWidget* RuleSheet::build_column(const UiContext& ui) {
    auto* sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("rule_sheet"));
    sheet->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);

    // Made without a parent; adding it to the column makes the sheet its parent. The same holds
    // for the panels and the banner below.
    auto* controls = new Panel(AppTheme::pill_style(TC::WHITE, 16));
    controls->setObjectName(QStringLiteral("rules_controls"));
    KitLabel* controls_text = UiFactory::body_label(ui, CONTROLS, 14);
    AppTheme::apply_label(ui, controls_text, 14, TC::COCOA, true);
    controls->column()->addWidget(controls_text);
    column->addWidget(controls);
    // On other platform kinds no keys panel is made, so a search for "rules_keys" finds nothing.
    if (ui.platform.kind() == PlatformKind::OTHER) {
        auto* keys = new Panel(AppTheme::pill_style(TC::WHITE, 16));
        keys->setObjectName(QStringLiteral("rules_keys"));
        KitLabel* keys_text = UiFactory::body_label(ui, KEYS, 13);
        keys->column()->addWidget(keys_text);
        column->addWidget(keys);
    }

    const QPixmap banner_picture = ui.picture(BANNER_PATH);
    // A picture that does not load costs no space: the first card moves up into its place.
    if (!banner_picture.isNull()) {
        auto* banner = new ImageBox(banner_picture, ImageBox::Mode::FIT);
        banner->setObjectName(QStringLiteral("rules_banner"));
        banner->setMinimumHeight(BANNER_MIN_H);
        banner->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        column->addWidget(banner);
    }

    for (const Card& card : CARDS)
        column->addWidget(rule_card(ui, card));
    // A scroller taller than the sheet leaves the room below the cards.
    column->addStretch(1);
    return sheet;
}

}  // namespace tw
