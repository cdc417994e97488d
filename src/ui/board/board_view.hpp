// BoardView: the board widget of the gameplay screen. Paints the N×N tiles from the play
// state (meadow colours, borders, patterns, stamps, friends, hint previews, conflicts, the
// error flash), routes touch and mouse input through its gesture interpreter into the play
// state's board actions, and plays the small wobble, pulse and sparkle effects.
#pragma once

#include <QColor>
#include <QElapsedTimer>
#include <QImage>
#include <QPixmap>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock.hpp"
#include "platform/scheduler.hpp"
#include "platform/signal.hpp"
#include "puzzle/board_input.hpp"
#include "ui/board/region_pattern.hpp"

class QTouchEvent;

namespace tw {

class AudioManager;
class GameState;

class BoardView : public QWidget {
    Q_OBJECT

  public:
    enum class TileKind { NORMAL, CONFLICT, HL, PREVIEW, ERROR };

    struct TileStyle {
        QColor fill;
        int radius = 0;
        QColor border;
        std::array<int, 4> borders{};  // left, top, right, bottom
        bool operator==(const TileStyle&) const = default;
    };

    // What a tile's icon shows. `image` names the picture: "" none, "paw", "face:<id>" or
    // "token:<id>"; an invalid tint means none.
    struct TileIcon {
        QString image;
        QColor tint;
        double opacity = 1.0;
        int inset = 0;
        bool operator==(const TileIcon&) const = default;
    };

    // A tile's appearance key: a tile is invalidated only when this changes or it is dirty.
    struct TileLook {
        TileKind kind = TileKind::NORMAL;
        TileStyle style;
        QString pattern;
        QColor ink;
        TileIcon icon;
        bool warn = false;
        bool operator==(const TileLook&) const = default;
    };

    static constexpr int64_t FLASH_MS = 420;
    static constexpr int64_t REDUCED_FLASH_MS = 90;
    static constexpr int64_t RESTORE_DELAY_MS = 450;
    static constexpr int64_t MOUSE_COPY_MS = 50;
    static constexpr int64_t NEVER_MS = -99999;
    static constexpr int MAX_CELEBRATED = 12;
    static inline const QColor WRONG_TINT{0xE5, 0x39, 0x35};
    static inline const QColor WARN_COLOR{0x7A, 0x22, 0x18};
    static inline const QColor SPARKLE_COLOR{0xFF, 0xF4, 0xB0};

    // Subscribes to the play state's board_changed and invalid_placement for as long as the
    // view lives. Every reference must outlive the view. Call rebuild() once to show a board.
    BoardView(GameState& game, AudioManager& audio, const Clock& clock, Scheduler& scheduler,
              QWidget* parent = nullptr);
    ~BoardView() override;

    // Layout rules, usable without a view.
    static double pad_for(int n);
    static double cell_size_for(double avail, int n);
    static int icon_inset_for(int n);
    static const char* kind_name(TileKind kind);
    static QString style_key(int region_id, TileKind kind, int n);

    void rebuild();
    void refresh();
    // Repaints the listed tiles; indices outside the tiles are skipped.
    void repaint_tiles(const std::vector<int>& indices);
    // The cleared-board sparkles and pulses.
    void celebrate();
    // The window lost focus (or the board left the screen, `on_screen` false): abandons the
    // press, the swipe and any pending tap without acting on them.
    void focus_lost(bool on_screen = true);

    // Tile rectangles: in the view's coordinates, and on the screen; empty outside the tiles.
    QRectF cell_rect(int index) const;
    QRectF cell_global_rect(int index) const;
    int index_at(QPointF pos) const;
    double cell_size() const { return _cell_size; }

    // Frames are needed only while a tap is pending or an effect runs. The owner's ticker calls
    // advance() with each frame's duration while needs_frames() holds; the view asks for the
    // ticker through the frame request whenever it starts needing frames. Without a request
    // the view runs its own ticker, which stops as soon as nothing is left to do.
    bool needs_frames() const;
    void advance(double dt_seconds);
    void set_frame_request(std::function<void()> request);

    // Where images are looked up ("assets/..." paths are appended); ":/" by default. Changing
    // it empties the image caches and repaints.
    void set_image_root(const QString& root);
    // The file a friend image came from, "" for the drawn stand-in.
    QString friend_image_source(const std::string& id, bool face_only);

