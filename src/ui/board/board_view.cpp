// BoardView, layout and painting: tile rectangles, the tile look (its style, motif and icon,
// with the kind and icon decided by tile_look) and the paint event that draws only
// invalidated tiles from the window's tile art.
#include "ui/board/board_view.hpp"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "characters/character_defs.hpp"
#include "platform/scheduler.hpp"
#include "puzzle/meadow_residents.hpp"
#include "services/audio_manager.hpp"
#include "services/game_state.hpp"
#include "ui/board/board_accessible.hpp"
#include "ui/board/board_tile_art.hpp"
#include "ui/kit/frame_ticker.hpp"
#include "ui/kit/pictures.hpp"
#include "ui/kit/theme.hpp"
#include "ui/kit/theme_colors.hpp"

namespace tw {
namespace {

// Resolution of the drawn stand-ins before they are scaled into a tile.
constexpr int ART_PX = 256;

// One spelling of the key for _icon_for(), which writes it, and _image_for(), which resolves it.
QString paw_key() {
    return QStringLiteral("paw");
}

}  // namespace

BoardView::BoardView(GameState& game, const UiContext& ui, const Clock& clock, Scheduler& scheduler,
                     Random& random, FrameTicker& frames, QWidget* parent)
    : QWidget(parent),
      _game(game),
      _audio(ui.audio),
      _ui(ui),
      _clock(clock),
      _scheduler(scheduler),
      _random(random) {
    // Without this attribute Qt would turn touches into mouse events instead of delivering them as
    // touches.
    setAttribute(Qt::WA_AcceptTouchEvents);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    BoardAccessible::install();
    // The view takes itself off the ticker after the step that ends its last animation, so a still
    // board costs no frames.
    _frames = std::make_unique<FrameClient>(frames, [this](double seconds) {
        advance(seconds);
        if (!needs_frames()) _frames->stop_frames();
    });
    _input = std::make_unique<BoardInput>(_clock);
    _connect_input();
    _links.push_back(_game.board_changed.connect([this] {
        // An empty list means the change is not tied to certain tiles, so the whole board is
        // compared and only differing looks are redrawn. Listed tiles are redrawn even if their
        // look is the same.
        const std::vector<int> dirty = _game.take_dirty();
        if (dirty.empty()) {
            refresh();
        } else {
            repaint_tiles(dirty);
        }
        // Comes after the repaint, because the spoken descriptions are read from the looks it has
        // just stored.
        BoardAccessible::announce_changes(this);
    }));
    _links.push_back(_game.invalid_placement.connect(
        [this](int cell, const std::string&, int) { _on_invalid_placement(cell); }));
    _load_mark_tex();
    // A new theme or meadow palette re-colours the board where it stands.
    _theme_link = Theme::of(_ui).changed.connect([this] {
        // The style keys hold no colours and _meadow_colours() does not see the palette, so
        // _guard_tiles() would miss this change. The seams store their colour and must be made
        // again, and the full update covers the tray and outlines, which belong to no tile's look.
        _style_cache.clear();
        _style_colours.clear();
        _lay_out_meadows();
        refresh();
        update();
    });
}

BoardView::~BoardView() {
    // Leaving the screen abandons a swipe in progress, so the play state puts its board back.
    focus_lost(false);
    _links.clear();
}

// --- layout ------------------------------------------------------------------------------

double BoardView::pad_for(int n) {
    // Large boards get a narrower gap, leaving more of the width to the tiles.
    return n >= 9 ? 2.0 : 4.0;
}

double BoardView::cell_size_for(double avail, int n) {
    if (n <= 0) return 0.0;
    // A row has n tiles and n + 1 gaps, the rim included: 400 wide with 8 tiles gives (400 - 4 *
    // 9) / 8 = 45.5. Too little room gives a negative size, which _layout() raises to 0.
    return (avail - pad_for(n) * (n + 1)) / n;
}

int BoardView::icon_inset_for(int n) {
    // The tw:: is needed: the plain name would find this method again and recurse without end.
    return tw::icon_inset_for(n);
}

double BoardView::meadow_line_width(int n) {
    // Wider than the gap by 2, so an outline laps 1 unit over the tile on either side: 6 wide over
    // a gap of 4 on a 6 × 6 board.
    return pad_for(n) + 2.0;
}

double BoardView::seam_width(int n) {
    return pad_for(n);
}

const char* BoardView::kind_name(TileKind kind) {
    // These names go into style_key(), so two kinds with one name would share a cached style.
    switch (kind) {
        case TileKind::NORMAL:
            return "normal";
        case TileKind::CONFLICT:
            return "conflict";
        case TileKind::HL:
            return "hl";
        case TileKind::PREVIEW:
            return "preview";
        case TileKind::ERROR:
            return "error";
    }
    return "normal";
}

QString BoardView::style_key(int region_id, TileKind kind, int n) {
    // Meadow 3 in a highlight on a 7 × 7 board gives "3|hl|7". Colours are not part of the key, so
    // whoever changes them must empty the cache.
    return QString::asprintf("%d|%s|%d", region_id, kind_name(kind), n);
}

void BoardView::_layout() {
    if (!_game.board() || _tiles.empty()) return;
    const int n = _game.board()->size;
    // Tiles of another board size keep their old rectangles; rebuild() first makes the right
    // number and then calls this.
    if (static_cast<int>(_tiles.size()) != n * n) return;
    _pad = pad_for(n);
    // The board is a square on the shorter side of the widget, centred along the longer one: in
    // 500 × 400 with 8 tiles it is 400 wide, with left at 50 and top at 0.
    const double avail = std::min(width(), height());
    _cell_size = std::max(0.0, cell_size_for(avail, n));
    const double side = _cell_size * n + _pad * (n + 1);
    const double left = (width() - side) / 2.0;
    const double top = (height() - side) / 2.0;
    _board_rect = QRectF(left, top, side, side);
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            // One step is a tile plus a gap. With a tile of 45.5 and a gap of 4, column 1 starts 4
            // + 49.5 = 53.5 from the board's left edge.
            _tiles[r * n + c].rect =
                QRectF(left + _pad + c * (_cell_size + _pad), top + _pad + r * (_cell_size + _pad),
                       _cell_size, _cell_size);
        }
    }
    // Must follow the loop, since seams and outlines are measured from the new rectangles.
    _lay_out_meadows();
}

