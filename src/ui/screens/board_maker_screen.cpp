// The board maker: the painting grid, the size and meadow choice, the live reading of the
// layout, and saving, playing and sharing the board by its code.
#include "ui/screens/board_maker_screen.hpp"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "calendar/calendar.hpp"
#include "puzzle/board_code.hpp"
#include "puzzle/meadow_residents.hpp"
#include "services/native_share.hpp"
#include "services/services.hpp"
#include "ui/kit/app_theme.hpp"
#include "ui/kit/theme.hpp"
#include "ui/kit/theme_colors.hpp"

namespace tw {

namespace {

using TC = ThemeColors;

// Edits a size × size array of meadow indices, one per tile in row order, and turns it into a code
// that can be saved, played or shared. The grid widget does not change the layout itself: a press,
// drag or key calls on_paint, paint() edits the screen's own _regions, and _refresh() assesses the
// result and hands the grid a fresh copy to draw. set_size() ends in the same _refresh(), so the
// status line, the stored assessment and the drawn tiles describe one layout. Saving and sharing
// are gated by that stored assessment, while playing encodes the layout and opens the code again.
QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

constexpr int SWATCH = 30;

// One meadow of the palette: a round swatch with its number, ringed while chosen.
class Swatch : public QAbstractButton {
  public:
    Swatch(const UiContext& ui, int size, int meadow, QWidget* parent)
        : QAbstractButton(parent), _size(size), _meadow(meadow) {
        // A click toggles a checkable button, so clicking the chosen swatch would clear its ring;
        // _choose_brush(), run by the same click, sets the checked state of the whole row again.
        setCheckable(true);
        setFixedSize(SWATCH, SWATCH);
        // Without focus of its own, a clicked swatch leaves the keyboard with the grid, so the
        // arrow keys and space go on working.
        setFocusPolicy(Qt::NoFocus);
        setAccessibleName(QStringLiteral("Meadow %1").arg(meadow + 1));
        AppTheme::apply_font(ui, this, 12, true);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The ring of the chosen swatch is drawn on the card, so it takes the card's ink.
        const ThemeMode mode = Theme::mode_at(this);
        p.setPen(isChecked() ? QPen(Theme::ink(mode, TC::COCOA), 3)
                             : QPen(Theme::fill(mode, TC::WHITE), 2));
        // The same function colours the tiles, so a swatch matches what it paints.
        p.setBrush(MakerGrid::meadow_colour(_size, _meadow));
        // The inset leaves room for the ring: a pen 3 wide reaches 1.5 outside the path, which
        // lies 2 inside the widget.
        p.drawEllipse(QRectF(rect()).adjusted(2, 2, -2, -2));
        p.setPen(TC::COCOA);
        p.setFont(font());
        // One digit per swatch, the one that chooses it on the keyboard: meadow 0 shows 1, and
        // meadow 9 gives (9 + 1) % 10 = 0.
        p.drawText(rect(), Qt::AlignCenter, QString::number((_meadow + 1) % 10));
    }

  private:
    int _size;
    int _meadow;
};

}  // namespace

// --- MakerGrid -------------------------------------------------------------------------------

MakerGrid::MakerGrid(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("maker_grid"));
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Board to paint"));
    setAccessibleDescription(
        QStringLiteral("Arrow keys move, space paints, number keys choose the meadow."));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setMinimumSize(200, 200);
}

// `regions` must hold size * size entries, because paintEvent() indexes it without checking. The
// cursor keeps its tile index unless the board has become too small: going from 6 × 6 to 5 × 5,
// index 35 becomes 24. The inner max keeps the upper bound from falling below zero for an empty
// board.
void MakerGrid::set_layout(int size, const std::vector<int>& regions) {
    _size = size;
    _regions = regions;
    _cursor = std::clamp(_cursor, 0, std::max(0, size * size - 1));
    update();
}

// The residents are looked up for level 1 whatever is being painted, so a colour depends on the
// size and the meadow alone. A colour string that doesn't parse gives mint.
QColor MakerGrid::meadow_colour(int size, int meadow) {
    const Residents residents = MeadowResidents::for_level(1, size);
    const QColor colour = TC::from_hex(MeadowResidents::color_for(residents, meadow));
    return colour.isValid() ? colour : TC::MINT;
}

// The board is the largest square that fits, centred across and aligned to the top. In a widget
// 400 wide and 340 high with 5 tiles a side, a tile is 68 and the left margin 30, so index 7
// (column 2, row 1) starts at x 166, y 68. An index off the board gives an empty rectangle.
QRectF MakerGrid::tile_rect(int index) const {
    if (_size <= 0 || index < 0 || index >= _size * _size) return {};
    const double side = std::min(width(), height());
    const double tile = side / _size;
    const double left = (width() - side) / 2.0;
    const int col = index % _size;
    const int row = index / _size;
    return {left + col * tile, row * tile, tile, tile};
}

