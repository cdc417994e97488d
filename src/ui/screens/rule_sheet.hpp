// The full rules of the "How to play" card: the controls line, an optional banner picture and
// four rule cards, each with a small drawn example board (MiniRuleBoard).
#pragma once

#include <QString>
#include <array>
#include <vector>

#include <QWidget>

namespace tw {

class UiContext;

// A fixed 4 × 4 example of four 2 × 2 meadows with friends, highlights and a paw mark.
// Takes no input.
class MiniRuleBoard : public QWidget {
    Q_OBJECT

  public:
    enum class Kind { REGION, ROW_COL, TOUCH, ROW, COL };
    static constexpr int SIDE = 4;
    static constexpr int DEFAULT_SIDE = 112;
    // Below this width the board draws with finer gaps and outlines.
    static constexpr int NARROW = 48;

    struct Example {
        std::vector<int> friends;
        int paw = -1;
        std::vector<int> highlighted;
    };
    static Example example_for(Kind kind);
    static int meadow_of(int tile) {
        return (tile / SIDE >= 2 ? 2 : 0) + (tile % SIDE >= 2 ? 1 : 0);
    }
    static double gap_for(int width) { return width < NARROW ? 2.0 : 3.0; }
    static int outline_for(int width) { return width < NARROW ? 1 : 2; }
    static double tile_side_for(QSize size);

    explicit MiniRuleBoard(Kind kind = Kind::REGION, QWidget* parent = nullptr);

    Kind kind() const { return _kind; }
    void set_kind(Kind kind);

  protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    Kind _kind;
};

class RuleSheet {
  public:
    static inline const QString CONTROLS =
        QStringLiteral("Tap to mark • Double-tap to place • Swipe to mark several.");
    // Desktops only: the keyboard and the mouse's other button.
    static inline const QString KEYS = QStringLiteral(
        "Keys: arrows move • Space marks • Enter places • Shift+arrows mark the way • "
        "Backspace clears • Z undoes • H hints • Esc goes back • Right-click marks.");
    static inline const QString BANNER_PATH = QStringLiteral("assets/ui/rules_cards.png");

    struct Card {
        MiniRuleBoard::Kind kind;
        const char* title;
        const char* body;
    };
    static inline const std::array<Card, 4> CARDS{{
        {MiniRuleBoard::Kind::ROW, "1 Animal per Row",
         "No two friends in the same row. Exactly one animal in each row."},
        {MiniRuleBoard::Kind::COL, "1 Animal per Column",
         "No two friends in the same column. Exactly one animal in each column."},
        {MiniRuleBoard::Kind::REGION, "1 Animal per Color",
         "No two friends in the same colored meadow. Exactly one animal in each meadow."},
        {MiniRuleBoard::Kind::TOUCH, "Animals Cannot Touch",
         "No two friends may touch, even at the corners. Animals cannot touch diagonally."},
    }};
    static constexpr int CARD_BOARD_SIDE = 76;
    static constexpr int BANNER_MIN_H = 124;

    // A new rules column (gap 6); the caller owns it. The banner is read through `ui`.
    static QWidget* build_column(const UiContext& ui);
};

}  // namespace tw