// The seams inside each meadow and the outlines between meadows, from the tiles as laid out.
void BoardView::_lay_out_meadows() {
    // Emptied before the checks, so that a missing or mismatched board leaves no old lines to
    // paint, and the empty _lines_regions makes _guard_tiles() lay them out later.
    _seams.clear();
    _meadow_lines.clear();
    _lines_regions.clear();
    if (!_game.board() || _tiles.empty()) return;
    const PuzzleBoard& b = *_game.board();
    const int n = b.size;
    if (tile_count() != n * n) return;
    // Remembers which meadows the lines belong to; _guard_tiles() compares it with the board.
    _lines_regions = b.regions;
    // Half a gap beyond a tile's edge lies the middle of the gap, where the outlines run.
    const double half = _pad / 2.0;
    auto seam_colour = [&](int rid) {
        const Meadow m = _meadow(rid);
        // Seven parts fill to three parts outline, per channel: 0.8 and 0.4 mix to 0.68. The seam
        // stays near the meadow's colour but is still visible between its tiles.
        return QColor::fromRgbF(
            static_cast<float>(m.base.redF() * 0.7 + m.outline.redF() * 0.3),
            static_cast<float>(m.base.greenF() * 0.7 + m.outline.greenF() * 0.3),
            static_cast<float>(m.base.blueF() * 0.7 + m.outline.blueF() * 0.3));
    };
    for (int i = 0; i < n * n; ++i) {
        const int r = i / n;
        const int c = i % n;
        const QRectF& t = _tiles[i].rect;
        const int rid = b.regions[i];
        // Entry 2 tells whether the right side borders another meadow, entry 3 the bottom side.
        const std::array<bool, 4> edges = meadow_edges(b, i);
        // Each inner side once: the right and the bottom one.
        if (c < n - 1) {
            const double x = t.right() + half;
            if (edges[2]) {
                // Half a gap longer at both ends, so that it reaches the crossing points where
                // outlines of neighbouring tiles meet.
                _meadow_lines.emplace_back(x, t.top() - half, x, t.bottom() + half);
            } else {
                // Runs from this tile's centre to the next one's, a tile plus a gap wide. Seams
                // are painted before the tiles, which then go over both ends, so no crack can open
                // at a fractional edge.
                _seams.push_back({QRectF(t.center().x(), t.top(), t.width() + _pad, t.height()),
                                  seam_colour(rid)});
            }
        }
        if (r < n - 1) {
            const double y = t.bottom() + half;
            if (edges[3]) {
                _meadow_lines.emplace_back(t.left() - half, y, t.right() + half, y);
            } else {
                _seams.push_back({QRectF(t.left(), t.center().y(), t.width(), t.height() + _pad),
                                  seam_colour(rid)});
            }
        }
        // Where four tiles of one meadow meet, the little square between them.
        if (r < n - 1 && c < n - 1 && !edges[2] && !edges[3] && b.regions[i + n + 1] == rid &&
            b.regions[i + 1] == rid && b.regions[i + n] == rid) {
            // The straight seams are only as long as a tile's side and leave this crossing bare.
            // One unit of overlap on each side closes it: a gap of 4 gets a square of 6.
            _seams.push_back(
                {QRectF(t.right() - 1, t.bottom() - 1, _pad + 2, _pad + 2), seam_colour(rid)});
        }
    }
}

