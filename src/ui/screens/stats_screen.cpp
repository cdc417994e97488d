// The statistics screen and its two drawings, the time chart and the month grid.
#include "ui/screens/stats_screen.hpp"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>

#include "puzzle/scoring.hpp"
#include "services/services.hpp"
#include "ui/kit/app_theme.hpp"
#include "ui/kit/finger_scroll.hpp"
#include "ui/kit/kit_table.hpp"
#include "ui/kit/qt_text.hpp"
#include "ui/kit/theme.hpp"
#include "ui/kit/theme_colors.hpp"
#include "ui/kit/width_follower.hpp"

namespace tw {

namespace {

using TC = ThemeColors;

// Turns the saved statistics into one scrolling column of tables, a bar chart and calendar months.
// The constructor of StatsScreen reads a snapshot of the statistics and lets each section append
// itself to the column, skipping those sections if no board was cleared. Choosing a size goes
// through show_size, which reads the save again, feeds TimeChart and replaces the table of times
// below it. TimeChart and MonthGrid paint themselves from the data they were given and keep no
// link to the save.
constexpr std::array<const char*, 12> MONTH_NAMES = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};
// The order modes are listed in; any other mode follows.
constexpr std::array<const char*, 5> MODE_ORDER = {"campaign", "daily", "endless", "code", "made"};
// The dotted ring round a freeze day: the sky deepened to show on the light garden, and the
// sky itself on the dark one.
QColor freeze_ring(ThemeMode mode) {
    // darker(140) divides the colour's brightness by 1.4.
    return mode == ThemeMode::DARK ? TC::SKY : TC::SKY.darker(140);
}

// A single arg call replaces both %1 markers, so 8 gives "8×8".
QString size_text(int size) {
    return QStringLiteral("%1×%1").arg(size);
}

QString day_list(const std::vector<int>& days) {
    QStringList out;
    for (int day : days)
        out << QString::number(day);
    return out.join(QStringLiteral(", "));
}

// Works in three steps: take the known modes in their fixed order, append unknown ones as they are
// met, then drop those that no size has an entry for. If the clears hold "endless", "daily" and an
// unlisted "relax", the result is daily, endless, relax.
std::vector<std::string> modes_in(const PlayStats& stats) {
    std::vector<std::string> out(MODE_ORDER.begin(), MODE_ORDER.end());
    for (const auto& [size, modes] : stats.clears)
        for (const auto& [mode, count] : modes)
            if (std::find(out.begin(), out.end(), mode) == out.end()) out.push_back(mode);
    // Only the modes the player has cleared a board in get a column.
    std::erase_if(out, [&stats](const std::string& mode) {
        // The test is for the mode's key under any size, not for the number stored there.
        return std::none_of(stats.clears.begin(), stats.clears.end(),
                            [&mode](const auto& entry) { return entry.second.count(mode) > 0; });
    });
    return out;
}

}  // namespace

// --- TimeChart -------------------------------------------------------------------------------

