// Building the level select screen, its band paging, the tile grid and its reflow, and the
// jump to the current level.
#include "ui/screens/level_select_screen.hpp"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>

#include "platform/scheduler.hpp"
#include "puzzle/json_read.hpp"
#include "puzzle/techniques.hpp"
#include "services/services.hpp"
#include "ui/kit/app_theme.hpp"
#include "ui/kit/finger_scroll.hpp"
#include "ui/kit/message_words.hpp"
#include "ui/kit/panel_style.hpp"
#include "ui/kit/theme.hpp"
#include "ui/kit/theme_colors.hpp"
#include "ui/kit/translated.hpp"

namespace tw {

namespace {

using TC = ThemeColors;

// Builds a paged grid of campaign levels, where a tap on a tile starts that level. The catalog
// supplies bands of consecutive slots. _select_band picks one and sets its first and last slot,
// and _fill_grid must follow it so that the tiles match that range, since later lookups turn a
// slot into a tile index by subtracting the first slot. _place_tiles puts tiles into rows, while
// _reflow sizes them to the scroll area's width and places them again when the column count
// changes. Scrolling to a tile waits for the next frame, when positions are settled. Leaving goes
// through optional callbacks.
constexpr int TILE_RADIUS = 18;
constexpr int TILE_MARGIN_V = 10;
constexpr int TILE_FONT = 15;
constexpr int ARROW_W = 56;
constexpr int ARROW_H = 44;
constexpr int JUMP_H = 44;
// A pressed tile darkens: the list shows it under a resting finger.
constexpr double PRESSED_DARKEN = 0.12;

// LOCKED leaves the switch by break, so the return after it also gives a colour for a value
// outside the enum. With no default case, a compiler that checks enum switches can point out a
// newly added state here.
QColor fill_for(LevelTile::State state) {
    switch (state) {
        case LevelTile::State::COMPLETED:
            return TC::MINT;
        case LevelTile::State::STARTED:
            return TC::ORANGE;
        case LevelTile::State::OPEN:
            return TC::LAVENDER;
        case LevelTile::State::LOCKED:
            break;
    }
    return UiFactory::DISABLED_FILL;
}

}  // namespace

// --- LevelTile -------------------------------------------------------------------------------

LevelTile::LevelTile(const UiContext& ui, int64_t slot, int64_t level_id, int board_size,
                     State state, bool unlocked, int stars, const QString& difficulty,
                     QWidget* parent)
    : KitButton(text_for(slot, board_size, state, stars, difficulty), parent),
      _slot(slot),
      _level_id(level_id),
      _board_size(board_size),
      _state(state) {
    // The name carries the slot, not the level id, so it follows the tile's position in the
    // campaign.
    setObjectName(QStringLiteral("level_tile_%1").arg(slot));
    PanelStyle style = AppTheme::pill_style(fill_for(state), TILE_RADIUS);
    style.margin_top = TILE_MARGIN_V;
    style.margin_bottom = TILE_MARGIN_V;
    PanelStyle pressed = style;
    pressed.fill = TC::darkened(style.fill, PRESSED_DARKEN);
    ButtonLooks looks{style, style, pressed, style, {}, {}};
    // A cleared tile keeps its mint even when its slot is locked; only the text turns cocoa.
    looks.text = state == State::LOCKED || !unlocked ? TC::COCOA : TC::WHITE;
    looks.text_disabled = TC::COCOA;
    set_looks(looks);
    AppTheme::apply_font(ui, this, TILE_FONT, true);
    // Enabling follows the slot's lock and not the state, so a COMPLETED tile in a locked slot
    // shows its stars but cannot be clicked.
    setEnabled(unlocked);
    // Fixed height takes the size hint literally, and the hint is the minimum size, so a tile is
    // exactly as tall as _reflow last made it while its width may still stretch with the column.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setAccessibleName(spoken_for(slot, board_size, state, stars, difficulty));
}

// Builds the visible lines: slot, board size, then at most one status line. Slot 12 with a size of
// 5 and two stars gives "12", "5x5" and "★★☆". The difficulty appears only on an open tile,
// because the other states use the third line themselves.
QString LevelTile::text_for(int64_t slot, int board_size, State state, int stars,
                            const QString& difficulty) {
    // %2 appears twice and a single arg() call fills both places, so one number gives both sides
    // of the board.
    QString text = QStringLiteral("%1\n%2x%2").arg(slot).arg(board_size);
    if (state == State::COMPLETED) {
        text += QLatin1Char('\n') + LevelSelectScreen::star_text(stars);
    } else if (state == State::LOCKED) {
        text += QLatin1Char('\n') + LevelSelectScreen::LOCKED_LINE;
    } else if (state == State::STARTED) {
        text += QLatin1Char('\n') +
                translated("tw::LevelSelectScreen", LevelSelectScreen::STARTED_LINE);
    } else if (!difficulty.isEmpty()) {
        text += QLatin1Char('\n') + difficulty;
    }
    return text;
}

// Gives the accessible name as one sentence, with the star count in words rather than as star
// characters. Each part is translated separately and begins with its own comma, so the parts must
// be appended in this order.
QString LevelTile::spoken_for(int64_t slot, int board_size, State state, int stars,
                              const QString& difficulty) {
    QString text =
        translated("tw::LevelSelectScreen", "Level %1, %2 by %2").arg(slot).arg(board_size);
    if (state == State::COMPLETED) {
        text += translated("tw::LevelSelectScreen", ", cleared, %1 of 3 stars").arg(stars);
    } else if (state == State::LOCKED) {
        text += translated("tw::LevelSelectScreen", ", locked");
    } else if (!difficulty.isEmpty()) {
        text += QStringLiteral(", ") + difficulty;
    }
    return text;
}

// Both hints return the minimum size that _reflow sets, so the length of a tile's text has no say
// in the layout and cannot make one column wider than another.
QSize LevelTile::sizeHint() const {
    return minimumSize();
}

QSize LevelTile::minimumSizeHint() const {
    return minimumSize();
}

void LevelTile::paintEvent(QPaintEvent*) {
    const ThemeMode mode = Theme::mode_at(this);
    // The look and the ink are resolved for the theme on every paint, so the tile stores only its
    // unthemed colours and needs no rebuilding when the mode differs.
    const PanelStyle look = Theme::shown(mode, current_look());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    paint_panel_body(painter, QRectF(rect()), look);
    const QRectF content = QRectF(rect()).marginsRemoved(QMarginsF(look.content_margins()));
    painter.setFont(font());
    painter.setPen(Theme::ink(mode, current_text_color()));
    // The lines stay centred as a block; a narrow tile lets them run into the side margins
    // rather than cutting them.
    painter.drawText(content, Qt::AlignCenter | Qt::TextDontClip, text());
}

// --- the screen ------------------------------------------------------------------------------

LevelSelectScreen::LevelSelectScreen(Services& services, const UiContext& ui, Scheduler& scheduler,
                                     QWidget* parent)
    : QWidget(parent), _services(services), _ui(ui), _scheduler(scheduler) {
    setObjectName(QStringLiteral("level_select_screen"));
    resize(393, 852);

    UiFactory::garden_background(_ui, this);
    _services.ads.set_screen("levels");

    // The bottom margin is widened by the navigation bar's height, a 16 pixel gap and, when a
    // banner is reserved, its strip, so the column ends above them.
    _margin = UiFactory::safe_margin(_ui, this);
    QMargins margins = _margin->margins();
    margins.setBottom(UiFactory::nav_height(_ui) + 16 +
                      (_services.ads.banner_reserved() ? BANNER_RESERVE : 0));
    _margin->set_margins(margins);

    auto* column_host = new QWidget;
    auto* column = new QVBoxLayout(column_host);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(GAP);
    _margin->box()->addWidget(column_host, 1);

    column->addWidget(_build_top_row());

    const int stars = _services.save.total_stars();
    _progress = UiFactory::body_label(
        _ui, progress_text(stars, _blooming_count(), _services.catalog.campaign_count()), 14);
    _progress->setObjectName(QStringLiteral("progress_line"));
    column->addWidget(_progress);

    column->addWidget(_build_band_row());

    _jump_btn = UiFactory::white_pill_button(_ui, translated("tw::LevelSelectScreen", JUMP_TEXT));
    _jump_btn->setObjectName(QStringLiteral("jump_button"));
    AppTheme::apply_font(_ui, _jump_btn, 14, true);
    set_pill_margins(_jump_btn, 22, 8);
    _jump_btn->setFixedHeight(JUMP_H);
    connect(_jump_btn, &QAbstractButton::clicked, this, [this] { jump_to_current(); });
    // Side by side with the jump, so the grid keeps its height.
    _play_code_btn =
        UiFactory::white_pill_button(_ui, translated("tw::LevelSelectScreen", PLAY_CODE_TEXT));
    _play_code_btn->setObjectName(QStringLiteral("play_code_button"));
    AppTheme::apply_font(_ui, _play_code_btn, 14, true);
    set_pill_margins(_play_code_btn, 22, 8);
    _play_code_btn->setFixedHeight(JUMP_H);
    connect(_play_code_btn, &QAbstractButton::clicked, this, [this] {
        if (_on_play_code) _on_play_code();
    });
    auto* pills = new QHBoxLayout;
    pills->setContentsMargins(0, 0, 0, 0);
    pills->setSpacing(GAP);
    pills->addWidget(_jump_btn, 3);
    pills->addWidget(_play_code_btn, 2);
    column->addLayout(pills);

    _scroll = new FingerScroll;
    _scroll->setObjectName(QStringLiteral("level_scroll"));
    _scroll->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    _grid_host = new QWidget;
    _grid_host->setObjectName(QStringLiteral("level_grid"));
    _grid_box = new QVBoxLayout(_grid_host);
    _grid_box->setContentsMargins(0, 0, 0, 0);
    _grid_box->setSpacing(0);
    // This stretch stays the last item, because _place_tiles inserts the grid at index 0. It takes
    // up the spare height, so a band with few tiles sits at the top instead of spreading out.
    _grid_box->addStretch(1);
    _scroll->set_content(_grid_host);
    // The filter reports resizes of the scroll area to eventFilter, which is how the tiles learn
    // of a new width after construction.
    _scroll->installEventFilter(this);
    column->addWidget(_scroll, 1);

    // From here on the order matters: _select_band writes to the band label and _fill_grid uses
    // the scroll area, the grid box and the back button, so all of these must already exist.
    _bands = _services.catalog.milestone_bands();
    _select_band(band_for_slot(_bands, current_slot(_services.catalog, _services.save)));
    _fill_grid();

    _nav = UiFactory::bottom_nav(_ui, this, QStringLiteral("levels"),
                                 [this](const QString& id) { _navigate(id); });

    // This forced state opens the last band scrolled to its end. With no bands the index becomes
    // -1, which _select_band ignores because it handles the empty list first.
    if (_services.game.qa_force() == "levels_end") {
        _select_band(static_cast<int>(_bands.size()) - 1);
        _fill_grid();
        // The deferred call may run after the screen is destroyed. The QPointer is null by then,
        // so the lambda returns without touching it.
        QPointer<LevelSelectScreen> self(this);
        _scheduler.next_frame([self] {
            if (!self) return;
            self->_settle_layout();
            self->_scroll->set_scroll_offset(self->_scroll->max_scroll());
        });
    }
}

QWidget* LevelSelectScreen::_build_top_row() {
    const UiFactory::TitleRow top =
        UiFactory::back_title_row(_ui, translated("tw::LevelSelectScreen", TITLE), GAP,
                                  [this] { _navigate(QStringLiteral("home")); });
    _back_btn = top.back;
    _title = top.title;
    // Across from the back button: the player's numbers are about the levels played.
    _stats_btn = UiFactory::white_pill_button(_ui, translated("tw::LevelSelectScreen", STATS_TEXT));
    _stats_btn->setObjectName(QStringLiteral("stats_button"));
    _stats_btn->setAccessibleName(translated("tw::LevelSelectScreen", "Stats: your numbers"));
    AppTheme::apply_font(_ui, _stats_btn, 14, true);
    set_pill_margins(_stats_btn, 14, 8);
    _stats_btn->setFixedHeight(top.back->sizeHint().height());
    // The callback is looked up at the moment of the click, so it may be set after the screen is
    // built, and an unset one makes the button do nothing.
    connect(_stats_btn, &QAbstractButton::clicked, this, [this] {
        if (_on_stats) _on_stats();
    });
    top.row->layout()->addWidget(_stats_btn);
    return top.row;
}

QWidget* LevelSelectScreen::_build_band_row() {
    auto* band = new QWidget;
    band->setObjectName(QStringLiteral("band_row"));
    auto* row = new QHBoxLayout(band);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    // One lambda makes both arrows; the sign of step chooses the spoken name and the direction.
    // The click handler copies step, since it outlives this function.
    auto arrow = [this](const QString& text, const char* name, int step) {
        KitButton* button = UiFactory::white_pill_button(_ui, text);
        button->setObjectName(QString::fromLatin1(name));
        button->setAccessibleName(step < 0 ? translated("tw::LevelSelectScreen", "Previous levels")
                                           : translated("tw::LevelSelectScreen", "Next levels"));
        set_pill_margins(button, 8, 6);
        button->setFixedSize(ARROW_W, ARROW_H);
        connect(button, &QAbstractButton::clicked, this, [this, step] { _page(step); });
        return button;
    };
    _prev_btn = arrow(QStringLiteral("◀"), "previous_band", -1);
    row->addWidget(_prev_btn);
    // The label starts empty and gets its text from _select_band. Its stretch of 1 takes the free
    // width and keeps the arrows at the two edges.
    _band_label = UiFactory::body_label(_ui, QString(), 14);
    _band_label->setObjectName(QStringLiteral("band_label"));
    row->addWidget(_band_label, 1);
    _next_btn = arrow(QStringLiteral("▶"), "next_band", 1);
    row->addWidget(_next_btn);
    return band;
}

// --- texts and rules -------------------------------------------------------------------------

int64_t LevelSelectScreen::current_slot(const LevelCatalog& catalog, const SaveManager& save) {
    // Finds the lowest slot that is unlocked and not completed. If slots 1 and 2 are completed, 3
    // is locked and 4 is open, the answer is 4. When no slot qualifies, it falls back to the slot
    // of level 1.
    const int64_t total = catalog.campaign_count();
    for (int64_t slot = 1; slot <= total; ++slot) {
        if (!save.is_slot_unlocked(slot)) continue;
        if (!save.is_completed(catalog.level_id_for_slot(slot))) return slot;
    }
    return catalog.slot_for_level(1);
}

int LevelSelectScreen::band_for_slot(const std::vector<MilestoneBand>& bands, int64_t slot) {
    // Both ends of a band are inclusive: with bands 1–20 and 21–50, slot 21 gives index 1. A slot
    // outside every band, or an empty list, gives 0, which _select_band accepts in either case.
    for (size_t i = 0; i < bands.size(); ++i) {
        if (bands[i].start <= slot && slot <= bands[i].end) return static_cast<int>(i);
    }
    return 0;
}

int LevelSelectScreen::columns_for(double width) {
    // A width of 420 already gets four columns and one of 300 still gets three; only widths below
    // 300 drop to two.
    if (width >= 420) return 4;
    if (width < 300) return 2;
    return 3;
}

QSizeF LevelSelectScreen::tile_size_for(double width) {
    const int columns = columns_for(width);
    // There is one gap fewer than there are columns, so at a width of 360 each of the three tiles
    // gets a third of what remains after two gaps. The height follows the width but never falls
    // below TILE_MIN_HEIGHT.
    const double tile_w = (width - GAP * (columns - 1)) / columns;
    return {tile_w, std::max<double>(TILE_MIN_HEIGHT, TILE_ASPECT * tile_w)};
}

QString LevelSelectScreen::progress_text(int stars, int blooming, int64_t campaign) {
    // Numbered placeholders let a translation put the three values in a different order.
    return translated("tw::LevelSelectScreen", "%1 stars  ·  %2 of %3 blooming")
        .arg(stars)
        .arg(blooming)
        .arg(campaign);
}

QString LevelSelectScreen::band_text(int64_t first, int64_t last) {
    return translated("tw::LevelSelectScreen", "Meadows %1–%2").arg(first).arg(last);
}

QString LevelSelectScreen::star_text(int stars) {
    // The clamp keeps both repeat counts between 0 and 3, so the result has three characters for
    // any input: 2 gives "★★☆" and 5 gives "★★★".
    const int earned = std::clamp(stars, 0, 3);
    return QString(earned, QChar(0x2605)) + QString(3 - earned, QChar(0x2606));
}

int LevelSelectScreen::_blooming_count() const {
    const auto it = _services.save.data.find("completed");
    // A save without a "completed" object counts as nothing cleared.
    if (it == _services.save.data.end() || !it->is_object()) return 0;
    int count = 0;
    for (const auto& [key, entry] : it->items()) {
        int64_t id = 0;
        const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), id);
        // The whole key must be a number that fits: an empty key, "12a" or an overflowing value is
        // skipped. Ids without a campaign slot are left out next, so the count can be set against
        // the campaign's size.
        if (error != std::errc() || end != key.data() + key.size()) continue;
        if (_services.catalog.slot_for_level(id) > 0) ++count;
    }
    return count;
}