std::vector<std::string> BoardView::_meadow_colours() const {
    std::vector<std::string> colours;
    // Each meadow's own two colours in order, as a fingerprint for _guard_tiles(). The theme's
    // palette is not in it, which is why the theme's change handler clears the caches itself.
    for (const auto& r : _game.region_residents())
        colours.push_back(r.color + r.outline);
    return colours;
}

QColor BoardView::meadow_line_colour() const {
    return Theme::of(_ui).dark() ? DARK_MEADOW_LINE : MEADOW_LINE;
}

void BoardView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The tiles keep their looks and only move, so no look is worked out again, but the whole
    // widget has to be drawn.
    _layout();
    update();
}

QRectF BoardView::cell_rect(int index) const {
    if (index < 0 || index >= tile_count()) return {};
    return _tiles[index].rect;
}

QRectF BoardView::cell_global_rect(int index) const {
    const QRectF local = cell_rect(index);
    // Covers an index outside the board as well as a tile laid out with no size.
    if (local.isNull()) return {};
    return QRectF(mapToGlobal(local.topLeft()), local.size());
}

int BoardView::index_at(QPointF pos) const {
    if (!_game.board()) return -1;
    for (int i = 0; i < tile_count(); ++i) {
        const QRectF& r = _tiles[i].rect;
        // Left and top edges belong to the tile, right and bottom ones do not. A point in a gap or
        // on the rim hits no tile and gives -1.
        if (pos.x() >= r.left() && pos.x() < r.right() && pos.y() >= r.top() &&
            pos.y() < r.bottom()) {
            return i;
        }
    }
    return -1;
}

// --- rebuild and repaint -----------------------------------------------------------------

void BoardView::rebuild() {
    _reset_cursor();
    _tiles.clear();
    _style_cache.clear();
    _style_colours.clear();
    update();
    // With no board the view stays without tiles, and the tools are still told that the table has
    // emptied.
    if (!_game.board() || _game.board()->size <= 0) {
        BoardAccessible::announce_changes(this);
        return;
    }
    const int n = _game.board()->size;
    _tiles.resize(static_cast<size_t>(n) * static_cast<size_t>(n));
    // Noted now, so that the next _guard_tiles() does not take these colours for new ones and
    // throw the styles away.
    _style_colours = _meadow_colours();
    // The rectangles must be set before _repaint(), which invalidates the screen by them.
    _layout();
    std::vector<int> all(_tiles.size());
    for (int i = 0; i < tile_count(); ++i)
        all[i] = i;
    _repaint(all, true);
    BoardAccessible::announce_changes(this);
    // Once this frame is out, every friend of the board is fitted at its tiles' size, so that
    // the first seat of each finds its picture made.
    if (_warm_pending) return;
    // Several rebuilds before the next frame share one warm-up; it reads the board when it runs,
    // so it serves the latest one.
    _warm_pending = true;
    // The view may be destroyed before the next frame, and the guarded pointer then turns null.
    QPointer<BoardView> self(this);
    _scheduler.next_frame([self] {
        if (!self) return;
        self->_warm_pending = false;
        self->_warm_friend_art();
    });
}

void BoardView::_warm_friend_art() {
    if (!_game.board() || _tiles.empty()) return;
    const int n = _game.board()->size;
    const int inset = icon_inset_for(n);
    // Tiles share one size, so the first stands for the rest.
    const QRectF box = _tiles[0].rect.adjusted(inset, inset, -inset, -inset);
    if (box.width() < 1 || box.height() < 1) return;
    const QString prefix = QString::fromLatin1(friends_as_faces(n) ? "face:" : "token:");
    // A board of side n has n meadows, one friend in each.
    for (int rid = 0; rid < n; ++rid) {
        QString source_key;
        const QImage* source =
            _image_for(prefix + QString::fromStdString(_meadow(rid).friend_id), &source_key);
        if (source == nullptr || source->isNull()) continue;
        // The picture is not used here; the call is made to fill the cache. Source key, empty tint
        // and device size must be worked out as in _draw_icon(), or the later draw would ask for a
        // different picture.
        _ui.shared<TileArtCache>().icon(source_key, *source, QColor(),
                                        _icon_device_size(*source, box, devicePixelRatioF()));
    }
}

