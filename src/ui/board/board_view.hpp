// BoardView: the board widget of the gameplay screen. Paints the N×N tiles from the play
// state (meadow colours, borders, patterns, stamps, friends, hint previews, conflicts, the
// error flash), routes touch and mouse input through its gesture interpreter into the play
// state's board actions, answers the keyboard with a cursor over the tiles, and plays the
// small wobble, pulse and sparkle effects.
#pragma once

#include <QColor>
#include <QLineF>
#include <QPixmap>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/clock.hpp"
#include "platform/scheduler.hpp"
#include "platform/signal.hpp"
#include "puzzle/board_input.hpp"
#include "puzzle/tile_look.hpp"
#include "ui/board/effects.hpp"
#include "ui/board/tile_art_cache.hpp"
#include "ui/kit/ui_context.hpp"

class QTouchEvent;

namespace tw {

class AudioManager;
class FrameClient;
class FrameTicker;
class GameState;
class Random;

class BoardView : public QWidget {
    Q_OBJECT

  public:
    using TileKind = tw::TileKind;
    using TileStyle = tw::TileStyle;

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
    // The meadows' outlines, in the light and the dark theme; they also rim the board.
    static inline const QColor MEADOW_LINE{0x4A, 0x32, 0x28};
    static inline const QColor DARK_MEADOW_LINE{0x0E, 0x0B, 0x09};
    static inline const QColor WRONG_TINT{0xE5, 0x39, 0x35};
    static inline const QColor WARN_COLOR{0x7A, 0x22, 0x18};
    // The "!" sits on a cream disc: dark red on the red stamp alone is barely readable.
    static inline const QColor WARN_DISC{0xFF, 0xFB, 0xF5};
    static constexpr double WARN_DISC_SHARE = 0.46;  // of the tile's side, as a diameter
    static inline const QColor SPARKLE_COLOR{0xFF, 0xFF, 0xFF};
    // The sparkle's rim, which carries it on the light yellow and pink meadows.
    static inline const QColor SPARKLE_RIM{0x5C, 0x40, 0x33};
    // How far a hinted tile's fill moves towards white: enough to find the hinted row or
    // meadow at a glance on any meadow colour, with no motion needed.
    static constexpr double HINT_LIGHTEN = 0.45;
    static constexpr int HINT_BORDER = 4;

    // Subscribes to the play state's board_changed and invalid_placement for as long as the
    // view lives. Every reference must outlive the view; pictures come from `ui`, the
    // sparkles' scatter from `random`. Call rebuild() once to show a board.
    BoardView(GameState& game, const UiContext& ui, const Clock& clock, Scheduler& scheduler,
              Random& random, FrameTicker& frames, QWidget* parent = nullptr);
    ~BoardView() override;

    // Layout rules, usable without a view.
    static double pad_for(int n);
    static double cell_size_for(double avail, int n);
    static int icon_inset_for(int n);
    // The outline drawn between two meadows, and the seam left between two tiles of one
    // meadow (the gap between tiles, filled with a shade of the meadow).
    static double meadow_line_width(int n);
    static double seam_width(int n);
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

    // Frames are needed only while a tap is pending or an effect runs. By default the view
    // takes them from the frame ticker while it needs them. An owner that moves several
    // widgets on one frame sets a frame request instead: the view then calls it whenever it
    // starts needing frames, and the owner calls advance() while needs_frames() holds.
    bool needs_frames() const;
    void advance(double dt_seconds);
    void set_frame_request(std::function<void()> request);

    // The file a friend image came from, "" for the drawn stand-in.
    QString friend_image_source(const std::string& id, bool face_only);

    // Read-only views for the gameplay screen, the tutorial, the accessible table and tests.
    const GameState& game() const { return _game; }
    int tile_count() const { return static_cast<int>(_tiles.size()); }
    const TileLook& tile_look(int index) const;
    double tile_rotation(int index) const;
    double icon_scale(int index) const;
    int sparkle_count(int index) const;
    std::vector<QPointF> sparkle_points(int index) const;
    int press_cell() const { return _press_cell; }
    // The keyboard's tile, top-left when a board opens, and whether its ring is drawn: while
    // the view has the focus and the keys, not a finger or the mouse, were used last.
    int cursor_cell() const { return _cursor; }
    bool cursor_shown() const;
    int pending_cell() const { return _pending_cell; }
    int64_t flash_until_ms() const { return _flash_until_ms; }
    const BoardInput& input() const { return *_input; }
    // Tiles whose look the last repaint rebuilt, and those it invalidated on screen.
    const std::vector<int>& last_repainted() const { return _last_repainted; }
    const std::vector<int>& last_invalidated() const { return _last_invalidated; }
    size_t style_cache_size() const { return _style_cache.size(); }
    // The outlines between meadows as last laid out, centred in the gaps between tiles.
    const std::vector<QLineF>& meadow_lines() const { return _meadow_lines; }
    QColor meadow_line_colour() const;
    // How often the tile's meadow motif had to be fetched anew (its pattern, ink or size
    // changed).
    int pattern_redraws(int index) const;

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // Called for every tile drawn by a paint event, so a subclass can watch what repaints.
    virtual void tile_drawn(int index);