// Tests the rectangles used for drawing, so hits can't drift from what is shown. A point on a
// shared edge belongs to both tiles and goes to the lower index; a point beside the board gives
// -1.
int MakerGrid::_tile_at(QPointF at) const {
    for (int i = 0; i < _size * _size; ++i) {
        if (tile_rect(i).contains(at)) return i;
    }
    return -1;
}

// A drag sends many move events inside one tile; remembering the last tile reports it once per
// visit instead of assessing the layout each time. The keyboard cursor follows the pointer, so the
// keys carry on from there.
void MakerGrid::_paint_tile(int tile) {
    if (tile < 0 || tile == _last_painted) return;
    _last_painted = tile;
    _cursor = tile;
    if (on_paint) on_paint(tile, _brush);
}

void MakerGrid::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Fills come first and meadow edges in a second pass, since a neighbour's fill would otherwise
    // cover half of a thick line already drawn.
    for (int i = 0; i < _size * _size; ++i) {
        const QRectF r = tile_rect(i);
        p.fillRect(r, meadow_colour(_size, _regions[static_cast<size_t>(i)]));
        p.setPen(QPen(TC::lightened(TC::COCOA, 0.7), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r);
    }
    // Meadow edges: a line wherever the neighbour belongs to another meadow.
    p.setPen(QPen(TC::COCOA, 3, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < _size * _size; ++i) {
        const QRectF r = tile_rect(i);
        const int col = i % _size;
        const int row = i / _size;
        const int id = _regions[static_cast<size_t>(i)];
        // Comparing only the right and lower neighbours draws each shared edge once. The column
        // test also stops the last tile of a row from being compared with the first tile of the
        // next, and the last tile of all from reading past the end.
        if (col + 1 < _size && _regions[static_cast<size_t>(i) + 1] != id) {
            p.drawLine(r.topRight(), r.bottomRight());
        }
        if (row + 1 < _size &&
            _regions[static_cast<size_t>(i) + static_cast<size_t>(_size)] != id) {
            p.drawLine(r.bottomLeft(), r.bottomRight());
        }
    }
    const double side = std::min(width(), height());
    p.drawRoundedRect(QRectF((width() - side) / 2.0, 0, side, side).adjusted(1, 1, -1, -1), 4, 4);
    if (hasFocus() && _size > 0) {
        p.setPen(QPen(TC::ORANGE_DEEP, 3, Qt::DashLine));
        p.drawRect(tile_rect(_cursor).adjusted(3, 3, -3, -3));
    }
}

void MakerGrid::mousePressEvent(QMouseEvent* event) {
    // Forgetting the last tile lets a new press paint it again, for instance after another meadow
    // was chosen.
    _last_painted = -1;
    _paint_tile(_tile_at(event->position()));
}

void MakerGrid::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton) _paint_tile(_tile_at(event->position()));
}

void MakerGrid::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // The size is 0 until the first set_layout(), and dividing by it would crash.
    int row = _cursor / std::max(1, _size);
    int col = _cursor % std::max(1, _size);
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        // Key 1 is meadow 0, key 9 is meadow 8 and key 0 is meadow 9. On a 6 × 6 board key 7 gives
        // 6, which is not below the size, so it is swallowed without effect.
        const int meadow = key == Qt::Key_0 ? 9 : key - Qt::Key_1;
        // The grid doesn't set its own brush here; the owner does it, so that the palette's ring
        // changes along with it.
        if (meadow < _size && on_brush) on_brush(meadow);
        return;
    }
    switch (key) {
        case Qt::Key_Left:
            // Each direction stops at the board's edge rather than wrapping round.
            col = std::max(0, col - 1);
            break;
        case Qt::Key_Right:
            col = std::min(_size - 1, col + 1);
            break;
        case Qt::Key_Up:
            row = std::max(0, row - 1);
            break;
        case Qt::Key_Down:
            row = std::min(_size - 1, row + 1);
            break;
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // As with a press, so that space works again on the tile painted last.
            _last_painted = -1;
            _paint_tile(_cursor);
            return;
        default:
            // The base class ignores the event, which lets it travel up to the screen, where
            // Escape and Back are handled.
            QWidget::keyPressEvent(event);
            return;
    }
    _cursor = row * _size + col;
    update();
}

// --- BoardMakerScreen ------------------------------------------------------------------------