TimeChart::TimeChart(const UiContext& ui, QWidget* parent) : QWidget(parent), _ui(ui) {
    setObjectName(QStringLiteral("stats_chart"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(HEIGHT);
    AppTheme::apply_font(ui, this, 11, true);
}

// The times must come oldest first: the bars run left to right in this order, and the spoken name
// says so.
void TimeChart::set_times(int size, std::vector<int64_t> times_ms) {
    _size = size;
    _times = std::move(times_ms);
    // The count is read from _times because times_ms has just been moved from.
    setAccessibleName(QStringLiteral("Solve times of the last %1 %2 clears, oldest first")
                          .arg(_times.size())
                          .arg(size_text(size)));
    update();
}

// The 22 pixels on top hold the heading line and the 18 below hold the "older" and "latest"
// labels. A chart of 320 by 150 leaves a plot of 304 by 110.
QRectF TimeChart::_plot() const {
    return QRectF(rect()).adjusted(8, 22, -8, -18);
}

// Each clear gets an equal slot, with the bar on the middle 70 percent and its height scaled to
// the longest time. With four times in a plot 304 wide, a slot is 76 and a bar 53.2 wide; a time
// half as long as the longest is 55 high in a plot of 110.
QRectF TimeChart::bar_rect(size_t index) const {
    const QRectF plot = _plot();
    // This must come before max_element, since on an empty list there is no element to read.
    if (index >= _times.size()) return {};
    const int64_t longest = *std::max_element(_times.begin(), _times.end());
    const double slot = plot.width() / static_cast<double>(_times.size());
    const double share =
        longest > 0 ? static_cast<double>(_times[index]) / static_cast<double>(longest) : 0.0;
    // A floor of 2 pixels keeps very short times visible, and a list of zeros still gets bars.
    const double height = std::max(2.0, share * plot.height());
    return {plot.left() + slot * static_cast<double>(index) + slot * 0.15, plot.bottom() - height,
            slot * 0.7, height};
}

void TimeChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Bars and lines are ink: drawn on the screen, so they stay bright in the dark.
    const ThemeMode mode = Theme::mode_at(this);
    const auto ink = [mode](const QColor& light) { return Theme::ink(mode, light); };
    const QRectF plot = _plot();
    painter.setPen(QPen(ink(TC::COCOA_SOFT), 1));
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    // An empty chart keeps its baseline and stops here, as the best, the median and the longest
    // time all need at least one entry.
    if (_times.empty()) return;
    const int64_t best = *std::min_element(_times.begin(), _times.end());
    for (size_t i = 0; i < _times.size(); ++i) {
        QPainterPath bar;
        // Every bar equal to the best time gets the highlight, so a tie lights up several.
        bar.addRoundedRect(bar_rect(i), 3, 3);
        // The best time stands out; the latest sits at the right end.
        painter.fillPath(bar, ink(_times[i] == best ? TC::MINT : TC::LAVENDER));
    }
    // Sorting is done on a copy because _times must stay in order of play for the bars.
    std::vector<int64_t> sorted = _times;
    std::sort(sorted.begin(), sorted.end());
    // The same middle as the times table's.
    const size_t mid = sorted.size() / 2;
    // An odd count takes the middle entry, an even one the mean of the two middle entries in whole
    // milliseconds. For 50000, 60000, 90000 and 120000, mid is 2 and the median 75000.
    const int64_t median = sorted.size() % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
    const int64_t longest = sorted.back();
    // Uses the same scale as bar_rect, where the longest time fills the plot, so the line can be
    // compared with the bars. A median of 75000 against 120000 lies 68.75 pixels up in a plot of
    // 110.
    const double y =
        plot.bottom() - plot.height() * static_cast<double>(median) / static_cast<double>(longest);
    painter.setPen(QPen(ink(TC::COCOA), 1.5, Qt::DashLine));
    painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    painter.setPen(ink(TC::COCOA));
    painter.drawText(
        QRectF(plot.left(), 0, plot.width(), 20), Qt::AlignLeft | Qt::AlignVCenter,
        QStringLiteral("%1  ·  best %2").arg(size_text(_size), StatsScreen::time_text(best)));
    painter.drawText(QRectF(plot.left(), 0, plot.width(), 20), Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("- - median %1").arg(StatsScreen::time_text(median)));
    painter.setPen(ink(TC::COCOA_SOFT));
    painter.drawText(QRectF(plot.left(), plot.bottom() + 2, plot.width(), 16),
                     Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("older"));
    painter.drawText(QRectF(plot.left(), plot.bottom() + 2, plot.width(), 16),
                     Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("latest"));
}

// --- MonthGrid -------------------------------------------------------------------------------

MonthGrid::MonthGrid(const UiContext& ui, const CalendarMonth& month, QWidget* parent)
    : QWidget(parent), _ui(ui), _month(month) {
    setObjectName(QStringLiteral("stats_month"));
    // paintEvent cuts its heading out of this name, so it has to be set to the spoken form and
    // keep the colon after the year.
    setAccessibleName(spoken(month));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    AppTheme::apply_font(ui, this, 12, false);
    // The height depends on how many weeks the month spans. _month is already filled by the
    // initialiser list when sizeHint reads it.
    setFixedHeight(sizeHint().height());
}

// The month number is clamped to 1 to 12 before it indexes the names, so 0 reads as January and 13
// as December instead of running off the array.
QString MonthGrid::spoken(const CalendarMonth& month) {
    const QString name =
        QStringLiteral("%1 %2")
            .arg(QString::fromLatin1(
                MONTH_NAMES[static_cast<size_t>(std::clamp(month.month, 1, 12) - 1)]))
            .arg(month.year);
    QString text =
        name + QStringLiteral(": played %1 %2")
                   .arg(month.played.size())
                   .arg(month.played.size() == 1 ? QStringLiteral("day") : QStringLiteral("days"));
    // The list in brackets is left out when no day was played, and the freeze part below appears
    // only when there is a freeze day.
    if (!month.played.empty()) text += QStringLiteral(" (%1)").arg(day_list(month.played));
    if (!month.frozen.empty()) {
        text += QStringLiteral(", %1 freeze %2 (%3)")
                    .arg(month.frozen.size())
                    .arg(month.frozen.size() == 1 ? QStringLiteral("day") : QStringLiteral("days"))
                    .arg(day_list(month.frozen));
    }
    return text;
}

QSize MonthGrid::sizeHint() const {
    // Adding 6 before dividing rounds up to whole weeks. A month of 31 days starting on weekday 5
    // gives 42 / 7 = 6 rows, and so a height of 24 + 18 + 180 = 222.
    const int weeks = (_month.first_weekday + _month.days_in_month + 6) / 7;
    return {7 * CELL, 24 + 18 + weeks * CELL};
}

void MonthGrid::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ThemeMode mode = Theme::mode_at(this);
    // Centres the seven fixed-width columns when the widget is wider than they are.
    const double left = (width() - 7 * CELL) / 2.0;
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(Theme::ink(mode, TC::COCOA));
    // The part before the colon is the month and year, such as "December 2026".
    painter.drawText(QRectF(0, 0, width(), 22), Qt::AlignCenter,
                     accessibleName().section(QLatin1Char(':'), 0, 0));
    painter.setFont(font());
    painter.setPen(Theme::ink(mode, TC::COCOA_SOFT));
    for (int d = 0; d < 7; ++d)
        painter.drawText(QRectF(left + d * CELL, 24, CELL, 18), Qt::AlignCenter,
                         QString(QLatin1Char("MTWTFSS"[d])));
    for (int day = 1; day <= _month.days_in_month; ++day) {
        // Zero-based position in the grid, counted from the Monday of the first row. With
        // first_weekday 5, day 1 is at 5 (row 0, Saturday) and day 3 at 7 (row 1, Monday).
        const int at = _month.first_weekday + day - 1;
        const int week = at / 7;
        const int weekday = at % 7;
        // The offset 42 is the heading's 24 plus the weekday row's 18, and has to match sizeHint
        // or the last week would be cut off. The inset of 2 leaves a gap of 4 between neighbouring
        // circles.
        const QRectF cell(left + weekday * CELL + 2, 42 + week * CELL + 2, CELL - 4, CELL - 4);
        // Binary search relies on both day lists being in ascending order; an unsorted list would
        // lose days.
        const bool played = std::binary_search(_month.played.begin(), _month.played.end(), day);
        const bool frozen = std::binary_search(_month.frozen.begin(), _month.frozen.end(), day);
        if (played) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(Theme::fill(mode, TC::MINT));
            painter.drawEllipse(cell);
        }
        // Not an else branch: a day in both lists gets its ring on top of the filled circle.
        if (frozen) {
            painter.setPen(QPen(freeze_ring(mode), 2.5, Qt::DotLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(cell.adjusted(1, 1, -1, -1));
        }
        // Set again for each day, because the circle and the ring change the pen. White is for
        // numbers on the filled circle.
        painter.setPen(played ? TC::WHITE : Theme::ink(mode, TC::COCOA));
        painter.drawText(cell, Qt::AlignCenter, QString::number(day));
    }
}

// --- StatsScreen -----------------------------------------------------------------------------

StatsScreen::StatsScreen(Services& services, const UiContext& ui, QWidget* parent)
    : QWidget(parent),
      _services(services),
      _ui(ui),
      _stats(PlayStats::from_save(services.save.data)) {
    // _stats was read from the save in the initialiser list and is not refreshed, so the tables
    // built from it show the numbers as they stood when the screen opened.
    setObjectName(QStringLiteral("stats_screen"));
    resize(393, 852);
    UiFactory::garden_background(_ui, this);
    MarginBox* margin = UiFactory::safe_margin(_ui, this);
    QVBoxLayout* outer = margin->box();
    outer->setSpacing(10);
    // The callback is looked up at the moment of the click, since set_on_back can be called only
    // after construction. The test matters because calling an empty std::function throws.
    UiFactory::TitleRow top = UiFactory::back_title_row(_ui, TITLE, 8, [this] {
        if (_on_back) _on_back();
    });
    _back = top.back;
    outer->addWidget(top.row);

    auto* scroll = new FingerScroll;
    scroll->setObjectName(QStringLiteral("stats_scroll"));
    scroll->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(4, 0, 4, 12);
    column->setSpacing(8);
    scroll->set_content(content);
    new WidthFollower(scroll, content);
    // The stretch gives the scroll area all the height left under the title row.
    outer->addWidget(scroll, 1);

    const QString total = _stats.total_clears == 1
                              ? QStringLiteral("1 board cleared")
                              : QStringLiteral("%1 boards cleared").arg(_stats.total_clears);
    KitLabel* summary = UiFactory::body_label(_ui, _stats.total_clears ? total : EMPTY_TEXT, 16);
    summary->setObjectName(QStringLiteral("stats_summary"));
    summary->setWordWrap(true);
    column->addWidget(summary);
    // With no clears the summary text stands alone. _chart then stays null, which show_size checks
    // for.
    if (_stats.total_clears > 0) {
        _add_clears(column);
        _add_times(column);
        _add_chart(column);
        _add_effort(column);
        _add_calendar(column);
    }
    // The stretch takes up spare height at the end so that a short column stays at the top.
    column->addStretch(1);
}

// Zero and negative values count as no time and become a dash, which lets the tables pass missing
// times straight in.
QString StatsScreen::time_text(int64_t ms) {
    return ms > 0 ? qs(Scoring::format_time(ms)) : QStringLiteral("—");
}

// A mode without a name here is shown by its own key with the first letter raised, so "relax"
// becomes "Relax". The emptiness test guards the access to the first character.
QString StatsScreen::mode_name(const std::string& mode) {
    if (mode == "campaign") return QStringLiteral("Levels");
    if (mode == "daily") return QStringLiteral("Daily");
    if (mode == "endless") return QStringLiteral("Endless");
    if (mode == "code") return QStringLiteral("Codes");
    if (mode == "made") return QStringLiteral("Made");
    QString name = qs(mode);
    if (!name.isEmpty()) name[0] = name[0].toUpper();
    return name;
}

// Searches all descendants by object name, so the names set in the _add_ methods and in show_size
// are what callers depend on. The result is null if that section was skipped.
KitTable* StatsScreen::table(const QString& name) const {
    return findChild<KitTable*>(name);
}

void StatsScreen::_add_caption(QVBoxLayout* column, const QString& text) {
    column->addSpacing(6);
    KitLabel* caption = UiFactory::caption_label(_ui, text, 13);
    caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    column->addWidget(caption);
}

// Headers and rows walk the same list of modes, which keeps each count under its own heading.
void StatsScreen::_add_clears(QVBoxLayout* column) {
    _add_caption(column, QStringLiteral("Boards cleared"));
    const std::vector<std::string> modes = modes_in(_stats);
    QStringList headers{QStringLiteral("Size")};
    for (const std::string& mode : modes)
        headers << mode_name(mode);
    headers << QStringLiteral("All");
    std::vector<QStringList> rows;
    for (const auto& [size, by_mode] : _stats.clears) {
        QStringList row{size_text(size)};
        int all = 0;
        for (const std::string& mode : modes) {
            const auto it = by_mode.find(mode);
            // A size without clears in this mode shows 0, so that the row keeps its full number of
            // cells. Daily 3 and endless 2 give the cells 3, 2 and a total of 5.
            const int count = it == by_mode.end() ? 0 : it->second;
            all += count;
            row << QString::number(count);
        }
        rows.push_back(row << QString::number(all));
    }
    auto* table = new KitTable(_ui, QStringLiteral("Boards cleared"), headers, rows);
    table->setObjectName(QStringLiteral("stats_clears"));
    column->addWidget(table);
}

// One row per size in the order _stats holds them; time_text puts a dash where a size has no such
// time.
void StatsScreen::_add_times(QVBoxLayout* column) {
    _add_caption(column, QStringLiteral("Times"));
    std::vector<QStringList> rows;
    for (const SizeTimes& times : _stats.times) {
        rows.push_back({size_text(times.size), QString::number(times.clears),
                        time_text(times.best_ms), time_text(times.median_ms),
                        time_text(times.best_assisted_ms)});
    }
    auto* table =
        new KitTable(_ui, QStringLiteral("Times"),
                     {QStringLiteral("Size"), QStringLiteral("Clears"), QStringLiteral("Best"),
                      QStringLiteral("Median"), QStringLiteral("With assists")},
                     rows);
    table->setObjectName(QStringLiteral("stats_times"));
    column->addWidget(table);
}

void StatsScreen::_add_chart(QVBoxLayout* column) {
    const std::vector<int> sizes = PlayStats::sizes_played(_services.save.data);
    // No size to show means no chart, no pills and no table of recent times, and _chart stays
    // null.
    if (sizes.empty()) return;
    _add_caption(column, QStringLiteral("Latest solve times"));
    auto* pills = new QHBoxLayout;
    pills->setSpacing(6);
    for (int size : sizes) {
        KitButton* pill = UiFactory::white_pill_button(_ui, size_text(size));
        // show_size finds the pill to check by this exact name, so the two patterns must change
        // together.
        pill->setObjectName(QStringLiteral("stats_size_%1").arg(size));
        pill->setAccessibleName(QStringLiteral("Show %1 times").arg(size_text(size)));
        pill->setMinimumHeight(36);
        // size is captured by value because the loop variable is gone by the time of the click.
        // Passing this as context ends the connection with the screen.
        connect(pill, &QAbstractButton::clicked, this, [this, size] { show_size(size); });
        pills->addWidget(pill);
        _size_buttons.push_back(pill);
    }
    pills->addStretch(1);
    column->addLayout(pills);
    _chart = new TimeChart(_ui);
    column->addWidget(_chart);
    // A layout of its own holds the place below the chart, so a table replaced later lands in the
    // same spot in the column.
    _recent_box = new QVBoxLayout;
    _recent_box->setContentsMargins(0, 0, 0, 0);
    column->addLayout(_recent_box);
    // The size of the latest clear first.
    const nlohmann::json history = _services.save.clear_history();
    // The loop overwrites latest at every timed entry, so the last one in the history wins. For
    // sizes 6, 8 and 6 where the final entry has no time, the result is 8. The starting value
    // covers a history with no timed entry, and an entry without a size leaves latest as it was.
    int latest = sizes.back();
    for (const nlohmann::json& entry : history)
        if (entry.value("time_ms", 0) > 0) latest = entry.value("size", latest);
    // Must come last, since it uses the chart, the pills and _recent_box created above.
    show_size(latest);
}

// Brings the chart, the pills and the table to the same size in one call, both for the first
// display and for each click. Without a chart it returns before changing _shown_size.
void StatsScreen::show_size(int size) {
    if (!_chart) return;
    _shown_size = size;
    const std::vector<int64_t> times = PlayStats::recent_times(_services.save.data, size);
    // The chart receives its own copy, as the same times fill the table rows below.
    _chart->set_times(size, times);
    for (KitButton* pill : _size_buttons)
        pill->setChecked(pill->objectName() == QStringLiteral("stats_size_%1").arg(size));
    std::vector<QStringList> rows;
    for (size_t i = 0; i < times.size(); ++i)
        rows.push_back({QString::number(i + 1), time_text(times[i])});
    // Deleting a widget also takes it out of its layout, so the box holds one table at a time. On
    // the first call _recent is null and the delete does nothing.
    delete _recent;
    _recent = new KitTable(_ui, QStringLiteral("Latest %1 solve times").arg(size_text(size)),
                           {QStringLiteral("Clear, oldest first"), QStringLiteral("Time")}, rows);
    _recent->setObjectName(QStringLiteral("stats_recent"));
    _recent_box->addWidget(_recent);
}

void StatsScreen::_add_effort(QVBoxLayout* column) {
    if (_stats.effort.empty()) return;
    _add_caption(column, QStringLiteral("Hints and slips, latest boards"));
    std::vector<QStringList> rows;
    // Index of the first entry to show. With 14 entries it is 4; with 10 or fewer it is 0, because
    // the unsigned subtraction would otherwise wrap.
    const size_t from =
        _stats.effort.size() > EFFORT_SHOWN ? _stats.effort.size() - EFFORT_SHOWN : 0;
    // Walks backwards to put the last entry on top. The comparison happens before the decrement,
    // so 14 entries give indices 13 down to 4 and i does not drop below zero inside the loop.
    for (size_t i = _stats.effort.size(); i-- > from;) {
        const BoardEffort& board = _stats.effort[i];
        rows.push_back({qs(board.date),
                        size_text(board.size) + QLatin1Char(' ') + mode_name(board.mode),
                        QString::number(board.hints), QString::number(board.slips)});
    }
    auto* table = new KitTable(_ui, QStringLiteral("Hints and slips, latest boards"),
                               {QStringLiteral("Day"), QStringLiteral("Board"),
                                QStringLiteral("Hints"), QStringLiteral("Slips")},
                               rows);
    table->setObjectName(QStringLiteral("stats_effort"));
    column->addWidget(table);
}

void StatsScreen::_add_calendar(QVBoxLayout* column) {
    if (_stats.months.empty()) return;
    _add_caption(column, QStringLiteral("Streak calendar"));
    KitLabel* key = UiFactory::body_label(
        _ui, QStringLiteral("Filled: a day you played. Dotted ring: a freeze kept the streak."),
        12);
    key->setWordWrap(true);
    column->addWidget(key);
    // The same backward window as in _add_effort, but of three months: five stored months show
    // indices 4, 3 and 2.
    const size_t from =
        _stats.months.size() > MONTHS_SHOWN ? _stats.months.size() - MONTHS_SHOWN : 0;
    for (size_t i = _stats.months.size(); i-- > from;)
        column->addWidget(new MonthGrid(_ui, _stats.months[i]));
}

void StatsScreen::keyPressEvent(QKeyEvent* event) {
    // Key_Back is the back button on Android. Both keys end here even without a callback, so a
    // parent widget does not see them, while other keys go on to QWidget.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
        if (_on_back) _on_back();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace tw