// The device pixels of `source` fitted into `box` with its aspect kept.
QSize BoardView::_icon_device_size(const QImage& source, const QRectF& box, double ratio) {
    // A 256 × 256 picture in a box 37.5 wide at a pixel ratio of 2 becomes 75 × 75 device pixels.
    // At least 1 is kept each way, so that a very narrow picture does not round to nothing.
    const QSizeF fitted = QSizeF(source.size()).scaled(box.size(), Qt::KeepAspectRatio);
    return {std::max(1, static_cast<int>(std::lround(fitted.width() * ratio))),
            std::max(1, static_cast<int>(std::lround(fitted.height() * ratio)))};
}

// True when the tiles match the board and the caller may go on. After rebuild() it is false,
// because that has already repainted each tile.
bool BoardView::_guard_tiles() {
    if (!_game.board()) return false;
    const int n = _game.board()->size;
    if (tile_count() != n * n) {
        rebuild();
        return false;
    }
    // Styles are keyed by meadow, kind and size only; a new set of meadow colours on a board
    // of the same size must not reuse them.
    std::vector<std::string> colours = _meadow_colours();
    if (colours != _style_colours) {
        _style_cache.clear();
        _style_colours = std::move(colours);
        // Seams carry meadow colours, so forgetting the regions makes the check below lay them out
        // again even if the meadows kept their shape.
        _lines_regions.clear();
    }
    // The same number of tiles may hold other meadows.
    if (_game.board()->regions != _lines_regions) {
        _lay_out_meadows();
        // Outlines and seams are no part of a tile's look, so comparing looks would not redraw
        // them.
        update();
    }
    return true;
}

void BoardView::refresh() {
    if (!_guard_tiles()) return;
    std::vector<int> all(_tiles.size());
    for (int i = 0; i < tile_count(); ++i)
        all[i] = i;
    // Not forced: a tile whose look is unchanged is left alone on the screen.
    _repaint(all, false);
}

void BoardView::repaint_tiles(const std::vector<int>& indices) {
    if (!_guard_tiles()) return;
    std::vector<int> inside;
    for (int i : indices) {
        // Indices from outside are filtered here, as _look_for() and _show_look() use them
        // unchecked.
        if (i >= 0 && i < tile_count()) inside.push_back(i);
    }
    _repaint(inside, true);
}

void BoardView::_repaint(const std::vector<int>& indices, bool force) {
    // Marks and moment are read once for the pass, so the tiles are judged by the same state and
    // time, and the conflict scan does not run per tile.
    const BoardMarks marks = _marks();
    const TileMoment moment = _moment();
    _last_repainted.clear();
    _last_invalidated.clear();
    for (int i : indices)
        _show_look(i, _look_for(i, marks, moment), force);
}

BoardMarks BoardView::_marks() const {
    const bool has_highlight = _game.highlight().has_value();
    std::vector<int> conflicts;
    // The conflict scan is the one costly read, so it runs only when something shows it.
    if (has_highlight || _game.last_error().cell >= 0 || _game.settings().auto_check) {
        conflicts = _game.conflicts().cells;
    }
    return BoardMarks::from(*_game.board(), has_highlight ? &*_game.highlight() : nullptr,
                            conflicts);
}

TileMoment BoardView::_moment() const {
    // The flash counts as running strictly before _flash_until_ms; at that very millisecond it is
    // over, even if the game still names the error cell.
    return {_game.last_error().cell, _clock.monotonic_ms() < _flash_until_ms, _press_cell,
            _pending_cell};
}

BoardView::Meadow BoardView::_meadow(int region_id) const {
    const Resident r = MeadowResidents::resident(_game.region_residents(), region_id);
    MeadowColours colours = MeadowResidents::colours(r, Theme::of(_ui).meadow_palette());
    // Empty fields get defaults here, so the callers need not test for them. The motif's ink is
    // worked out only after that, from the colours really shown.
    if (colours.color.empty()) colours.color = std::string(PuzzleTypes::region_color(region_id));
    if (colours.outline.empty()) colours.outline = "5C4033";
    Meadow m;
    m.base = ThemeColors::from_hex(colours.color);
    m.outline = ThemeColors::from_hex(colours.outline);
    const MotifInk ink = MeadowResidents::motif_ink(colours);
    m.ink = QColor::fromRgbF(static_cast<float>(ink.colour.r), static_cast<float>(ink.colour.g),
                             static_cast<float>(ink.colour.b), static_cast<float>(ink.alpha));
    m.pattern = r.pattern.empty() ? QStringLiteral("dots") : QString::fromStdString(r.pattern);
    m.friend_id = r.id.empty() ? std::string("pip") : r.id;
    return m;
}