std::vector<int> BoardMakerScreen::stripes(int size) {
    std::vector<int> regions;
    // A negative size converted to size_t would ask for an enormous reservation, hence the max on
    // each factor.
    regions.reserve(static_cast<size_t>(std::max(0, size)) *
                    static_cast<size_t>(std::max(0, size)));
    // Dividing by the size gives the row, so each row is one meadow: at size 6, tile 13 belongs to
    // meadow 2.
    for (int t = 0; t < size * size; ++t)
        regions.push_back(t / size);
    return regions;
}

BoardMakerScreen::BoardMakerScreen(Services& services, const UiContext& ui, const Clock& clock,
                                   AndroidBridge& android, QWidget* parent)
    : QWidget(parent), _services(services), _ui(ui), _clock(clock), _android(android) {
    setObjectName(QStringLiteral("board_maker_screen"));
    resize(393, 852);
    UiFactory::garden_background(_ui, this);
    MarginBox* margin = UiFactory::safe_margin(_ui, this);
    QVBoxLayout* column = margin->box();
    column->setSpacing(8);

    UiFactory::TitleRow top = UiFactory::back_title_row(_ui, TITLE, 8, [this] {
        if (_on_back) _on_back();
    });
    column->addWidget(top.row);
    column->addWidget(_build_size_row());

    _palette = new QWidget;
    _palette->setObjectName(QStringLiteral("palette"));
    auto* swatches = new QHBoxLayout(_palette);
    swatches->setContentsMargins(0, 0, 0, 0);
    swatches->setSpacing(4);
    column->addWidget(_palette);

    _grid = new MakerGrid;
    // The handlers look up members when they run, not when they are set, so they may be assigned
    // before the rest of the screen exists.
    _grid->on_paint = [this](int tile, int meadow) { paint(tile, meadow); };
    _grid->on_brush = [this](int meadow) { _choose_brush(meadow); };
    column->addWidget(_grid, 1);

    _status = UiFactory::body_label(_ui, QString(), 15);
    _status->setObjectName(QStringLiteral("status"));
    AppTheme::apply_label(_ui, _status, 15, TC::COCOA, true);
    column->addWidget(_status);
    _message = UiFactory::body_label(_ui, QString(), 13);
    _message->setObjectName(QStringLiteral("message"));
    column->addWidget(_message);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(8);
    _save_btn = UiFactory::primary_button(_ui, SAVE_TEXT, 52);
    _save_btn->setObjectName(QStringLiteral("save_button"));
    connect(_save_btn, &QAbstractButton::clicked, this, [this] { save_board(); });
    _play_btn = UiFactory::mint_button(_ui, PLAY_TEXT);
    _play_btn->setObjectName(QStringLiteral("play_button"));
    connect(_play_btn, &QAbstractButton::clicked, this, [this] { play_board(); });
    actions->addWidget(_save_btn, 1);
    actions->addWidget(_play_btn, 1);
    column->addLayout(actions);
    _share_btn = UiFactory::white_pill_button(_ui, SHARE_TEXT);
    _share_btn->setObjectName(QStringLiteral("share_button"));
    connect(_share_btn, &QAbstractButton::clicked, this, [this] { share_board(); });
    column->addWidget(_share_btn);

    // Has to come after all the widgets are built: it writes to the labels, the size buttons, the
    // palette and the grid.
    set_size(START_SIZE);
    _grid->setFocus();
}

