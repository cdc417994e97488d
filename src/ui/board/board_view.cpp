// BoardView, layout and painting: tile rectangles, the tile look (kind, style, pattern,
// icon) built from the play state, and the paint event that draws only invalidated tiles.
#include "ui/board/board_view.hpp"

#include <QFile>
#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "characters/character_defs.hpp"
#include "puzzle/meadow_residents.hpp"
#include "puzzle/puzzle_types.hpp"
#include "services/audio_manager.hpp"
#include "services/game_state.hpp"
#include "ui/board/board_tile_art.hpp"
#include "ui/kit/theme_colors.hpp"

namespace tw {
namespace {

using T = PuzzleTypes;

// Resolution of the drawn stand-ins before they are scaled into a tile.
constexpr int ART_PX = 256;

QString paw_key() {
    return QStringLiteral("paw");
}

QColor outline_of(const Resident& r) {
    return r.outline.empty() ? ThemeColors::COCOA : ThemeColors::from_hex(r.outline);
}

QColor base_of(const Resident& r, int region_id) {
    if (!r.color.empty()) return ThemeColors::from_hex(r.color);
    return ThemeColors::from_hex(std::string(PuzzleTypes::region_color(region_id)));
}

}  // namespace

BoardView::BoardView(GameState& game, AudioManager& audio, const Clock& clock, Scheduler& scheduler,
                     QWidget* parent)
    : QWidget(parent), _game(game), _audio(audio), _clock(clock), _scheduler(scheduler) {
    setAttribute(Qt::WA_AcceptTouchEvents);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    _ticker.setInterval(16);
    connect(&_ticker, &QTimer::timeout, this, &BoardView::_tick);
    _input = std::make_unique<BoardInput>(&_clock);
    _connect_input();
    _links.push_back(_game.board_changed.connect([this] {
        const std::vector<int> dirty = _game.take_dirty();
        if (dirty.empty()) {
            refresh();
        } else {
            repaint_tiles(dirty);
        }
    }));
    _links.push_back(_game.invalid_placement.connect(
        [this](int cell, const std::string&, int) { _on_invalid_placement(cell); }));
    _load_mark_tex();
}

BoardView::~BoardView() {
    // Leaving the screen abandons a swipe in progress, so the play state puts its board back.
    focus_lost(false);
    _links.clear();
}

// --- layout ------------------------------------------------------------------------------

double BoardView::pad_for(int n) {
    return n >= 9 ? 2.0 : 4.0;
}

double BoardView::cell_size_for(double avail, int n) {
    if (n <= 0) return 0.0;
    return (avail - pad_for(n) * (n + 1)) / n;
}

int BoardView::icon_inset_for(int n) {
    if (n >= 9) return 0;
    if (n >= 7) return 2;
    return 3;
}

const char* BoardView::kind_name(TileKind kind) {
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
    return QString::asprintf("%d|%s|%d", region_id, kind_name(kind), n);
}

void BoardView::_layout() {
    if (!_game.board || _tiles.empty()) return;
    const int n = _game.board->size;
    if (static_cast<int>(_tiles.size()) != n * n) return;
    _pad = pad_for(n);
    const double avail = std::min(width(), height());
    _cell_size = std::max(0.0, cell_size_for(avail, n));
    const double side = _cell_size * n + _pad * (n + 1);
    const double left = (width() - side) / 2.0;
    const double top = (height() - side) / 2.0;
    _board_rect = QRectF(left, top, side, side);
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            _tiles[r * n + c].rect =
                QRectF(left + _pad + c * (_cell_size + _pad), top + _pad + r * (_cell_size + _pad),
                       _cell_size, _cell_size);
        }
    }
    _scaled_cache.clear();
}

void BoardView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    _layout();
    update();
}

QRectF BoardView::cell_rect(int index) const {
    if (index < 0 || index >= tile_count()) return {};
    return _tiles[index].rect;
}

QRectF BoardView::cell_global_rect(int index) const {
    const QRectF local = cell_rect(index);
    if (local.isNull()) return {};
    return QRectF(mapToGlobal(local.topLeft()), local.size());
}