  private:
    struct Tile {
        QRectF rect;
        TileLook look;
        bool painted = false;
        int pattern_fetches = 0;
        // The motif as last fetched for this tile.
        QSizeF pattern_size;
        QString pattern_drawn;
        QColor ink_drawn;
        QPixmap backdrop;  // panel and motif, for `backdrop_style` at the tile's size
        TileStyle backdrop_style;
        double backdrop_ratio = 0.0;
        QPointF backdrop_offset;
        TileEffects effects;
    };
    struct Texture {
        QImage image;
        QString source;  // the file it came from, "" when drawn
    };
    // What a meadow's tiles share: colours, motif and resident friend.
    struct Meadow {
        QColor base;
        QColor outline;
        QColor ink;  // the motif's, with its opacity
        QString pattern;
        std::string friend_id;
    };
    // The gap between two tiles of one meadow, filled so the meadow reads as one shape.
    struct Seam {
        QRectF rect;
        QColor colour;
    };

    GameState& _game;
    AudioManager& _audio;
    UiContext _ui;
    const Clock& _clock;
    Scheduler& _scheduler;
    Random& _random;
    std::unique_ptr<BoardInput> _input;
    std::unique_ptr<FrameClient> _frames;
    std::vector<Connection> _links;

    std::vector<Tile> _tiles;
    double _cell_size = 64.0;
    double _pad = 4.0;
    QRectF _board_rect;
    Texture _mark_tex;
    std::map<std::string, Texture> _animal_tex_cache;
    std::map<std::string, Texture> _face_tex_cache;
    std::map<QString, TileStyle> _style_cache;
    std::vector<std::string> _style_colours;  // the meadow colours the style cache was built from

    int64_t _flash_until_ms = 0;
    int _pending_cell = -1;
    int _press_cell = -1;
    int64_t _last_screen_ms = NEVER_MS;
    int _cursor = 0;
    bool _keys_last = false;     // the keyboard, not a pointer, acted on the board last
    bool _key_stamping = false;  // Shift+arrows are stamping as a swipe does

    std::vector<Seam> _seams;
    std::vector<QLineF> _meadow_lines;
    std::vector<int> _lines_regions;  // the meadows the seams and outlines were laid out for
    Connection _theme_link;

    std::vector<int> _last_repainted;
    std::vector<int> _last_invalidated;
    std::function<void()> _frame_request;

    // Painting (board_view.cpp)
    void _layout();
    void _lay_out_meadows();
    std::vector<std::string> _meadow_colours() const;
    void _draw_meadows(QPainter& painter, const QRegion& region);
    bool _guard_tiles();
    BoardMarks _marks() const;
    TileMoment _moment() const;
    Meadow _meadow(int region_id) const;
    void _repaint(const std::vector<int>& indices, bool force);
    TileLook _look_for(int index, const BoardMarks& marks, const TileMoment& moment);
    void _show_look(int index, TileLook look, bool force);
    TileIcon _icon_for(const TileIconLook& icon, const Meadow& meadow, int n) const;
    const TileStyle& _style_for(int region_id, TileKind kind, int n, const Meadow& meadow);
    const Texture& _tex_for(const std::string& id, bool face_only);
    void _load_mark_tex();
    void _warm_friend_art();
    static QSize _icon_device_size(const QImage& source, const QRectF& box, double ratio);
    bool _warm_pending = false;
    const QImage* _image_for(const QString& key, QString* source_key);
    void _draw_tile(QPainter& painter, int index);
    void _draw_icon(QPainter& painter, const Tile& tile, double ratio);
    void _draw_warning(QPainter& painter, const QRectF& r);
    static void _draw_sparkle(QPainter& p, QPointF at, double opacity);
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

    // Keyboard (board_view_keys.cpp)
    void _reset_cursor();
    void _pointer_used();
    bool _act_on_key(int key, Qt::KeyboardModifiers modifiers, bool repeat);
    void _step_cursor(int key, bool stamp);
    void _end_key_stamp();
    void _show_cursor_at(int index);
    QRect _cursor_bounds(int index) const;
    void _draw_cursor(QPainter& painter);
};

}  // namespace tw