QWidget* BoardMakerScreen::_build_size_row() {
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("size_row"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    _smaller_btn = UiFactory::white_pill_button(_ui, QStringLiteral("◀"));
    _smaller_btn->setObjectName(QStringLiteral("smaller_button"));
    _smaller_btn->setAccessibleName(QStringLiteral("Smaller board"));
    _smaller_btn->setFixedSize(56, 44);
    // No range check is needed here, because set_size() clamps.
    connect(_smaller_btn, &QAbstractButton::clicked, this, [this] { set_size(_size - 1); });
    _larger_btn = UiFactory::white_pill_button(_ui, QStringLiteral("▶"));
    _larger_btn->setObjectName(QStringLiteral("larger_button"));
    _larger_btn->setAccessibleName(QStringLiteral("Larger board"));
    _larger_btn->setFixedSize(56, 44);
    connect(_larger_btn, &QAbstractButton::clicked, this, [this] { set_size(_size + 1); });
    _size_label = UiFactory::body_label(_ui, QString(), 16);
    _size_label->setObjectName(QStringLiteral("size_label"));
    line->addWidget(_smaller_btn);
    line->addWidget(_size_label, 1);
    line->addWidget(_larger_btn);
    return row;
}

void BoardMakerScreen::_fill_palette() {
    auto* swatches = static_cast<QHBoxLayout*>(_palette->layout());
    // takeAt() gives up the layout item but not its widget, so both are deleted; a stretch has no
    // widget, and deleting null does nothing. The swatches go at once, so this must not run from a
    // swatch's own click.
    while (QLayoutItem* item = swatches->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    swatches->addStretch(1);
    for (int m = 0; m < _size; ++m) {
        auto* swatch = new Swatch(_ui, _size, m, _palette);
        swatch->setObjectName(QStringLiteral("swatch_%1").arg(m));
        swatch->setChecked(m == _grid->brush());
        connect(swatch, &QAbstractButton::clicked, this, [this, m] { _choose_brush(m); });
        swatches->addWidget(swatch);
    }
    swatches->addStretch(1);
}

// The one place where the brush and the ringed swatch change together, for clicks and number keys
// alike. Swatches are matched by the object names given in _fill_palette().
void BoardMakerScreen::_choose_brush(int meadow) {
    _grid->set_brush(meadow);
    for (QAbstractButton* swatch : _palette->findChildren<QAbstractButton*>()) {
        swatch->setChecked(swatch->objectName() == QStringLiteral("swatch_%1").arg(meadow));
    }
}

// Starts over with stripes, so whatever was painted is lost. The brush is lowered before the
// palette is filled, since filling reads it to ring a swatch: going from 10 to 9 with meadow 9
// chosen, it becomes 8.
void BoardMakerScreen::set_size(int size) {
    _size = std::clamp(size, MIN_SIZE, MAX_SIZE);
    _regions = stripes(_size);
    _grid->set_brush(std::min(_grid->brush(), _size - 1));
    _size_label->setText(QStringLiteral("%1 × %1").arg(_size));
    _smaller_btn->setEnabled(_size > MIN_SIZE);
    _larger_btn->setEnabled(_size < MAX_SIZE);
    _fill_palette();
    _message->clear();
    _refresh();
}

void BoardMakerScreen::paint(int tile, int meadow) {
    if (tile < 0 || tile >= _size * _size || meadow < 0 || meadow >= _size) return;
    // Painting a tile with the meadow it already has would only repeat the assessment, and would
    // wipe a message that still holds.
    if (_regions[static_cast<size_t>(tile)] == meadow) return;
    _regions[static_cast<size_t>(tile)] = meadow;
    // A message such as "Saved" was about the layout before this change.
    _message->clear();
    _refresh();
}

// Must follow every change to _regions or _size; save_board() and share_board() trust the
// assessment stored here and don't compute it again.
void BoardMakerScreen::_refresh() {
    _assessment = CodeBoards::assess(_size, _regions);
    _status->setText(qs(_assessment.text));
    _status->setAccessibleName(qs(_assessment.text));
    _grid->set_layout(_size, _regions);
}

std::string BoardMakerScreen::_code() const {
    return BoardCode::encode(_size, _regions);
}

bool BoardMakerScreen::save_board() {
    if (!_assessment.playable()) {
        _message->setText(QStringLiteral("Not saved: ") + qs(_assessment.text));
        return false;
    }
    // The save manager can still turn the board down, so its answer, not the check above, decides
    // the result.
    const bool saved = _services.save.save_made_board(_code(), Calendar::today_local(_clock));
    _message->setText(saved ? QStringLiteral("Saved. It waits under Play a code.")
                            : QStringLiteral("Not saved: ") + qs(_assessment.text));
    return saved;
}

void BoardMakerScreen::play_board() {
    // Takes the same way in as a typed code, so the board is judged by CodeBoards::open() rather
    // than by the stored assessment.
    const CodeBoard opened = CodeBoards::open(_code());
    if (!opened.ok) {
        _message->setText(QStringLiteral("Not playable yet: ") + qs(_assessment.text));
        return;
    }
    // The game has to be running before _on_play hands over to whoever shows it.
    _services.game.start_code_board(opened, "made");
    if (_on_play) _on_play();
}

void BoardMakerScreen::share_board() {
    if (!_assessment.playable()) {
        _message->setText(QStringLiteral("Not shared: ") + qs(_assessment.text));
        return;
    }
    const std::string text =
        "Try my Tumblewick board: open Play a code and type " + BoardCode::grouped(_code()) + ".";
    const std::string result = NativeShare::share_text(text, _ui.platform, _android, _clipboard);
    if (result == NativeShare::COPIED) {
        // Where the clipboard is lost with the app, the player is told to paste before closing.
        _message->setText(_ui.platform.clipboard_outlives_app()
                              ? QStringLiteral("Code copied.")
                              : QStringLiteral("Code copied. Paste it before you close the game."));
    }
}

void BoardMakerScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
        if (_on_back) _on_back();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace tw