// --- bands and the grid ----------------------------------------------------------------------

void LevelSelectScreen::_select_band(int index) {
    // Without bands the whole campaign acts as a single band starting at slot 1, and the label
    // keeps the text it had.
    if (_bands.empty()) {
        _band = 0;
        _first = 1;
        _last = _services.catalog.campaign_count();
        return;
    }
    // Clamping lets callers step past either end: with five bands, index 4 plus 1 becomes 5 and is
    // brought back to 4, so the last band is simply shown again.
    _band = std::clamp(index, 0, static_cast<int>(_bands.size()) - 1);
    _first = _bands[static_cast<size_t>(_band)].start;
    _last = _bands[static_cast<size_t>(_band)].end;
    _band_label->setText(band_text(_first, _last));
}

void LevelSelectScreen::show_previous_band() {
    _page(-1);
}

void LevelSelectScreen::show_next_band() {
    _page(1);
}

void LevelSelectScreen::_page(int step) {
    _select_band(_band + step);
    _fill_grid();
    // The offset is kept by the scroll area, not by the band, so without this a new band would
    // open partway down.
    _scroll->set_scroll_offset(0);
}

void LevelSelectScreen::_fill_grid() {
    for (LevelTile* tile : _tiles) {
        // deleteLater waits for the event loop, so the old tiles are hidden at once to keep them
        // from showing behind the new ones. The list is then cleared so that no later lookup
        // reaches a tile due for deletion.
        tile->hide();
        tile->deleteLater();
    }
    _tiles.clear();
    for (int64_t slot = _first; slot <= _last; ++slot) {
        _tiles.push_back(_make_tile(slot));
    }
    // New tiles must be placed here even if the column count is unchanged, because _reflow returns
    // early on a very small width and otherwise places tiles only when the count differs.
    _place_tiles(_columns);
    _reflow();
    // The level to play next is the screen's first focus; in another band, its first open
    // tile.
    LevelTile* first = tile_for_slot(current_slot(_services.catalog, _services.save));
    for (LevelTile* tile : _tiles) {
        if (!first && tile->isEnabled()) first = tile;
    }
    // The proxy has to be renewed on each refill, since the previous one may be a tile that is
    // about to be deleted. The back button takes the focus when no tile was found.
    setFocusProxy(first ? static_cast<QWidget*>(first) : _back_btn);
}