BoardView::TileLook BoardView::_look_for(int index, const BoardMarks& marks,
                                         const TileMoment& moment) {
    const PuzzleBoard& b = *_game.board();
    const int rid = b.regions[index];
    const Meadow meadow = _meadow(rid);
    // The tw:: is needed because the member tile_look(), which takes only an index, hides the free
    // function that decides the look.
    const TileAppearance shown = tw::tile_look(b, marks, moment, index);
    TileLook look;
    look.kind = shown.kind;
    look.warn = shown.warn;
    // The style is copied into the look, so the look stays whole when the cache is cleared.
    look.style = _style_for(rid, shown.kind, marks.n, meadow);
    look.pattern = meadow.pattern;
    look.ink = meadow.ink;
    look.icon = _icon_for(shown.icon, meadow, marks.n);
    return look;
}

BoardView::TileIcon BoardView::_icon_for(const TileIconLook& icon, const Meadow& meadow,
                                         int n) const {
    TileIcon out;
    out.inset = icon.inset;
    out.opacity = icon.opacity;
    if (icon.wrong_tint) out.tint = WRONG_TINT;
    // The look carries a text key such as "face:pip" or "token:pip" instead of a picture.
    // _image_for() resolves it at painting, and two looks can be compared without touching images.
    switch (icon.image) {
        case TileImage::NONE:
            break;
        case TileImage::PAW:
            out.image = paw_key();
            break;
        case TileImage::FRIEND:
            out.image = QString::fromLatin1(friends_as_faces(n) ? "face:" : "token:") +
                        QString::fromStdString(meadow.friend_id);
            break;
    }
    return out;
}

// Hands the tile its new look; it is drawn again only when the look changed, it moved, or
// the caller forces it.
void BoardView::_show_look(int index, TileLook look, bool force) {
    Tile& tile = _tiles[index];
    const bool moved = tile.effects.rotation() != 0.0 || tile.effects.icon_scale() != 1.0;
    // The old area has to be invalidated before settle_pose() sets the tile upright. Afterwards
    // _paint_bounds() gives the plain rectangle, and the corners of the turned tile would stay on
    // the screen.
    if (moved) update(_paint_bounds(index).toAlignedRect());
    tile.effects.settle_pose();
    // Lists the tiles looked at in this pass; _last_invalidated lists those that are really drawn
    // again.
    _last_repainted.push_back(index);
    if (force || !tile.painted || moved || !(look == tile.look)) {
        tile.look = std::move(look);
        tile.painted = true;
        _invalidate(index);
    }
}

const BoardView::TileStyle& BoardView::_style_for(int region_id, TileKind kind, int n,
                                                  const Meadow& meadow) {
    const QString key = style_key(region_id, kind, n);
    auto it = _style_cache.find(key);
    // The reference points into the cache and is good only until the cache is cleared.
    if (it != _style_cache.end()) return it->second;
    struct KindLook {
        double lighten;  // of the meadow colour; negative for the conflict fill
        QColor border;   // invalid for the meadow's outline
        int width;
    };
    // The sign of `lighten` picks the fill below: 0 the meadow's colour, above 0 a lighter shade
    // of it, below 0 the conflict colour.
    const KindLook k = [&]() -> KindLook {
        switch (kind) {
            case TileKind::CONFLICT:
                // An overlapping friend keeps the meadow's fill and shows by its border alone; the
                // wrong seat is the kind that takes the conflict fill.
                return {0.0, ThemeColors::CONFLICT, 2};
            case TileKind::HL:
                return {HINT_LIGHTEN, ThemeColors::COCOA, HINT_BORDER};
            case TileKind::PREVIEW:
                return {HINT_LIGHTEN, ThemeColors::ORANGE, HINT_BORDER};
            case TileKind::ERROR:
                return {-1.0, ThemeColors::ORANGE_DEEP, 4};
            case TileKind::NORMAL:
                break;
        }
        // The meadow's outline and seams frame a plain tile; it needs no border of its own.
        return {0.0, QColor(), 0};
    }();
    TileStyle s;
    // Corners shrink with the tiles: 10 up to side 6, 6 for sides 7 and 8, and 4 from 9 on.
    s.radius = n <= 6 ? 10 : (n <= 8 ? 6 : 4);
    s.fill = k.lighten < 0.0   ? ThemeColors::CONFLICT
             : k.lighten > 0.0 ? ThemeColors::lightened(meadow.base, k.lighten)
                               : meadow.base;
    s.border = k.border.isValid() ? k.border : meadow.outline;
    s.borders = {k.width, k.width, k.width, k.width};
    return _style_cache.emplace(key, s).first->second;
}

void BoardView::_invalidate(int index) {
    _last_invalidated.push_back(index);
    update(_paint_bounds(index).toAlignedRect());
}