int BoardView::index_at(QPointF pos) const {
    if (!_game.board) return -1;
    for (int i = 0; i < tile_count(); ++i) {
        const QRectF& r = _tiles[i].rect;
        if (pos.x() >= r.left() && pos.x() < r.right() && pos.y() >= r.top() &&
            pos.y() < r.bottom()) {
            return i;
        }
    }
    return -1;
}

// --- rebuild and repaint -----------------------------------------------------------------

void BoardView::rebuild() {
    _tiles.clear();
    _style_cache.clear();
    _style_colours.clear();
    _scaled_cache.clear();
    update();
    if (!_game.board || _game.board->size <= 0) return;
    const int n = _game.board->size;
    _tiles.resize(static_cast<size_t>(n * n));
    _layout();
    const PaintContext ctx = _context();
    _last_repainted.clear();
    _last_invalidated.clear();
    for (int i = 0; i < tile_count(); ++i)
        _paint_tile(i, ctx, true);
}

bool BoardView::_guard_tiles() {
    if (!_game.board) return false;
    const int n = _game.board->size;
    if (tile_count() != n * n) {
        rebuild();
        return false;
    }
    // Styles are keyed by meadow, kind and size only; a new set of meadow colours on a board
    // of the same size must not reuse them.
    std::vector<std::string> colours;
    for (const auto& r : _game.region_residents)
        colours.push_back(r.color + r.outline);
    if (colours != _style_colours) {
        _style_cache.clear();
        _style_colours = std::move(colours);
    }
    return true;
}

void BoardView::refresh() {
    if (!_guard_tiles()) return;
    const PaintContext ctx = _context();
    _last_repainted.clear();
    _last_invalidated.clear();
    for (int i = 0; i < tile_count(); ++i)
        _paint_tile(i, ctx, false);
}

void BoardView::repaint_tiles(const std::vector<int>& indices) {
    if (!_guard_tiles()) return;
    const PaintContext ctx = _context();
    _last_repainted.clear();
    _last_invalidated.clear();
    for (int i : indices) {
        if (i >= 0 && i < tile_count()) _paint_tile(i, ctx, true);
    }
}

BoardView::PaintContext BoardView::_context() const {
    PaintContext ctx;
    const PuzzleBoard& b = *_game.board;
    const int n = b.size;
    const int count = n * n;
    ctx.n = n;
    ctx.conflict.assign(count, 0);
    ctx.highlight.assign(count, 0);
    ctx.preview_marks.assign(count, 0);
    auto in = [count](int i) { return i >= 0 && i < count; };
    const bool has_highlight = _game.highlight.has_value();
    // The conflict scan is the one costly read, so it runs only when something shows it.
    if (has_highlight || _game.last_error_cell >= 0 || _game.auto_check) {
        for (int i : _game.conflicts().cells) {
            if (in(i)) ctx.conflict[i] = 1;
        }
    }
    if (has_highlight) {
        const HintRecord& h = *_game.highlight;
        for (int i : h.cells()) {
            if (in(i)) ctx.highlight[i] = 1;
        }
        for (int r : h.rows()) {
            if (r < 0 || r >= n) continue;
            for (int c = 0; c < n; ++c)
                ctx.highlight[r * n + c] = 1;
        }
        for (int c : h.cols()) {
            if (c < 0 || c >= n) continue;
            for (int r = 0; r < n; ++r)
                ctx.highlight[r * n + c] = 1;
        }
        const auto regions = h.regions();
        for (int i = 0; i < count && i < static_cast<int>(b.regions.size()); ++i) {
            if (std::find(regions.begin(), regions.end(), b.regions[i]) != regions.end()) {
                ctx.highlight[i] = 1;
            }
        }
        if (h.cell && in(*h.cell)) ctx.highlight[*h.cell] = 1;
        for (int i : h.marks()) {
            if (in(i)) ctx.preview_marks[i] = 1;
        }
        const int friend_tile = h.preview_animal_or_none();
        ctx.preview_friend = in(friend_tile) ? friend_tile : -1;
    }
    ctx.flashing = _clock.monotonic_ms() < _flash_until_ms;
    ctx.icon_inset = icon_inset_for(n);
    ctx.faces = n >= 8;
    return ctx;
}