LevelTile* LevelSelectScreen::_make_tile(int64_t slot) {
    LevelCatalog& catalog = _services.catalog;
    const SaveManager& save = _services.save;
    const int64_t id = catalog.level_id_for_slot(slot);
    const nlohmann::json record = catalog.get_level(id);
    const int size = static_cast<int>(json_int(record, "size", 4));
    // The level files name the hardest technique each level needs.
    const std::optional<Technique> hardest =
        TechniqueLadder::from_id(json_str(record, "technique"));
    const QString difficulty =
        hardest ? MessageWords::fixed(std::string(TechniqueLadder::difficulty(*hardest)))
                : QString();
    const bool unlocked = save.is_slot_unlocked(slot);
    const bool completed = save.is_completed(id);
    // Every level keeps its own board in progress, so any number of tiles can show one.
    const bool started = save.get_unfinished(id).contains("cells");
    // The order of the tests decides overlaps: completion wins over a lock and over a board in
    // progress, and a board in progress in a locked slot still shows as LOCKED.
    const LevelTile::State state = completed             ? LevelTile::State::COMPLETED
                                   : unlocked && started ? LevelTile::State::STARTED
                                   : unlocked            ? LevelTile::State::OPEN
                                                         : LevelTile::State::LOCKED;
    auto* tile = new LevelTile(_ui, slot, id, size, state, unlocked,
                               completed ? save.get_stars(id) : 0, difficulty, _grid_host);
    if (hardest) {
        tile->setToolTip(
            translated("tw::LevelSelectScreen", "Hardest step: %1")
                .arg(MessageWords::fixed(std::string(TechniqueLadder::name(*hardest)))));
    }
    // The handler captures the level id, which is what starting a level needs; the slot is only
    // its place in the grid.
    connect(tile, &QAbstractButton::clicked, this, [this, id] { _play(id); });
    return tile;
}