QRectF BoardView::_paint_bounds(int index) const {
    const Tile& t = _tiles[index];
    const double rotation = t.effects.rotation();
    // An upright tile stays within its rectangle even while its icon is scaled, because
    // _draw_tile() clips to it.
    if (rotation == 0.0) return t.rect;
    // A turned square reaches past its own rectangle by this much on every side.
    const double half = t.rect.width() / 2.0;
    // For half a side of 20 turned by 0.1 radians: 20 * (0.995 + 0.100 - 1) is about 1.9, and with
    // the spare unit for the soft edge about 2.9.
    const double reach =
        half * (std::abs(std::cos(rotation)) + std::abs(std::sin(rotation)) - 1.0) + 1.0;
    return t.rect.adjusted(-reach, -reach, reach, reach);
}

// --- images ------------------------------------------------------------------------------

void BoardView::_load_mark_tex() {
    // The first picture that loads wins, so the cross is used only when the paw is missing.
    for (const char* path : {"assets/ui/mark_paw.png", "assets/ui/mark_x.png"}) {
        const QString full = _ui.resource_path(QLatin1String(path));
        QImage image = _ui.pictures().image(full);
        if (image.isNull()) continue;
        _mark_tex = Texture{image, full};
        return;
    }
    // The empty source marks a drawn picture; _image_for() then names it after its key.
    _mark_tex = Texture{BoardTileArt::paw_stamp(ART_PX), QString()};
}

const BoardView::Texture& BoardView::_tex_for(const std::string& id, bool face_only) {
    // Faces and tokens have a cache each, since one friend's id leads to a different picture in
    // each form.
    auto& cache = face_only ? _face_tex_cache : _animal_tex_cache;
    auto it = cache.find(id);
    if (it != cache.end()) return it->second;
    Texture tex;
    std::vector<std::string> paths;
    // The face is tried first and the token is its fallback, so a face may show the token's
    // picture before the drawn one is used.
    if (face_only) paths.push_back(CharacterDefs::face_path(id));
    paths.push_back(CharacterDefs::token_path(id));
    for (const std::string& path : paths) {
        const QString full = _ui.resource_path(QString::fromStdString(path));
        tex.image = _ui.pictures().image(full);
        if (!tex.image.isNull()) {
            // Set only for a picture that loaded, so an empty source still means a drawn one.
            tex.source = full;
            break;
        }
    }
    if (tex.image.isNull()) {
        tex.image = face_only ? BoardTileArt::friend_face(id, ART_PX)
                              : BoardTileArt::friend_token(id, ART_PX);
    }
    // Drawn pictures are kept as well, so a missing file is looked for once per friend and form.
    return cache.emplace(id, std::move(tex)).first->second;
}

QString BoardView::friend_image_source(const std::string& id, bool face_only) {
    return _tex_for(id, face_only).source;
}

// The picture behind an icon key, and the name the tile art cache knows it by.
const QImage* BoardView::_image_for(const QString& key, QString* source_key) {
    const Texture* tex = nullptr;
    if (key == paw_key()) {
        tex = &_mark_tex;
    } else if (key.startsWith(QLatin1String("face:"))) {
        // 5 is the length of "face:" and 6 below that of "token:"; the rest of the key is the
        // friend's id.
        tex = &_tex_for(key.mid(5).toStdString(), true);
    } else if (key.startsWith(QLatin1String("token:"))) {
        tex = &_tex_for(key.mid(6).toStdString(), false);
    }
    // An empty or unknown key gives null and leaves `source_key` untouched. Drawn pictures keep
    // their prefix in the name, so "drawn:face:pip" and "drawn:token:pip" do not mix in the cache.
    if (tex == nullptr) return nullptr;
    *source_key = tex->source.isEmpty() ? QStringLiteral("drawn:") + key : tex->source;
    return &tex->image;
}

// --- painting ----------------------------------------------------------------------------

