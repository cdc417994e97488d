// Level1Tutorial: the coach that walks a new player through the first campaign level while it
// is played: a speech bubble with the friend's face, one instruction at a time, and a pulsing
// frame with a bobbing paw over the roster portrait or the tiles to touch next.
#pragma once

#include <QColor>
#include <QPixmap>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/signal.hpp"
#include "ui/kit/frame_ticker.hpp"
#include "ui/kit/ui_factory.hpp"

namespace tw {

class BoardView;
class FriendRoster;
class GameState;
class Panel;
class PuzzleBoard;
class Scheduler;
class Services;

// A full-screen layer over the gameplay screen that takes no touches (the board stays playable
// through it); only the speech bubble and the roster target, which it keeps just above itself
// among the screen's children, take presses. Made by the gameplay screen, configured, then
// entered with enter_screen(); it removes itself a moment after emitting `finished`.
class Level1Tutorial : public QWidget {
    Q_OBJECT

  public:
    enum Step : int {
        INTRO = 0,
        MEET_FRIEND = 1,
        MARK_PAW = 2,
        PLACE_FRIEND = 3,
        SWIPE_MARK = 4,
        GOAL = 5,
        FINISH = 6,
        DONE = 7,
    };

    static constexpr int MARK_CELL = 0;
    static constexpr int PLACE_CELL = 2;
    static constexpr std::array<int, 3> SWIPE_CELLS{5, 6, 7};
    static constexpr std::array<int, 4> SOLUTION_ORDER{2, 4, 11, 13};

    static constexpr int BUBBLE_INSET = 12;
    static constexpr int FACE_SIDE = 56;
    static constexpr int POINTER_SIDE = 56;
    static constexpr int FRAME_GROW = 6;
    static constexpr int POINTER_FROM_RIGHT = 18;
    static constexpr int POINTER_FROM_BOTTOM = 10;
    static constexpr int MIN_PORTRAIT_WIDTH = 20;
    static constexpr double PULSE_SCALE = 1.06;
    static constexpr double PULSE_HALF_S = 0.55;
    static constexpr double BOB_PX = 8.0;
    static constexpr double BOB_HALF_S = 0.45;
    static constexpr int64_t REMOVE_MS = 850;
    static constexpr int64_t REDUCED_REMOVE_MS = 200;
    static inline const QColor DIM_COLOR = QColor::fromRgbF(0.05f, 0.08f, 0.06f, 0.18f);

    static inline const QString INTRO_TEXT = QStringLiteral("Let's make some paw prints!");
    static inline const QString MEET_TEXT =
        QStringLiteral("Meet your meadow friend! Tap their smiling face.");
    static inline const QString MARK_TEXT =
        QStringLiteral("Tap once to leave a paw print — that tile is empty.");
    static inline const QString PLACE_TEXT =
        QStringLiteral("Double-tap this cozy square to seat your friend.");
    static inline const QString SWIPE_TEXT =
        QStringLiteral("Swipe across empty tiles to stamp several paws at once.");
    static inline const QString GOAL_TEXT = QStringLiteral(
        "Goal: one friend in every row and column. Friends never touch — even at corners!");
    static inline const QString FINISH_TEXT =
        QStringLiteral("You try! Seat the rest of your friends. Double-tap the glowing square.");
    static inline const QString SKIPPED_TEXT =
        QStringLiteral("Tutorial skipped. You can replay it anytime from Settings.");
    static inline const QString DONE_TEXT =
        QStringLiteral("You did it! Your meadow friends are cheering!");
    static inline const QString LETS_GO_TEXT = QStringLiteral("Let's go!");
    static inline const QString GOT_IT_TEXT = QStringLiteral("Got it");
    static inline const QString SKIP_TEXT = QStringLiteral("Skip");

    // `parent` is the gameplay screen; every reference must outlive the tutorial.
    Level1Tutorial(Services& services, const UiContext& ui, Scheduler& scheduler,
                   FrameTicker& frames, QWidget* parent);
    ~Level1Tutorial() override;