void LevelSelectScreen::_reflow() {
    const int width = _scroll->content_width();
    // Before the first layout the scroll area may have no useful width, and tile sizes worked out
    // from it would be meaningless. The resize event brings the call back later.
    if (width < 8) return;
    const QSizeF size = tile_size_for(width);
    // Fractions are cut off rather than rounded, so a row cannot outgrow the width: three tiles of
    // 110.67 become 110 each, where 111 would take one pixel too many.
    const QSize minimum(static_cast<int>(size.width()), static_cast<int>(size.height()));
    for (LevelTile* tile : _tiles) {
        tile->setMinimumSize(minimum);
        tile->updateGeometry();
    }
    const int columns = columns_for(width);
    // Within the same column count the new minimum sizes are enough, so the grid is rebuilt only
    // when a width limit is crossed.
    if (columns != _columns) _place_tiles(columns);
}

// Lays the tiles out row by row in a fresh grid, so columns left over from a wider layout
// add no spacing.
void LevelSelectScreen::_place_tiles(int columns) {
    if (_grid) {
        // removeItem detaches the grid without destroying it, so the delete is needed as well. The
        // tiles survive, because they belong to the grid host and not to the layout.
        _grid_box->removeItem(_grid);
        delete _grid;
    }
    _grid = new QGridLayout;
    _grid->setContentsMargins(0, 0, 0, 0);
    _grid->setHorizontalSpacing(GAP);
    _grid->setVerticalSpacing(GAP);
    _columns = columns;
    for (size_t i = 0; i < _tiles.size(); ++i) {
        const int n = static_cast<int>(i);
        // Tiles fill a row from left to right before starting the next: with three columns, index
        // 7 lands in row 2, column 1, both counted from 0.
        _grid->addWidget(_tiles[i], n / columns, n % columns);
    }
    _grid_box->insertLayout(0, _grid);
    for (LevelTile* tile : _tiles) {
        // Qt leaves a child hidden when it is added to a parent that is already visible, so tiles
        // made after the screen is shown need this call.
        tile->show();
    }
}