const BoardView::TileStyle& BoardView::_style_for(int region_id, TileKind kind, int n,
                                                  const QColor& base, const QColor& outline) {
    const QString key = style_key(region_id, kind, n);
    auto it = _style_cache.find(key);
    if (it != _style_cache.end()) return it->second;
    TileStyle s;
    s.radius = n <= 6 ? 10 : (n <= 8 ? 6 : 4);
    int width = 2;
    switch (kind) {
        case TileKind::NORMAL:
            s.fill = base;
            s.border = outline;
            break;
        case TileKind::CONFLICT:
            s.fill = base;
            s.border = ThemeColors::CONFLICT;
            break;
        case TileKind::HL:
            s.fill = ThemeColors::lightened(base, 0.1);
            s.border = ThemeColors::COCOA;
            width = 3;
            break;
        case TileKind::PREVIEW:
            s.fill = ThemeColors::lightened(base, 0.12);
            s.border = ThemeColors::ORANGE;
            width = 4;
            break;
        case TileKind::ERROR:
            s.fill = ThemeColors::CONFLICT;
            s.border = ThemeColors::ORANGE_DEEP;
            width = 4;
            break;
    }
    s.borders = {width, width, width, width};
    return _style_cache.emplace(key, s).first->second;
}

std::array<int, 4> BoardView::_edge_widths(int index) const {
    const PuzzleBoard& b = *_game.board;
    const int n = b.size;
    const int r = index / n;
    const int c = index % n;
    const int rid = b.regions[index];
    auto other = [&](int rr, int cc) { return b.regions[rr * n + cc] != rid; };
    return {(c == 0 || other(r, c - 1)) ? 3 : 2, (r == 0 || other(r - 1, c)) ? 3 : 2,
            (c == n - 1 || other(r, c + 1)) ? 3 : 2, (r == n - 1 || other(r + 1, c)) ? 3 : 2};
}

void BoardView::_paint_tile(int index, const PaintContext& ctx, bool force) {
    const PuzzleBoard& b = *_game.board;
    Tile& tile = _tiles[index];
    const int rid = b.regions[index];
    const Resident res = MeadowResidents::resident(_game.region_residents, rid);
    const QColor base = base_of(res, rid);
    const QColor outline = outline_of(res);

    TileLook look;
    if (index == _game.last_error_cell && ctx.flashing) {
        look.kind = TileKind::ERROR;
    } else if (ctx.conflict[index]) {
        look.kind = TileKind::CONFLICT;
    } else if (ctx.preview_marks[index] || index == ctx.preview_friend) {
        look.kind = TileKind::PREVIEW;
    } else if (ctx.highlight[index]) {
        look.kind = TileKind::HL;
    }
    look.style = _style_for(rid, look.kind, ctx.n, base, outline);
    const auto edges = _edge_widths(index);
    for (size_t k = 0; k < 4; ++k)
        look.style.borders[k] = std::max(look.style.borders[k], edges[k]);

    look.pattern =
        res.pattern.empty() ? QStringLiteral("dots") : QString::fromStdString(res.pattern);
    look.ink = ThemeColors::with_alpha(outline, 0.16);
    if (tile.pattern.pattern != look.pattern || tile.pattern.ink != look.ink) {
        tile.pattern.pattern = look.pattern;
        tile.pattern.ink = look.ink;
        tile.pattern_stale = true;
    }
    look.warn = look.kind == TileKind::ERROR;

    // Icon
    const std::string friend_id = res.id.empty() ? std::string("pip") : res.id;
    const QString friend_key =
        QString::fromLatin1(ctx.faces ? "face:" : "token:") + QString::fromStdString(friend_id);
    const int state = b.cells[index];
    const bool stamped = state == T::CELL_MARKED || state == T::CELL_WRONG;
    const bool provisional =
        state == T::CELL_EMPTY &&
        (ctx.preview_marks[index] || index == _pending_cell || index == _press_cell);
    const int stamp_inset = ctx.icon_inset + (ctx.n <= 6 ? 6 : 3);
    TileIcon& icon = look.icon;
    icon.inset = stamped || provisional ? stamp_inset : ctx.icon_inset;
    if (state == T::CELL_WRONG) {
        icon.image = paw_key();
        icon.tint = WRONG_TINT;
    } else if (state == T::CELL_MARKED) {
        icon.image = paw_key();
    } else if (state == T::CELL_ANIMAL) {
        icon.image = friend_key;
    }
    if (provisional) {
        icon.image = paw_key();
        icon.tint = QColor();
    }
    if (state != T::CELL_ANIMAL && index == ctx.preview_friend) {
        icon.image = friend_key;
        icon.tint = QColor();
        icon.opacity = 0.5;
    }
    if (stamped && index == _pending_cell) {
        icon.image.clear();
        icon.tint = QColor();
    }

    const bool moved = tile.rotation != 0.0 || tile.icon_scale != 1.0;
    if (moved) update(_paint_bounds(index).toAlignedRect());
    tile.rotation = 0.0;
    tile.icon_scale = 1.0;
    _last_repainted.push_back(index);
    if (force || !tile.painted || moved || !(look == tile.look)) {
        tile.look = std::move(look);
        tile.painted = true;
        _invalidate(index);
    }
}

