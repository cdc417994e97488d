// The compact rules strip above the board: four tiny drawn examples, each crossing out a seat
// a second friend may not take. Touching the strip anywhere opens the full rules.
#pragma once

#include <QColor>
#include <QSize>
#include <QString>
#include <array>
#include <vector>

#include "ui/kit/panel_style.hpp"

namespace tw {

class GameState;
class UiContext;

// One example: a tiny grid with a friend on its first tile and a red cross where another may
// not sit, over a caption. Takes no input; the strip around it does.
class ForbiddenGlyph : public QWidget {
    Q_OBJECT

  public:
    // The caption's band at the foot, with room below its descenders inside the card.
    static constexpr int CAPTION_H = 16;
    static constexpr int CAPTION_FOOT = 4;
    static constexpr int MIN_GRID_H = 16;
    static constexpr double GAP = 2.0;
    static inline const QColor CROSS{0xC6, 0x28, 0x28};

    // What a kind draws; an unknown kind draws the corner example.
    struct Grid {
        int cols = 2;
        int rows = 2;
        std::vector<QColor> tiles;  // reading order
        int friend_tile = 0;
        int cross_tile = 3;
    };
    static Grid grid_for(const QString& kind);
    // Tile side for a widget of `size`: one side for every kind, the largest at which three
    // tiles fit across and three down, so the row, column and meadow examples match.
    static double tile_side_for(QSize size);

    explicit ForbiddenGlyph(QWidget* parent = nullptr);
    ForbiddenGlyph(const QString& kind, const QString& caption, const QColor& fill,
                   QWidget* parent = nullptr);

    const QString& kind() const { return _kind; }
    const QString& caption() const { return _caption; }
    const QColor& fill() const { return _fill; }
    void set_kind(const QString& kind);
    void set_caption(const QString& caption);
    void set_fill(const QColor& fill);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString _kind = QStringLiteral("row");
    QString _caption = QStringLiteral("Row");
    QColor _fill{0xD9, 0xF4, 0xDE};
};

class RulesStrip : public Panel {
    Q_OBJECT

  public:
    struct Item {
        const char* kind;
        const char* caption;
        QColor fill;
    };
    static inline const std::array<Item, 4> ITEMS{{
        {"row", QT_TRANSLATE_NOOP("RulesStrip", "Row"), QColor(0xD9, 0xF4, 0xDE)},
        {"col", QT_TRANSLATE_NOOP("RulesStrip", "Column"), QColor(0xD6, 0xEA, 0xF8)},
        {"region", QT_TRANSLATE_NOOP("RulesStrip", "Meadow"), QColor(0xE8, 0xDF, 0xF6)},
        {"diag", QT_TRANSLATE_NOOP("RulesStrip", "Corners"), QColor(0xFB, 0xE7, 0xC6)},
    }};
    static constexpr int LARGE_MIN_H = 50;
    static constexpr int MIN_H = 60;
    static inline const QSize LARGE_GLYPH{56, 42};
    static inline const QSize GLYPH{72, 52};

    // The size is chosen once, from the board in play now; `game` is not kept.
    // Reads the board size through `ui.game`.
    explicit RulesStrip(const UiContext& ui, QWidget* parent = nullptr);

    bool large() const { return _large; }
    const std::vector<ForbiddenGlyph*>& glyphs() const { return _glyphs; }

  Q_SIGNALS:
    void expanded();

  protected:
    bool event(QEvent* event) override;

  private:
    bool _large = false;
    std::vector<ForbiddenGlyph*> _glyphs;
};

}  // namespace tw