bool LevelSelectScreen::eventFilter(QObject* watched, QEvent* event) {
    // The resize is only observed; the event goes on to the scroll area, which still has to handle
    // it.
    if (watched == _scroll && event->type() == QEvent::Resize) _reflow();
    return QWidget::eventFilter(watched, event);
}

LevelTile* LevelSelectScreen::tile_for_slot(int64_t slot) const {
    // Works because _fill_grid adds one tile per slot in ascending order: with a first slot of 21,
    // slot 25 is index 4. A slot outside the shown band gives null.
    const int64_t index = slot - _first;
    if (index < 0 || index >= static_cast<int64_t>(_tiles.size())) return nullptr;
    return _tiles[static_cast<size_t>(index)];
}

// --- the jump --------------------------------------------------------------------------------

void LevelSelectScreen::jump_to_current() {
    _select_band(band_for_slot(_bands, current_slot(_services.catalog, _services.save)));
    _fill_grid();
    // The new tiles have their positions once the frame has laid them out.
    QPointer<LevelSelectScreen> self(this);
    _scheduler.next_frame([self] {
        if (self) self->_scroll_to_current();
    });
}

void LevelSelectScreen::_scroll_to_current() {
    _settle_layout();
    // The slot is worked out again in the later frame, and the range check covers a band that was
    // changed in the meantime or does not contain it.
    const int64_t index = current_slot(_services.catalog, _services.save) - _first;
    if (index < 0 || index >= static_cast<int64_t>(_tiles.size())) return;
    const LevelTile* tile = _tiles[static_cast<size_t>(index)];
    // The tile's y is measured inside the scrolled content, so it serves directly as an offset.
    // The margin leaves some space above the tile; the clamp stops a first-row tile from giving a
    // negative offset and a last-row one from passing the end.
    _scroll->set_scroll_offset(std::clamp(tile->y() - JUMP_MARGIN, 0, _scroll->max_scroll()));
}

// A frame normally lays everything out before deferred work runs; this makes sure of it,
// so the offsets read below are the final ones.
void LevelSelectScreen::_settle_layout() {
    // Delivers just the layout requests already queued for these two widgets, the content first
    // and then the area that scrolls it; other pending events keep waiting.
    QCoreApplication::sendPostedEvents(_grid_host, QEvent::LayoutRequest);
    QCoreApplication::sendPostedEvents(_scroll, QEvent::LayoutRequest);
}

// --- ways out --------------------------------------------------------------------------------

void LevelSelectScreen::_play(int64_t level_id) {
    // The game is told first, so the level has been started by the time the callback runs and can
    // switch screens.
    _services.game.start_level(level_id);
    if (_on_play) _on_play(level_id);
}

void LevelSelectScreen::_navigate(const QString& id) {
    // The back button's "home" and the ids from the bottom bar both come through here, so a single
    // callback decides where each one leads.
    if (_on_navigate) _on_navigate(id);
}

}  // namespace tw