void BoardView::_invalidate(int index) {
    _last_invalidated.push_back(index);
    update(_paint_bounds(index).toAlignedRect());
}

QRectF BoardView::_paint_bounds(int index) const {
    const Tile& t = _tiles[index];
    if (t.rotation == 0.0) return t.rect;
    // A turned square reaches past its own rectangle by this much on every side.
    const double half = t.rect.width() / 2.0;
    const double reach =
        half * (std::abs(std::cos(t.rotation)) + std::abs(std::sin(t.rotation)) - 1.0) + 1.0;
    return t.rect.adjusted(-reach, -reach, reach, reach);
}

// --- images ------------------------------------------------------------------------------

void BoardView::set_image_root(const QString& root) {
    _image_root = root;
    _animal_tex_cache.clear();
    _face_tex_cache.clear();
    _scaled_cache.clear();
    _load_mark_tex();
    if (_tiles.empty()) return;
    for (auto& tile : _tiles)
        tile.painted = false;
    refresh();
}

void BoardView::_load_mark_tex() {
    for (const char* path : {"assets/ui/mark_paw.png", "assets/ui/mark_x.png"}) {
        const QString full = _image_root + QLatin1String(path);
        if (!QFile::exists(full)) continue;
        QImage image(full);
        if (image.isNull()) continue;
        _mark_tex = Texture{image, full};
        return;
    }
    _mark_tex = Texture{BoardTileArt::paw_stamp(ART_PX), QString()};
}

const BoardView::Texture& BoardView::_tex_for(const std::string& id, bool face_only) {
    auto& cache = face_only ? _face_tex_cache : _animal_tex_cache;
    auto it = cache.find(id);
    if (it != cache.end()) return it->second;
    QString path = _image_root + QString::fromStdString(face_only ? CharacterDefs::face_path(id)
                                                                  : CharacterDefs::token_path(id));
    if (face_only && !QFile::exists(path)) {
        path = _image_root + QString::fromStdString(CharacterDefs::token_path(id));
    }
    Texture tex;
    if (QFile::exists(path) && tex.image.load(path)) tex.source = path;
    if (tex.image.isNull()) {
        tex.image = face_only ? BoardTileArt::friend_face(id, ART_PX)
                              : BoardTileArt::friend_token(id, ART_PX);
    }
    return cache.emplace(id, std::move(tex)).first->second;
}

QString BoardView::friend_image_source(const std::string& id, bool face_only) {
    return _tex_for(id, face_only).source;
}

const QImage* BoardView::_image_for(const QString& key) {
    if (key == paw_key()) return _mark_tex ? &_mark_tex->image : nullptr;
    if (key.startsWith(QLatin1String("face:")))
        return &_tex_for(key.mid(5).toStdString(), true).image;
    if (key.startsWith(QLatin1String("token:"))) {
        return &_tex_for(key.mid(6).toStdString(), false).image;
    }
    return nullptr;
}

