// "Make a board": choose a size, paint the meadows with a finger, the mouse or the keys,
// and see at once whether the layout is valid, how many solutions it has and, once it has
// one, its grade. A board with exactly one solution can be saved, played and shared by code.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "puzzle/code_board.hpp"
#include "ui/kit/ui_factory.hpp"

class QLabel;

namespace tw {

class AndroidBridge;
class Clock;
class Services;

// The painting surface: N x N tiles in their meadow's colour, a thicker line where two
// meadows meet, and a keyboard cursor. A press or drag paints with the chosen meadow.
class MakerGrid : public QWidget {
    Q_OBJECT

  public:
    explicit MakerGrid(QWidget* parent = nullptr);

    void set_layout(int size, const std::vector<int>& regions);
    void set_brush(int meadow) { _brush = meadow; }
    int brush() const { return _brush; }
    int cursor() const { return _cursor; }
    QRectF tile_rect(int index) const;
    static QColor meadow_colour(int size, int meadow);

    std::function<void(int tile, int meadow)> on_paint;
    std::function<void(int meadow)> on_brush;

    QSize sizeHint() const override { return {340, 340}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    int _size = 0;
    std::vector<int> _regions;
    int _brush = 0;
    int _cursor = 0;
    int _last_painted = -1;

    int _tile_at(QPointF at) const;
    void _paint_tile(int tile);
};

class BoardMakerScreen : public QWidget {
    Q_OBJECT

  public:
    static constexpr int MIN_SIZE = 5;
    static constexpr int MAX_SIZE = 10;
    static constexpr int START_SIZE = 6;
    static inline const QString TITLE = QStringLiteral("Make a board");
    static inline const QString SAVE_TEXT = QStringLiteral("Save board");
    static inline const QString PLAY_TEXT = QStringLiteral("Play it");
    static inline const QString SHARE_TEXT = QStringLiteral("Share code");

    // Every reference must outlive the screen; `ui.game` is `services.game`.
    BoardMakerScreen(Services& services, const UiContext& ui, const Clock& clock,
                     AndroidBridge& android, QWidget* parent = nullptr);

    void set_on_play(std::function<void()> on_play) { _on_play = std::move(on_play); }
    void set_on_back(std::function<void()> on_back) { _on_back = std::move(on_back); }
    void set_clipboard_available(bool available) { _clipboard = available; }

    // Actions, also reachable by the buttons and keys.
    void set_size(int size);
    void paint(int tile, int meadow);
    bool save_board();
    void play_board();
    void share_board();

    int board_size() const { return _size; }
    const std::vector<int>& regions() const { return _regions; }
    const LayoutAssessment& assessment() const { return _assessment; }
    MakerGrid* grid() const { return _grid; }
    QLabel* size_label() const { return _size_label; }
    QLabel* status_label() const { return _status; }
    QLabel* message_label() const { return _message; }
    KitButton* save_button() const { return _save_btn; }
    KitButton* play_button() const { return _play_btn; }
    KitButton* share_button() const { return _share_btn; }
    KitButton* smaller_button() const { return _smaller_btn; }
    KitButton* larger_button() const { return _larger_btn; }
    QWidget* palette() const { return _palette; }
    // Rows of stripes, each a meadow: always valid, so painting starts from a real board.
    static std::vector<int> stripes(int size);

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    Services& _services;
    UiContext _ui;
    const Clock& _clock;
    AndroidBridge& _android;
    std::function<void()> _on_play;
    std::function<void()> _on_back;
    bool _clipboard = true;

    int _size = START_SIZE;
    std::vector<int> _regions;
    LayoutAssessment _assessment;

    MakerGrid* _grid = nullptr;
    QLabel* _size_label = nullptr;
    QLabel* _status = nullptr;
    QLabel* _message = nullptr;
    QWidget* _palette = nullptr;
    KitButton* _save_btn = nullptr;
    KitButton* _play_btn = nullptr;
    KitButton* _share_btn = nullptr;
    KitButton* _smaller_btn = nullptr;
    KitButton* _larger_btn = nullptr;

    QWidget* _build_size_row();
    void _fill_palette();
    void _choose_brush(int meadow);
    void _refresh();
    std::string _code() const;
};

}  // namespace tw