void BoardView::paintEvent(QPaintEvent* event) {
    if (_tiles.empty()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QRegion& region = event->region();
    // The tray under the tiles is the meadows' outline colour, so it rims the board.
    p.setPen(Qt::NoPen);
    p.setBrush(meadow_line_colour());
    // The tray's corners are tighter on large boards, as those of the tiles are.
    const double tray_radius = (_game.board() && _game.board()->size >= 9) ? 6.0 : 12.0;
    p.drawRoundedRect(_board_rect, tray_radius, tray_radius);
    for (const Seam& seam : _seams) {
        if (region.intersects(seam.rect.toAlignedRect())) p.fillRect(seam.rect, seam.colour);
    }
    for (int i = 0; i < tile_count(); ++i) {
        // Tested with the turned bounds, so a tile is drawn even if only a corner outside its own
        // rectangle needs painting.
        if (!region.intersects(_paint_bounds(i).toAlignedRect())) continue;
        _draw_tile(p, i);
        tile_drawn(i);
    }
    // Outlines come after the tiles because they lap over their edges, and the cursor comes last
    // so that neither covers it.
    _draw_meadows(p, region);
    _draw_cursor(p);
}

// The outlines between meadows, over the tiles' edges: thicker than the seams inside them.
void BoardView::_draw_meadows(QPainter& p, const QRegion& region) {
    if (_meadow_lines.empty() || !_game.board()) return;
    const double width = meadow_line_width(_game.board()->size);
    // Square caps close the joints; the tray's edge keeps them off the board's rim.
    p.save();
    // Half a gap in from the rim is where the outer ends of the outlines lie, so the square caps
    // are cut off there.
    p.setClipRect(_board_rect.adjusted(_pad / 2, _pad / 2, -_pad / 2, -_pad / 2),
                  Qt::IntersectClip);
    p.setPen(QPen(meadow_line_colour(), width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    const double reach = width;
    for (const QLineF& line : _meadow_lines) {
        // A straight line's box is flat and would intersect nothing. Widening it by the full line
        // width covers the stroke and its caps.
        const QRectF box =
            QRectF(line.p1(), line.p2()).normalized().adjusted(-reach, -reach, reach, reach);
        if (region.intersects(box.toAlignedRect())) p.drawLine(line);
    }
    p.restore();
}

// An empty hook; paintEvent() calls it with the index of each tile it draws.
void BoardView::tile_drawn(int) {}

void BoardView::_draw_tile(QPainter& p, int index) {
    Tile& t = _tiles[index];
    const QRectF r = t.rect;
    // Skips tiles too small to show and those that have not been given a look yet.
    if (r.width() < 1.0 || r.height() < 1.0 || !t.painted) return;
    const TileLook& look = t.look;
    p.save();
    const double rotation = t.effects.rotation();
    if (rotation != 0.0) {
        p.translate(r.center());
        // The effects keep the angle in radians while QPainter takes degrees: 0.1 becomes about
        // 5.7. The two shifts around it make the tile turn about its centre.
        p.rotate(rotation * 180.0 / std::numbers::pi);
        p.translate(-r.center());
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    }
    // Set after the turn, so the clip turns with the tile and keeps a swollen icon and the
    // sparkles inside it.
    p.setClipRect(r, Qt::IntersectClip);

    // Background panel and pattern layer, from the window's tile art; the tile keeps its
    // picture until its style, motif, size or screen changes.
    const double ratio = devicePixelRatioF();
    const bool motif_changed =
        t.pattern_size != r.size() || t.pattern_drawn != look.pattern || t.ink_drawn != look.ink;
    // The backdrop is a picture on whole units around a fractional tile. A tile from 53.5 to 99
    // gets a cover from 53 to 99, and the offset of 0.5 tells the art where the tile begins in it.
    const QRect cover = r.toAlignedRect();
    const QPointF offset = r.topLeft() - QPointF(cover.topLeft());
    // Whatever is passed to backdrop() must be compared here and noted below, or the tile would
    // keep an outdated picture.
    if (motif_changed || t.backdrop.isNull() || !(t.backdrop_style == look.style) ||
        t.backdrop_ratio != ratio || t.backdrop_offset != offset) {
        // Counts only changes of size, motif or ink, not of style or screen; pattern_redraws()
        // reports it.
        if (motif_changed) ++t.pattern_fetches;
        t.pattern_size = r.size();
        t.pattern_drawn = look.pattern;
        t.ink_drawn = look.ink;
        t.backdrop_style = look.style;
        t.backdrop_ratio = ratio;
        t.backdrop_offset = offset;
        t.backdrop = _ui.shared<TileArtCache>().backdrop(look.style, look.pattern, look.ink,
                                                         r.size(), offset, cover.size(), ratio);
    }
    p.drawPixmap(cover.topLeft(), t.backdrop);
    _draw_icon(p, t, ratio);
    if (look.warn) _draw_warning(p, r);
    // Sparkle positions are relative to the tile's top-left corner.
    for (const TileEffects::Sparkle& sp : t.effects.sparkles())
        _draw_sparkle(p, r.topLeft() + sp.pos, sp.opacity());
    p.restore();
}

// Scaled to fit with its aspect kept, centred in the tile less the inset.
void BoardView::_draw_icon(QPainter& p, const Tile& t, double ratio) {
    const TileIcon& icon = t.look.icon;
    if (icon.image.isEmpty()) return;
    const QRectF box = t.rect.adjusted(icon.inset, icon.inset, -icon.inset, -icon.inset);
    QString source_key;
    const QImage* source = _image_for(icon.image, &source_key);
    if (source == nullptr || source->isNull() || box.width() < 1 || box.height() < 1) return;
    // Made at the screen's real pixels, so it need not be scaled again while drawing.
    const QSize device = _icon_device_size(*source, box, ratio);
    QPixmap pix = _ui.shared<TileArtCache>().icon(source_key, *source, icon.tint, device);
    if (pix.isNull()) return;
    p.save();
    p.setOpacity(icon.opacity);
    const double scale = t.effects.icon_scale();
    if (scale != 1.0) {
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        // Scales about the icon's centre, so it grows and shrinks in place.
        p.translate(box.center());
        p.scale(scale, scale);
        p.translate(-box.center());
    }
    // Back from device pixels to logical units: 75 pixels at a ratio of 2 take up 37.5.
    const QSizeF logical(pix.width() / ratio, pix.height() / ratio);
    const QPointF at(std::round(box.center().x() - logical.width() / 2.0),
                     std::round(box.center().y() - logical.height() / 2.0));
    // Works on the local copy, so the cached picture keeps its own ratio. Without it the icon
    // would be drawn `ratio` times too large.
    pix.setDevicePixelRatio(ratio);
    p.drawPixmap(at, pix);
    p.restore();
}

// The error flash's "!", dark red on a cream disc with a red rim, readable over the red stamp
// and the conflict fill alike.
void BoardView::_draw_warning(QPainter& p, const QRectF& r) {
    const double radius = r.width() * WARN_DISC_SHARE / 2.0;
    p.setPen(QPen(WRONG_TINT, std::max(1.5, radius * 0.16)));
    p.setBrush(WARN_DISC);
    p.drawEllipse(r.center(), radius, radius);
    QFont f = font();
    f.setBold(true);
    // The sign grows with the disc but does not go below 9 pixels, where it would be hard to read.
    f.setPixelSize(std::max(9, static_cast<int>(std::lround(radius * 1.45))));
    QPainterPath mark;
    mark.addText(0, 0, f, QStringLiteral("!"));
    // Centred by the glyph's own outline, since text placed by its baseline would sit off the
    // middle of the disc.
    mark.translate(r.center() - mark.boundingRect().center());
    p.fillPath(mark, WARN_COLOR);
}

// A four-pointed white star with a warm rim, `at` its top-left corner.
void BoardView::_draw_sparkle(QPainter& p, QPointF at, double opacity) {
    const double side = TileEffects::SPARKLE_SIDE;
    const QPointF c = at + QPointF(side / 2.0, side / 2.0);
    const double out = side / 2.0;
    // The inner corners lie close to the centre, which makes the rays thin: for a side of 10 the
    // tips are 5 out and the corners at 1.4 each way.
    const double in = side * 0.14;
    QPainterPath star;
    star.moveTo(c + QPointF(0, -out));
    star.lineTo(c + QPointF(in, -in));
    star.lineTo(c + QPointF(out, 0));
    star.lineTo(c + QPointF(in, in));
    star.lineTo(c + QPointF(0, out));
    star.lineTo(c + QPointF(-in, in));
    star.lineTo(c + QPointF(-out, 0));
    star.lineTo(c + QPointF(-in, -in));
    star.closeSubpath();
    p.save();
    p.setOpacity(opacity);
    p.setPen(QPen(SPARKLE_RIM, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(SPARKLE_COLOR);
    p.drawPath(star);
    p.restore();
}

// --- read-only views ---------------------------------------------------------------------

const BoardView::TileLook& BoardView::tile_look(int index) const {
    // A shared default look lets the method return a reference for an index outside the board too.
    static const TileLook none;
    if (index < 0 || index >= tile_count()) return none;
    return _tiles[index].look;
}

double BoardView::tile_rotation(int index) const {
    // Outside the board the resting pose is reported: no rotation here, and a scale of 1 in
    // icon_scale().
    return index >= 0 && index < tile_count() ? _tiles[index].effects.rotation() : 0.0;
}

double BoardView::icon_scale(int index) const {
    return index >= 0 && index < tile_count() ? _tiles[index].effects.icon_scale() : 1.0;
}

int BoardView::sparkle_count(int index) const {
    return index >= 0 && index < tile_count()
               ? static_cast<int>(_tiles[index].effects.sparkles().size())
               : 0;
}

std::vector<QPointF> BoardView::sparkle_points(int index) const {
    std::vector<QPointF> out;
    if (index < 0 || index >= tile_count()) return out;
    for (const auto& s : _tiles[index].effects.sparkles())
        out.push_back(s.pos);
    return out;
}

int BoardView::pattern_redraws(int index) const {
    // The count belongs to the tile, so it starts again from 0 after rebuild().
    return index >= 0 && index < tile_count() ? _tiles[index].pattern_fetches : 0;
}

}  // namespace tw
