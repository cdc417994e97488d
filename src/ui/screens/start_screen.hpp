// The screen the game opens on for now: it starts the highest unlocked campaign level and
// shows its board, read-only, until the gameplay screen takes over this role.
#pragma once

#include <QRectF>
#include <QWidget>
#include <cstdint>

namespace tw {

class GameState;
class LevelCatalog;
class SaveManager;

class StartScreen : public QWidget {
    Q_OBJECT

  public:
    // The services must outlive the screen. Starts the level at once; nothing changes the
    // board while this screen shows it.
    StartScreen(GameState& game, SaveManager& save, LevelCatalog& catalog,
                QWidget* parent = nullptr);

    int64_t slot() const { return _slot; }
    // Where the board is drawn, in widget pixels; empty without a board.
    QRectF board_rect() const;
    QSize sizeHint() const override { return {393, 852}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    GameState& _game;
    int64_t _slot = 1;

    void _paint_board(class QPainter& painter, const QRectF& area) const;
};

}  // namespace tw
