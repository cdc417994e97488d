// The friend roster above the board: one round portrait per friend to be seated, ticked once
// that friend sits, and a count of seated friends over all friends.
#pragma once

#include <QColor>
#include <QPixmap>
#include <QRectF>
#include <QWidget>
#include <vector>

#include "puzzle/roster_progress.hpp"
#include "ui/kit/panel_style.hpp"

class QLabel;
class QPainter;

#include "ui/kit/ui_context.hpp"

namespace tw {

class GameState;

// One seat of the roster: a white disc with the resident's face.
class RosterPortrait : public QWidget {
    Q_OBJECT

  public:
    // Pictures come from `ui`.
    RosterPortrait(const UiContext& ui, SeatRecord seat, int side, QWidget* parent = nullptr);

    const SeatRecord& seat() const { return _seat; }
    int side() const { return _side; }
    // Both repaint only when something changed; a new resident brings its own face.
    void set_seat(SeatRecord seat);
    void set_side(int side);
    // The white circle, ringed in mint once the friend sits. Its shadow is painted by the
    // roster, since it spills past the portrait's square.
    PanelStyle look() const;
    // Pixel size of the tick's text.
    // The seated badge: a deep mint disc in the bottom-right corner with a white tick drawn
    // as a stroke, large enough to read on the smallest portraits.
    static inline const QColor TICK_DISC{0x2A, 0x7A, 0x4A};
    static inline const QColor TICK_INK{0xFF, 0xFF, 0xFF};
    static constexpr double TICK_DISC_SHARE = 0.5;  // of the portrait's side, as a diameter
    QRectF tick_badge() const;
    // The game path of the face shown, or "" when the face is drawn.
    const std::string& picture_path() const { return _picture_path; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void _paint_tick(QPainter& p) const;
    UiContext _ui;
    SeatRecord _seat;
    int _side;
    std::string _picture_path;
    QPixmap _picture;

    void _load_picture();
    // Readers hear the friend's name and whether they sit yet.
    void _speak();
};

// Reads the play state and never changes it; takes no touches. The gameplay screen calls
// refresh() after every board change. Screen readers hear it as "Friends: 2 of 6 seated". Portraits
// are kept and updated; they are made or dropped only when the number of seats changes.
class FriendRoster : public QWidget {
    Q_OBJECT

  public:
    static constexpr int COUNT_MIN_WIDTH = 36;
    static constexpr int COUNT_FONT_PX = 12;
    static constexpr int MAX_COUNTED = 8;  // more seats than this show no count

    // `game` must outlive the roster.
    // Reads the play state through `ui.game`.
    explicit FriendRoster(const UiContext& ui, QWidget* parent = nullptr);

    void refresh();

    static int side_for(int seats);
    static int spacing_for(int seats);

    const std::vector<RosterPortrait*>& portraits() const { return _portraits; }
    // The "placed/all" caption, or null when none is shown.
    QLabel* count_label() const { return _count; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    UiContext _ui;
    const GameState& _game;
    std::vector<RosterPortrait*> _portraits;
    QLabel* _count = nullptr;

    void _clear();
    void _fit_portraits(const std::vector<SeatRecord>& seats, int side);
    void _fit_count(bool wanted, int side);
};

}  // namespace tw
