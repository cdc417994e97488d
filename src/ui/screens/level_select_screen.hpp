// The level select screen: the campaign one milestone band at a time as a grid of level
// tiles (open, cleared with its stars, or locked), paging between bands, a jump to the
// current level, and the bottom navigation.
#pragma once

#include <QPointer>
#include <QSizeF>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

#include "services/level_catalog.hpp"
#include "ui/kit/ui_factory.hpp"

class QGridLayout;
class QLabel;
class QVBoxLayout;

namespace tw {

class FingerScroll;
class Scheduler;
class SaveManager;
class Services;

// One campaign slot of the grid. Its text is "slot\nNxN" and, when cleared, the star line,
// the dash line when locked, or the level's difficulty word (from the hardest technique it
// needs) while open; the lines are painted one under the other.
class LevelTile : public KitButton {
    Q_OBJECT

  public:
    // At a glance: done (mint, with stars), started (orange: a board in progress), new
    // (lavender), locked (grey).
    enum class State { COMPLETED, STARTED, OPEN, LOCKED };

    LevelTile(const UiContext& ui, int64_t slot, int64_t level_id, int board_size, State state,
              bool unlocked, int stars, const QString& difficulty = {}, QWidget* parent = nullptr);

    int64_t slot() const { return _slot; }
    int64_t level_id() const { return _level_id; }
    int board_size() const { return _board_size; }
    State state() const { return _state; }
    const QColor& fill() const { return looks().normal.fill; }

    static QString text_for(int64_t slot, int board_size, State state, int stars,
                            const QString& difficulty = {});
    // What screen readers say for the tile, the painted lines in words: "Level 12, 6 by 6,
    // cleared, 2 of 3 stars", "Level 13, 6 by 6, locked".
    static QString spoken_for(int64_t slot, int board_size, State state, int stars,
                              const QString& difficulty = {});

    // The grid sizes tiles itself; the text never widens a tile.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int64_t _slot;
    int64_t _level_id;
    int _board_size;
    State _state;
};

class LevelSelectScreen : public QWidget {
    Q_OBJECT

  public:
    static constexpr int GAP = 10;
    static constexpr int TILE_MIN_HEIGHT = 76;
    static constexpr double TILE_ASPECT = 0.82;
    static constexpr int JUMP_MARGIN = 12;
    static constexpr int BANNER_RESERVE = 56;
    static inline const QString TITLE =
        QStringLiteral(QT_TRANSLATE_NOOP("tw::LevelSelectScreen", "Levels"));
    static inline const QString JUMP_TEXT =
        QStringLiteral(QT_TRANSLATE_NOOP("tw::LevelSelectScreen", "Jump to current level"));
    static inline const QString PLAY_CODE_TEXT =
        QStringLiteral(QT_TRANSLATE_NOOP("tw::LevelSelectScreen", "Play a code"));
    static inline const QString STATS_TEXT =
        QStringLiteral(QT_TRANSLATE_NOOP("tw::LevelSelectScreen", "Stats"));
    static inline const QString LOCKED_LINE = QStringLiteral("—");
    static inline const QString STARTED_LINE =
        QStringLiteral(QT_TRANSLATE_NOOP("tw::LevelSelectScreen", "In progress"));

    // Enters the screen: reports it to the ad service and shows the current level's band.
    // Every reference must outlive the screen; `ui.game` is `services.game`. Deferred work
    // (the jump's frame wait, the QA hook) goes through `scheduler`.
    LevelSelectScreen(Services& services, const UiContext& ui, Scheduler& scheduler,
                      QWidget* parent = nullptr);

    // Ways out. A pressed tile has already started its level when `on_play` runs; the back
    // button and the navigation pass "home", "levels" or "animals". Either may replace this
    // screen from inside the call.
    void set_on_play(std::function<void(int64_t level_id)> on_play) {
        _on_play = std::move(on_play);
    }
    void set_on_navigate(std::function<void(const QString& id)> on_navigate) {
        _on_navigate = std::move(on_navigate);
    }
    // "Play a code" pressed: the shell opens the code screen.
    // "Stats" pressed: the shell opens the player's numbers.
    void set_on_stats(std::function<void()> on_stats) { _on_stats = std::move(on_stats); }
    void set_on_play_code(std::function<void()> on_play_code) {
        _on_play_code = std::move(on_play_code);
    }

    // The first unlocked slot whose level is not cleared, else the slot of level id 1.
    static int64_t current_slot(const LevelCatalog& catalog, const SaveManager& save);
    // The band holding `slot`, or 0 when none does.
    static int band_for_slot(const std::vector<MilestoneBand>& bands, int64_t slot);
    // Grid columns for a list `width` pixels wide, and each tile's minimum size.
    static int columns_for(double width);
    static QSizeF tile_size_for(double width);
    static QString progress_text(int stars, int blooming, int64_t campaign);
    static QString band_text(int64_t first, int64_t last);
    static QString star_text(int stars);

    void show_previous_band();
    void show_next_band();
    void jump_to_current();

    // Read-only views for the shell and tests.
    int band_index() const { return _band; }
    int band_count() const { return static_cast<int>(_bands.size()); }
    int64_t first_slot() const { return _first; }
    int64_t last_slot() const { return _last; }
    int columns() const { return _columns; }
    const std::vector<LevelTile*>& tiles() const { return _tiles; }
    LevelTile* tile_for_slot(int64_t slot) const;
    FingerScroll* scroll() const { return _scroll; }
    QLabel* title_label() const { return _title; }
    QLabel* progress_label() const { return _progress; }
    QLabel* band_label() const { return _band_label; }
    KitButton* back_button() const { return _back_btn; }
    KitButton* previous_button() const { return _prev_btn; }
    KitButton* next_button() const { return _next_btn; }
    KitButton* jump_button() const { return _jump_btn; }
    KitButton* play_code_button() const { return _play_code_btn; }
    KitButton* stats_button() const { return _stats_btn; }
    QWidget* nav() const { return _nav; }
    MarginBox* margin_box() const { return _margin; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    Services& _services;
    UiContext _ui;
    Scheduler& _scheduler;
    std::function<void(int64_t)> _on_play;
    std::function<void(const QString&)> _on_navigate;
    std::function<void()> _on_play_code;
    std::function<void()> _on_stats;

    std::vector<MilestoneBand> _bands;
    int _band = 0;
    int64_t _first = 1;
    int64_t _last = 0;
    int _columns = 3;  // until the list has a width

    MarginBox* _margin = nullptr;
    QLabel* _title = nullptr;
    QLabel* _progress = nullptr;
    QLabel* _band_label = nullptr;
    KitButton* _back_btn = nullptr;
    KitButton* _prev_btn = nullptr;
    KitButton* _next_btn = nullptr;
    KitButton* _jump_btn = nullptr;
    KitButton* _play_code_btn = nullptr;
    KitButton* _stats_btn = nullptr;
    FingerScroll* _scroll = nullptr;
    QWidget* _grid_host = nullptr;
    QVBoxLayout* _grid_box = nullptr;
    QGridLayout* _grid = nullptr;
    QWidget* _nav = nullptr;
    std::vector<LevelTile*> _tiles;

    QWidget* _build_top_row();
    QWidget* _build_band_row();
    void _select_band(int index);
    void _page(int step);
    void _fill_grid();
    LevelTile* _make_tile(int64_t slot);
    void _reflow();
    void _place_tiles(int columns);
    void _settle_layout();
    void _scroll_to_current();
    void _play(int64_t level_id);
    void _navigate(const QString& id);
    int _blooming_count() const;
};

}  // namespace tw
