// Level1Tutorial: the coach that walks a new player through the first campaign level while it
// is played: a speech bubble with the friend's face, one instruction at a time, and a pulsing
// frame with a bobbing arrow over the roster portrait or the tiles to touch next.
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
#include "puzzle/tutorial_script.hpp"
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
    // The steps and their tiles are the script's (TutorialScript).
    using Step = TutorialScript::Step;
    static constexpr Step INTRO = TutorialScript::INTRO;
    static constexpr Step MEET_FRIEND = TutorialScript::MEET_FRIEND;
    static constexpr Step MARK_PAW = TutorialScript::MARK_PAW;
    static constexpr Step PLACE_FRIEND = TutorialScript::PLACE_FRIEND;
    static constexpr Step SWIPE_MARK = TutorialScript::SWIPE_MARK;
    static constexpr Step GOAL = TutorialScript::GOAL;
    static constexpr Step FINISH = TutorialScript::FINISH;
    static constexpr Step DONE = TutorialScript::DONE;
    static constexpr int MARK_CELL = TutorialScript::MARK_CELL;
    static constexpr int PLACE_CELL = TutorialScript::PLACE_CELL;
    static constexpr auto SWIPE_CELLS = TutorialScript::SWIPE_CELLS;
    static constexpr auto SOLUTION_ORDER = TutorialScript::SOLUTION_ORDER;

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

    static inline const QString SKIPPED_TEXT = QStringLiteral(QT_TRANSLATE_NOOP(
        "tw::Level1Tutorial", "Tutorial skipped. You can replay it anytime from Settings."));
    static inline const QString DONE_TEXT = QStringLiteral(
        QT_TRANSLATE_NOOP("tw::Level1Tutorial", "You did it! Your meadow friends are cheering!"));
    static inline const QString SKIP_TEXT =
        QStringLiteral(QT_TRANSLATE_NOOP("tw::Level1Tutorial", "Skip"));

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
    TutorialScript::Seen _swipe_seen;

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
    void _aim_at(const TutorialScript::Row& row);
    void _on_continue();
    void _on_friend_pressed();
    void _complete(bool skipped);
    void _leave();

    void _highlight(Aim aim);
    void _place_aim(uint64_t generation);
    QWidget* _friend_portrait() const;
    void _show_target(const QRectF& rect);
    void _clear_highlight();
    void _pose_animation();
};

}  // namespace tw