    // Before entering: the board widget and the roster to point at, and where to start
    // (clamped to INTRO..FINISH).
    void configure(BoardView* board, FriendRoster* friends, int resume_step = INTRO);
    // Takes over the screen: marks the tutorial active, builds the bubble, listens to the
    // board, skips what the board shows done and applies the step at the end of the frame.
    void enter_screen();
    // Puts the layer, the bubble and the roster target back on top of the screen's children.
    void bring_to_front();

    // The step the board already shows to be done, from `step` on.
    static int snap_forward(const PuzzleBoard* board, int step);
    static bool stamped(const PuzzleBoard* board, int index);
    static bool seated(const PuzzleBoard* board, int index);

    // The resident of meadow 0, or the chosen friend when there is none.
    std::string friend_id() const;

    // One frame of the pulse and the bob, `seconds` after the last.
    void advance(double seconds);
    bool needs_frames() const;

    // Read-only views for the gameplay screen and tests.
    int step() const { return _step; }
    bool busy() const { return _busy; }
    bool entered() const { return _entered; }
    const std::set<int>& swipe_seen() const { return _swipe_seen; }
    Panel* bubble() const { return static_cast<Panel*>(_bubble.data()); }
    KitLabel* speech() const { return _speech; }
    KitButton* skip_button() const { return _skip_btn; }
    KitButton* continue_button() const { return _continue_btn; }
    KitButton* friend_target() const { return _friend_target; }
    QWidget* face() const { return _face; }
    // The resource path of the face picture shown, "" for the drawn face.
    QString face_source() const { return _face_source; }
    QWidget* pulse_frame() const { return _pulse; }
    QWidget* pointer() const { return _pointer; }
    // The resource path of the pointer's picture, "" for the drawn paw.
    QString pointer_source() const { return _pointer_source; }
    // The highlighted rectangle in the layer's coordinates (before growing), or none.
    std::optional<QRectF> target_rect() const { return _target; }
    // The pulse frame's rectangle at rest, in the layer's coordinates.
    QRectF pulse_rect() const;
    double pulse_scale() const { return _pulse_scale; }
    double bob_offset() const { return _bob; }

  signals:
    void finished(bool skipped);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    // What the highlight points at: tiles, the first roster portrait, or nothing.
    struct Aim {
        std::vector<int> tiles;
        bool friend_portrait = false;
    };

    Services& _services;
    GameState& _game;
    UiContext _ui;
    Scheduler& _scheduler;
    FrameClient _frames;
    QPointer<BoardView> _board_view;
    QPointer<FriendRoster> _roster;
    std::vector<Connection> _links;

    int _step = INTRO;
    bool _busy = false;
    bool _entered = false;
    bool _left = false;
    uint64_t _entry = 0;
    std::set<int> _swipe_seen;

    // Held as a plain widget: its filtered events still arrive while it is being destroyed.
    QPointer<QWidget> _bubble;
    KitLabel* _speech = nullptr;
    KitButton* _skip_btn = nullptr;
    KitButton* _continue_btn = nullptr;
    QWidget* _face = nullptr;
    QString _face_source;
    QPointer<KitButton> _friend_target;
    QWidget* _pulse = nullptr;
    QWidget* _pointer = nullptr;
    QString _pointer_source;

    std::optional<Aim> _aim;        // the highlight asked for, kept to follow resizes
    std::optional<QRectF> _target;  // where it is shown
    uint64_t _aim_generation = 0;   // a deferred placement for an older aim does nothing
    double _anim_t = 0.0;
    double _pulse_scale = 1.0;
    double _bob = 0.0;

    void _build_layer();
    void _build_bubble();
    void _place_bubble();
    bool _on_screen() const;
    const PuzzleBoard* _board() const;

    void _go_to(int step);
    void _apply_step();
    void _on_board_changed();
    void _aim_at_next_seat();
    void _on_continue();
    void _on_friend_pressed();
    void _complete(bool skipped);
    void _leave();

    void _highlight(Aim aim);
    void _place_aim(uint64_t generation);
    void _show_target(const QRectF& rect);
    void _clear_highlight();
    void _pose_animation();
};

}  // namespace tw