    // Read-only views for the gameplay screen, the tutorial and tests.
    int tile_count() const { return static_cast<int>(_tiles.size()); }
    const TileLook& tile_look(int index) const;
    double tile_rotation(int index) const;
    double icon_scale(int index) const;
    int sparkle_count(int index) const;
    std::vector<QPointF> sparkle_points(int index) const;
    int press_cell() const { return _press_cell; }
    int pending_cell() const { return _pending_cell; }
    int64_t flash_until_ms() const { return _flash_until_ms; }
    const BoardInput& input() const { return *_input; }
    // Tiles whose look the last repaint rebuilt, and those it invalidated on screen.
    const std::vector<int>& last_repainted() const { return _last_repainted; }
    const std::vector<int>& last_invalidated() const { return _last_invalidated; }
    size_t style_cache_size() const { return _style_cache.size(); }
    int pattern_redraws(int index) const;

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    // Called for every tile drawn by a paint event, so a subclass can watch what repaints.
    virtual void tile_drawn(int index);

  private:
    struct Sparkle {
        QPointF pos;  // top-left, in the tile's coordinates
        double age = 0.0;
    };
    struct Tile {
        QRectF rect;
        TileLook look;
        bool painted = false;
        RegionPattern pattern;
        bool pattern_stale = true;
        QPixmap backdrop;  // panel and pattern, for `backdrop_style` at the tile's size
        TileStyle backdrop_style;
        double rotation = 0.0;    // radians, about the tile's centre
        double icon_scale = 1.0;  // about the icon's centre
        double wobble_t = -1.0;   // seconds into the wobble; negative when none
        double pulse_t = -1.0;
        std::vector<Sparkle> sparkles;
    };
    struct PaintContext {
        std::vector<char> conflict;
        std::vector<char> highlight;
        std::vector<char> preview_marks;
        int preview_friend = -1;
        bool flashing = false;
        int n = 0;
        int icon_inset = 0;
        bool faces = false;
    };
    struct Texture {
        QImage image;
        QString source;  // the file it came from, "" when drawn
    };

    GameState& _game;
    AudioManager& _audio;
    const Clock& _clock;
    Scheduler& _scheduler;
    std::unique_ptr<BoardInput> _input;
    std::vector<Connection> _links;

    std::vector<Tile> _tiles;
    double _cell_size = 64.0;
    double _pad = 4.0;
    QRectF _board_rect;
    QString _image_root = QStringLiteral(":/");
    std::optional<Texture> _mark_tex;
    std::map<std::string, Texture> _animal_tex_cache;
    std::map<std::string, Texture> _face_tex_cache;
    std::map<QString, QPixmap> _scaled_cache;
    std::map<QString, TileStyle> _style_cache;
    std::vector<std::string> _style_colours;  // the meadow colours the style cache was built from

    int64_t _flash_until_ms = 0;
    int _pending_cell = -1;
    int _press_cell = -1;
    int64_t _last_screen_ms = NEVER_MS;

    std::vector<int> _last_repainted;
    std::vector<int> _last_invalidated;
    std::function<void()> _frame_request;
    QTimer _ticker;
    QElapsedTimer _tick_clock;

    // Painting (board_view.cpp)
    void _layout();
    bool _guard_tiles();
    PaintContext _context() const;
    void _paint_tile(int index, const PaintContext& ctx, bool force);
    const TileStyle& _style_for(int region_id, TileKind kind, int n, const QColor& base,
                                const QColor& outline);
    std::array<int, 4> _edge_widths(int index) const;
    const Texture& _tex_for(const std::string& id, bool face_only);
    void _load_mark_tex();
    const QImage* _image_for(const QString& key);
    QPixmap _scaled(const QString& key, const QColor& tint, QSize size);
    void _draw_tile(QPainter& painter, int index);
    QPixmap _compose_backdrop(const Tile& tile, QPointF offset, double ratio) const;
    void _invalidate(int index);
    QRectF _paint_bounds(int index) const;

    // Touch and effects (board_view_touch.cpp)
    void _connect_input();
    bool _can_route() const;
    void _route_press(QPointF pos, bool pressed);
    void _route_move(QPointF pos);
    bool _handle_touch(QTouchEvent* event);
    void _on_press_began(int index);
    void _clear_press_preview();
    void _on_pending_preview(int index);
    void _on_invalid_placement(int cell);
    void _wobble(int index);
    void _sparkle(int index);
    void _want_frames();
    void _tick();
};

}  // namespace tw
