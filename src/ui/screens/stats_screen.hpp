// "Your numbers": the player's own statistics from the save file. Boards cleared per size and
// mode, best and median times per size, a chart of the latest solve times of one size (with
// its numbers as a table), hints and slips board by board, and the streak calendar month by
// month with freeze days marked.
#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

#include "services/play_stats.hpp"
#include "ui/kit/ui_factory.hpp"

class QVBoxLayout;
class QHBoxLayout;

namespace tw {

class KitTable;
class Services;

// Bars of the latest solve times of one size, oldest on the left, with a line at the median.
class TimeChart : public QWidget {
    Q_OBJECT

  public:
    static constexpr int HEIGHT = 150;

    explicit TimeChart(const UiContext& ui, QWidget* parent = nullptr);

    void set_times(int size, std::vector<int64_t> times_ms);
    const std::vector<int64_t>& times() const { return _times; }
    // The bar of clear `index` (oldest 0), in the chart's coordinates.
    QRectF bar_rect(size_t index) const;
    QSize sizeHint() const override { return {320, HEIGHT}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    UiContext _ui;
    int _size = 0;
    std::vector<int64_t> _times;
    QRectF _plot() const;
};

// One month of the streak calendar: a week per row from Monday, played days filled, freeze
// days ringed.
class MonthGrid : public QWidget {
    Q_OBJECT

  public:
    static constexpr int CELL = 30;

    MonthGrid(const UiContext& ui, const CalendarMonth& month, QWidget* parent = nullptr);

    // "December 2026: played 3 days (4, 5, 6), 1 freeze day (7)"
    static QString spoken(const CalendarMonth& month);
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    UiContext _ui;
    CalendarMonth _month;
};

class StatsScreen : public QWidget {
    Q_OBJECT

  public:
    static inline const QString TITLE = QStringLiteral("Your numbers");
    static inline const QString EMPTY_TEXT =
        QStringLiteral("Clear a board and your numbers start here.");
    static constexpr int EFFORT_SHOWN = 10;
    static constexpr int MONTHS_SHOWN = 3;

    // Every reference must outlive the screen.
    StatsScreen(Services& services, const UiContext& ui, QWidget* parent = nullptr);

    void set_on_back(std::function<void()> on_back) { _on_back = std::move(on_back); }
    // The chart and its table show the latest clears of `size`.
    void show_size(int size);

    KitButton* back_button() const { return _back; }
    TimeChart* chart() const { return _chart; }
    // "stats_clears", "stats_times", "stats_recent", "stats_effort"; null when not shown.
    KitTable* table(const QString& name) const;
    const std::vector<KitButton*>& size_buttons() const { return _size_buttons; }
    int shown_size() const { return _shown_size; }

    // "1:23" style, "—" for no time.
    static QString time_text(int64_t ms);
    static QString mode_name(const std::string& mode);

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    Services& _services;
    UiContext _ui;
    PlayStats _stats;
    std::function<void()> _on_back;
    KitButton* _back = nullptr;
    TimeChart* _chart = nullptr;
    KitTable* _recent = nullptr;
    QVBoxLayout* _recent_box = nullptr;
    std::vector<KitButton*> _size_buttons;
    int _shown_size = 0;

    void _add_caption(QVBoxLayout* column, const QString& text);
    void _add_clears(QVBoxLayout* column);
    void _add_times(QVBoxLayout* column);
    void _add_chart(QVBoxLayout* column);
    void _add_effort(QVBoxLayout* column);
    void _add_calendar(QVBoxLayout* column);
};

}  // namespace tw