QPixmap BoardView::_scaled(const QString& key, const QColor& tint, QSize size) {
    const QString cache_key = QStringLiteral("%1|%2|%3x%4")
                                  .arg(key, tint.isValid() ? tint.name() : QStringLiteral("-"))
                                  .arg(size.width())
                                  .arg(size.height());
    auto it = _scaled_cache.find(cache_key);
    if (it != _scaled_cache.end()) return it->second;
    const QImage* source = _image_for(key);
    QPixmap out;
    if (source != nullptr && !source->isNull() && !size.isEmpty()) {
        const QImage fitted = source->scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                                  .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QImage tinted = fitted;
        if (tint.isValid()) {
            // A multiplying tint, kept inside the picture's own alpha.
            QPainter p(&tinted);
            p.setCompositionMode(QPainter::CompositionMode_Multiply);
            p.fillRect(tinted.rect(), tint);
            p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            p.drawImage(0, 0, fitted);
        }
        out = QPixmap::fromImage(tinted);
    }
    return _scaled_cache.emplace(cache_key, out).first->second;
}

// --- painting ----------------------------------------------------------------------------

QPixmap BoardView::_compose_backdrop(const Tile& t, QPointF offset, double ratio) const {
    const QRect cover = t.rect.toAlignedRect();
    QPixmap out(cover.size() * ratio);
    out.setDevicePixelRatio(ratio);
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QRectF r(offset, t.rect.size());
    // The border colour under a fill inset by each side's width.
    const TileStyle& s = t.look.style;
    QPainterPath outer;
    outer.addRoundedRect(r, s.radius, s.radius);
    const QRectF inner_rect = r.adjusted(s.borders[0], s.borders[1], -s.borders[2], -s.borders[3]);
    const int thickest = *std::max_element(s.borders.begin(), s.borders.end());
    const double inner_radius = std::max(0, s.radius - thickest);
    QPainterPath inner;
    inner.addRoundedRect(inner_rect, inner_radius, inner_radius);
    p.fillPath(outer, s.border);
    // A gentle sheen from the top keeps the meadow colours soft without changing their hue.
    QLinearGradient sheen(inner_rect.topLeft(), inner_rect.bottomLeft());
    sheen.setColorAt(0.0, ThemeColors::lightened(s.fill, 0.16));
    sheen.setColorAt(0.55, s.fill);
    sheen.setColorAt(1.0, s.fill);
    p.fillPath(inner, sheen);
    if (!t.pattern.texture().isNull()) {
        p.setClipPath(inner);
        p.drawImage(offset, t.pattern.texture());
    }
    return out;
}

