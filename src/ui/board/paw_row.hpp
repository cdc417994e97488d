// The strike paws: one paw per strike the player may take, filled as wrong seats are counted.
#pragma once

#include <QWidget>
#include <vector>

namespace tw {

class GameState;

// One 26 × 26 paw print: a pad and four toes, orange when filled and pale when not.
class PawIcon : public QWidget {
    Q_OBJECT

  public:
    static constexpr int SIDE = 26;

    explicit PawIcon(bool filled, QWidget* parent = nullptr);
    bool filled() const { return _filled; }
    // Repaints only when the paw changes.
    void set_filled(bool filled);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    bool _filled;
    void _speak();
};

// Reads the play state and never changes it; takes no touches. The gameplay screen calls
// refresh() after every board change and every wrong seat. Screen readers hear it as
// "Strikes: 1 of 3". The paws are kept and refilled;
// they are made or dropped only when the row appears or disappears.
class PawRow : public QWidget {
    Q_OBJECT

  public:
    static constexpr int SPACING = 8;

    // `game` must outlive the row.
    explicit PawRow(const GameState& game, QWidget* parent = nullptr);

    void refresh();
    const std::vector<PawIcon*>& paws() const { return _paws; }
    int filled_count() const;

  private:
    const GameState& _game;
    std::vector<PawIcon*> _paws;
};

}  // namespace tw