void BoardView::paintEvent(QPaintEvent* event) {
    if (_tiles.empty()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QRegion& region = event->region();
    // A soft tray under the tiles, so the gaps read as grout between the meadows.
    p.setPen(Qt::NoPen);
    p.setBrush(ThemeColors::darkened(ThemeColors::CREAM, 0.07));
    const double tray_radius = (_game.board && _game.board->size >= 9) ? 6.0 : 12.0;
    p.drawRoundedRect(_board_rect, tray_radius, tray_radius);
    for (int i = 0; i < tile_count(); ++i) {
        if (!region.intersects(_paint_bounds(i).toAlignedRect())) continue;
        _draw_tile(p, i);
        tile_drawn(i);
    }
}

void BoardView::tile_drawn(int) {}

void BoardView::_draw_tile(QPainter& p, int index) {
    Tile& t = _tiles[index];
    const QRectF r = t.rect;
    if (r.width() < 1.0 || r.height() < 1.0 || !t.painted) return;
    const TileLook& look = t.look;
    p.save();
    if (t.rotation != 0.0) {
        p.translate(r.center());
        p.rotate(t.rotation * 180.0 / std::numbers::pi);
        p.translate(-r.center());
    }
    p.setClipRect(r, Qt::IntersectClip);

    // Background panel and pattern layer, composed once per style, motif and size.
    const double ratio = devicePixelRatioF();
    if (t.pattern_stale || t.pattern.drawn_size() != r.size()) {
        t.pattern.redraw(r.size(), ratio);
        t.pattern_stale = false;
        t.backdrop = QPixmap();
    }
    const QRect cover = r.toAlignedRect();
    if (t.backdrop.isNull() || !(t.backdrop_style == look.style) ||
        t.backdrop.deviceIndependentSize() != QSizeF(cover.size()) ||
        t.backdrop.devicePixelRatio() != ratio) {
        t.backdrop = _compose_backdrop(t, r.topLeft() - QPointF(cover.topLeft()), ratio);
        t.backdrop_style = look.style;
    }
    if (t.rotation != 0.0) p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.drawPixmap(cover.topLeft(), t.backdrop);

    // Icon: scaled to fit with its aspect kept, centred in the tile less the inset.
    if (!look.icon.image.isEmpty()) {
        const QRectF box =
            r.adjusted(look.icon.inset, look.icon.inset, -look.icon.inset, -look.icon.inset);
        const QImage* source = _image_for(look.icon.image);
        if (source != nullptr && !source->isNull() && box.width() >= 1 && box.height() >= 1) {
            const QSizeF fitted = QSizeF(source->size()).scaled(box.size(), Qt::KeepAspectRatio);
            const QSize device(std::max(1, static_cast<int>(std::lround(fitted.width() * ratio))),
                               std::max(1, static_cast<int>(std::lround(fitted.height() * ratio))));
            QPixmap pix = _scaled(look.icon.image, look.icon.tint, device);
            if (!pix.isNull()) {
                p.save();
                p.setOpacity(look.icon.opacity);
                if (t.icon_scale != 1.0) {
                    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
                    p.translate(box.center());
                    p.scale(t.icon_scale, t.icon_scale);
                    p.translate(-box.center());
                }
                const QSizeF logical(pix.width() / ratio, pix.height() / ratio);
                const QPointF at(std::round(box.center().x() - logical.width() / 2.0),
                                 std::round(box.center().y() - logical.height() / 2.0));
                pix.setDevicePixelRatio(ratio);
                p.drawPixmap(at, pix);
                p.restore();
            }
        }
    }

    if (look.warn) {
        QFont f = font();
        f.setBold(true);
        f.setPixelSize(_game.board && _game.board->size <= 6 ? 22 : 14);
        // A cream rim keeps the mark readable over the red stamp beneath it.
        QPainterPath mark;
        mark.addText(0, 0, f, QStringLiteral("!"));
        mark.translate(r.center() - mark.boundingRect().center());
        p.setPen(QPen(ThemeColors::CREAM_CARD, 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(mark);
        p.fillPath(mark, WARN_COLOR);
    }

    for (const Sparkle& sp : t.sparkles) {
        p.setOpacity(std::max(0.0, 1.0 - sp.age / 0.28));
        p.fillRect(QRectF(r.topLeft() + sp.pos, QSizeF(5, 5)), SPARKLE_COLOR);
    }
    p.restore();
}

// --- read-only views ---------------------------------------------------------------------

const BoardView::TileLook& BoardView::tile_look(int index) const {
    static const TileLook none;
    if (index < 0 || index >= tile_count()) return none;
    return _tiles[index].look;
}

double BoardView::tile_rotation(int index) const {
    return index >= 0 && index < tile_count() ? _tiles[index].rotation : 0.0;
}

double BoardView::icon_scale(int index) const {
    return index >= 0 && index < tile_count() ? _tiles[index].icon_scale : 1.0;
}

int BoardView::sparkle_count(int index) const {
    return index >= 0 && index < tile_count() ? static_cast<int>(_tiles[index].sparkles.size()) : 0;
}

std::vector<QPointF> BoardView::sparkle_points(int index) const {
    std::vector<QPointF> out;
    if (index < 0 || index >= tile_count()) return out;
    for (const auto& s : _tiles[index].sparkles)
        out.push_back(s.pos);
    return out;
}

int BoardView::pattern_redraws(int index) const {
    return index >= 0 && index < tile_count() ? _tiles[index].pattern.redraw_count() : 0;
}

}  // namespace tw
