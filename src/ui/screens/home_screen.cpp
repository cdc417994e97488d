// The home screen: its column of star counter, wordmark, cast, streak card and play buttons,
// the settings dialog, and the starts behind each button.
#include "ui/screens/home_screen.hpp"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <algorithm>

#include "calendar/calendar.hpp"
#include "platform/log.hpp"
#include "puzzle/json_read.hpp"
#include "services/brand.hpp"
#include "services/services.hpp"
#include "services/streak_tracker.hpp"
#include "ui/kit/app_theme.hpp"
#include "ui/kit/finger_scroll.hpp"
#include "ui/kit/panel_style.hpp"
#include "ui/kit/theme.hpp"
#include "ui/kit/theme_colors.hpp"
#include "ui/kit/translated.hpp"
#include "ui/kit/width_follower.hpp"
#include "ui/screens/save_notice_card.hpp"
#include "ui/screens/settings_panel.hpp"

namespace tw {

namespace {

using TC = ThemeColors;

// A bar along the top edge of its parent that takes no input.
class AccentBar : public QWidget {
  public:
    // The bar sits in no layout, so it sizes itself from its parent. The parent must not be null,
    // since it is used at once here and again in _follow().
    explicit AccentBar(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("home_accent"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAutoFillBackground(true);
        QPalette colours = palette();
        colours.setColor(QPalette::Window, HomeScreen::ACCENT_GOLD);
        setPalette(colours);
        // Watching the parent's resize events keeps the width right later on. The direct _follow()
        // call below gives the first geometry without waiting for such an event.
        parent->installEventFilter(this);
        _follow();
    }

  protected:
    // The event is only observed and then handed to the base class, so the parent still handles
    // its own resize.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parentWidget() && event->type() == QEvent::Resize) _follow();
        return QWidget::eventFilter(watched, event);
    }

  private:
    void _follow() { setGeometry(0, 0, parentWidget()->width(), HomeScreen::ACCENT_HEIGHT); }
};

// Returns a copy that is fit to read without further checks: when the save's root is not an
// object, or "streaks" is absent or not an object, the caller gets the tracker's empty state
// instead.
nlohmann::json streak_state(const SaveManager& save) {
    const nlohmann::json& data = save.data;
    if (data.is_object()) {
        auto it = data.find("streaks");
        if (it != data.end() && it->is_object()) return *it;
    }
    return StreakTracker::empty();
}

// Hands back the same button, so a factory call can be wrapped and its result stored in one
// expression.
KitButton* named(KitButton* button, const char* name) {
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

// A day of the week strip. In the dark a pip is a mark drawn on the card, not a surface: a
// played day in bright mint, a day to come in a soft veil of its light colour.
class StreakPip : public Panel {
  public:
    static constexpr float DARK_IDLE_ALPHA = 0.55f;

    using Panel::Panel;

  protected:
    void paintEvent(QPaintEvent* event) override {
        const ThemeMode mode = Theme::mode_at(this);
        // Light mode leaves the drawing to Panel. Dark mode replaces it altogether, so of the
        // panel style only the fill colour plays a part below.
        if (mode == ThemeMode::LIGHT) {
            Panel::paintEvent(event);
            return;
        }
        const QColor light = panel_style().fill;
        QColor mark = Theme::ink(mode, light);
        // The pip holds no "played" flag; its light fill tells it. _build_streak_card() gives
        // played days exactly TC::MINT, so a change of that colour there must be made here too, or
        // played days would be dimmed like the rest. The test uses the light colour, not the ink
        // worked out from it.
        if (light != TC::MINT) mark.setAlphaF(DARK_IDLE_ALPHA);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(mark);
        // Half the height as the radius makes the ends fully round at whatever size the pip is
        // given.
        const double radius = height() / 2.0;
        painter.drawRoundedRect(QRectF(rect()), radius, radius);
    }
};

}  // namespace

HomeScreen::HomeScreen(Services& services, const UiContext& ui, const Clock& clock, Log& log,
                       QWidget* parent)
    : QWidget(parent), _services(services), _ui(ui), _clock(clock), _log(log) {
    setObjectName(QStringLiteral("home_screen"));
    setAttribute(Qt::WA_AcceptTouchEvents);

    UiFactory::garden_background(_ui, this);
    _services.ads.set_screen("home");
    new AccentBar(this);

    _margin = UiFactory::safe_margin(_ui, this);
    // Starts from the margins the safe area gave, so the top stays as it was; only the left, right
    // and bottom are replaced.
    QMargins margins = _margin->margins();
    margins.setLeft(8);
    margins.setRight(8);
    // The nav bar is a child of the screen and not part of this box, so the column has to leave
    // room for it: its height plus 16, and BANNER_ROOM more when a banner has its place reserved.
    margins.setBottom(UiFactory::nav_height(_ui) + 16 +
                      (_services.ads.banner_reserved() ? BANNER_ROOM : 0));
    _margin->set_margins(margins);

    _scroll = new FingerScroll(_margin);
    _scroll->setObjectName(QStringLiteral("home_scroll"));
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("home_column"));
    auto* column = new QVBoxLayout(content);
    // Room for the shadows of the pills, which the list would otherwise cut off.
    column->setContentsMargins(6, 0, 6, 10);
    column->setSpacing(4);

    column->addWidget(_build_top_row());
    QWidget* wordmark = UiFactory::wordmark(_ui, WORDMARK_HEIGHT);
    wordmark->setObjectName(QStringLiteral("home_wordmark"));
    column->addWidget(wordmark);
    column->addWidget(_build_cast_picture());
    column->addWidget(_build_streak_card());

    // The caption and the click both go through next_play_id(), so the level named on the button
    // is picked by the same rule as the level started. The click works it out afresh from the
    // save.
    _play_btn = named(UiFactory::primary_button(_ui, play_text(_services.catalog, _services.save)),
                      "home_play");
    connect(_play_btn, &QAbstractButton::clicked, this, [this] { _play_campaign(); });
    column->addWidget(_play_btn);
    // Play is the screen's first focus: Enter on a fresh home starts the campaign.
    setFocusProxy(_play_btn);

    _daily_btn =
        named(UiFactory::white_pill_button(
                  _ui, _services.save.daily_done() ? translated("tw::HomeScreen", DAILY_REPLAY_TEXT)
                                                   : translated("tw::HomeScreen", DAILY_TEXT)),
              "home_daily");
    connect(_daily_btn, &QAbstractButton::clicked, this, [this] { _play_daily(); });
    column->addWidget(_daily_btn);

    _endless_btn =
        named(UiFactory::secondary_button(_ui, translated("tw::HomeScreen", ENDLESS_TEXT)),
              "home_endless");
    connect(_endless_btn, &QAbstractButton::clicked, this, [this] { _play_endless(); });
    column->addWidget(_endless_btn);

    KitLabel* studio = UiFactory::body_label(_ui, SettingsPanel::version_text(), 12);
    studio->setObjectName(QStringLiteral("home_studio"));
    column->addWidget(studio);
    column->addStretch(1);

    _scroll->set_content(content);
    new WidthFollower(_scroll, content);
    // The stretch gives the scroller all the height inside the margins.
    _margin->box()->addWidget(_scroll, 1);

    _nav = UiFactory::bottom_nav(_ui, this, QStringLiteral("home"),
                                 [this](const QString& id) { _open(id); });

    // Told once: the card is not shown again for the same trouble.
    _notice = SaveNoticeCard::show_on(_ui, this, _settings_btn->parentWidget(),
                                      _services.save.pending_notice());
    // Marked as shown only when a card was really made. The card is placed by the top row, the
    // parent of _settings_btn, so this has to come after _build_top_row().
    if (_notice) _services.save.notice_shown();
}

// --- texts worked out from the save file -----------------------------------------------------

int64_t HomeScreen::next_play_id(const LevelCatalog& catalog, const SaveManager& save) {
    // At least 1 even for an empty catalogue: slot 1 is then still tried, and the clamp below
    // keeps its upper bound from falling under its lower one, which std::clamp does not allow.
    const int64_t total = std::max<int64_t>(1, catalog.campaign_count());
    for (int64_t slot = 1; slot <= total; ++slot) {
        const int64_t id = catalog.level_id_for_slot(slot);
        // A slot with no level behind it is passed over and does not end the search.
        if (id <= 0) continue;
        // The lowest open, unfinished slot wins, not the one after the latest clear. With slots 1
        // and 3 completed and 2 unlocked but unfinished, the answer is slot 2's level.
        if (save.is_slot_unlocked(slot) && !save.is_completed(id)) return id;
    }
    // Reached when no unlocked slot is left unfinished: the highest slot is offered again. A saved
    // value outside the catalogue is pulled in, so 60 with 50 levels gives 50, and a missing one
    // counts as 1.
    const int64_t highest = std::clamp<int64_t>(json_int(save.data, "highest_slot", 1), 1, total);
    const int64_t id = catalog.level_id_for_slot(highest);
    return id > 0 ? id : 1;
}

QString HomeScreen::play_text(const LevelCatalog& catalog, const SaveManager& save) {
    const int64_t target = next_play_id(catalog, save);
    const int64_t slot = catalog.slot_for_level(target);
    // "Play" is for a first level not yet completed. A target with no slot, where the number is 0
    // or less, also lands here. Once level 1 is completed and offered again, the caption is
    // "Continue  ·  Level 1".
    if (!save.is_completed(target) && slot <= 1) return tr("Play  ·  Level 1");
    return tr("Continue  ·  Level %1").arg(std::max<int64_t>(1, slot));
}

QString HomeScreen::streak_title(const nlohmann::json& state) {
    const int64_t current = json_int(state, "current", 0);
    // tr() fills %n from the count and picks the plural form by it; arg() then fills %1. Without a
    // translation, a current streak of 3 and a best of 9 read "3 day streak  ·  best 9".
    return tr("%n day streak  ·  best %1", nullptr, static_cast<int>(current))
        .arg(json_int(state, "best", 0));
}

QString HomeScreen::streak_nudge(const nlohmann::json& state, const std::string& today) {
    // With no running streak the answer does not depend on the week, so the strip is not worked
    // out.
    if (json_int(state, "current", 0) <= 0) return translated("tw::HomeScreen", NUDGE_START);
    const std::vector<WeekStripEntry> week = StreakTracker::week_strip(state, today);
    // The strip's last entry is taken as today. An empty strip counts as not played, which also
    // guards back().
    const bool today_done = !week.empty() && week.back().done;
    return today_done ? translated("tw::HomeScreen", NUDGE_DONE)
                      : translated("tw::HomeScreen", NUDGE_KEEP);
}

// --- the column ------------------------------------------------------------------------------

QWidget* HomeScreen::_build_top_row() {
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("home_top_row"));
    auto* line = new QHBoxLayout(row);
    line->setSpacing(8);

    _settings_btn =
        named(UiFactory::ghost_button(_ui, QStringLiteral("⚙"), tr("Settings")), "home_settings");
    connect(_settings_btn, &QAbstractButton::clicked, this, [this] { _open_settings(); });
    line->addWidget(_settings_btn, 0, Qt::AlignVCenter);
    line->addStretch(1);

    PanelStyle pill = AppTheme::pill_style(TC::WHITE, 20);
    pill.set_content_margins(QMargins(14, 8, 14, 8));
    _star_pill = new Panel(pill);
    _star_pill->setObjectName(QStringLiteral("home_star_pill"));
    // The pill keeps to the size of its contents, so the stretch before it takes the spare width
    // and holds it at the right edge.
    _star_pill->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    _star_label = new QLabel(QStringLiteral("★ %1").arg(_services.save.total_stars()));
    _star_label->setObjectName(QStringLiteral("home_stars"));
    _star_label->setTextFormat(Qt::PlainText);
    _star_label->setWordWrap(false);
    _star_label->setAlignment(Qt::AlignCenter);
    _star_label->setMinimumWidth(STAR_MIN_WIDTH);
    AppTheme::apply_label(_ui, _star_label, 14, TC::COCOA, true);
    _star_pill->row()->addWidget(_star_label);
    line->addWidget(_star_pill, 0, Qt::AlignVCenter);
    // At least 4 above and below, and room for the shadows, which the row would cut off.
    const QMargins room = shadow_room({_settings_btn->looks().normal, pill});
    // The sides get just the shadows' room, while above and below get the larger of that and 4: a
    // shadow needing 9 below gets 9, one needing 2 gets 4.
    line->setContentsMargins(room.left(), std::max(4, room.top()), room.right(),
                             std::max(4, room.bottom()));
    return row;
}

QWidget* HomeScreen::_build_cast_picture() {
    const QPixmap cast = _ui.picture(QStringLiteral("assets/characters/cast_hero.png"));
    QWidget* picture = nullptr;
    // Without the picture an empty widget takes its place, with the same name and fixed height, so
    // the rest of the column does not move.
    if (!cast.isNull()) {
        picture = new ImageBox(cast, ImageBox::Mode::FIT);
    } else {
        picture = new QWidget;
        picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    picture->setObjectName(QStringLiteral("home_cast"));
    picture->setFixedHeight(CAST_HEIGHT);
    picture->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return picture;
}

Panel* HomeScreen::_build_streak_card() {
    // The state and the date are read once and shared by the title, the strip and the nudge, so
    // they agree even if midnight passes while the card is built.
    const nlohmann::json state = streak_state(_services.save);
    const std::string today = Calendar::today_local(_clock);

    _streak = new Panel(AppTheme::pill_style(TC::WHITE, 18));
    _streak->setObjectName(QStringLiteral("home_streak"));
    QVBoxLayout* column = _streak->column(6);

    QLabel* title = UiFactory::title_label(_ui, streak_title(state), 14);
    title->setObjectName(QStringLiteral("streak_title"));
    // Styles the label again after title_label(), to give it the streak's orange; it has to come
    // second to take effect.
    AppTheme::apply_label(_ui, title, 14, TC::ORANGE_DEEP, true);
    column->addWidget(title);

    auto* strip = new QWidget;
    strip->setObjectName(QStringLiteral("streak_week"));
    auto* pips = new QHBoxLayout(strip);
    pips->setContentsMargins(0, 0, 0, 0);
    pips->setSpacing(6);
    // Equal stretches here and after the loop keep the pips centred.
    pips->addStretch(1);
    for (const WeekStripEntry& day : StreakTracker::week_strip(state, today)) {
        PanelStyle look;
        // StreakPip reads this fill to tell a played day from the others when it paints in the
        // dark.
        look.fill = day.done ? TC::MINT : PIP_IDLE;
        look.set_radius_all(PIP_SIZE.height() / 2);
        auto* pip = new StreakPip(look);
        pip->setObjectName(QStringLiteral("streak_pip"));
        pip->setToolTip(QString::fromStdString(day.date));
        pip->setFixedSize(PIP_SIZE);
        pips->addWidget(pip);
    }
    pips->addStretch(1);
    column->addWidget(strip);

    KitLabel* nudge = UiFactory::body_label(_ui, streak_nudge(state, today), 12);
    nudge->setObjectName(QStringLiteral("streak_nudge"));
    column->addWidget(nudge);
    return _streak;
}

// --- ways out --------------------------------------------------------------------------------

void HomeScreen::_play_campaign() {
    GameState& game = _services.game;
    game.start_level(next_play_id(_services.catalog, _services.save));
    // If the chosen level gives no board, level 1 is tried before giving up.
    if (!game.board()) game.start_level(1);
    // With no board the failure is logged and the player stays on the home screen; _leave() is
    // only reached with a board ready to play.
    if (!game.board()) {
        _log.error(PLAY_FAILED);
        return;
    }
    _leave(PlayStart::CAMPAIGN);
}

void HomeScreen::_play_daily() {
    _services.game.start_daily();
    // Unlike the campaign there is no second choice: without a board it logs and stays.
    if (!_services.game.board()) {
        _log.error(DAILY_FAILED);
        return;
    }
    _leave(PlayStart::DAILY);
}

void HomeScreen::_play_endless() {
    _services.game.start_endless();
    if (!_services.game.board()) {
        _log.error(ENDLESS_FAILED);
        return;
    }
    _leave(PlayStart::ENDLESS);
}

void HomeScreen::_leave(PlayStart start) {
    // The callback may be unset, and then nothing happens. It is the last step of each start, so
    // no start uses the screen after the call.
    if (_on_play) _on_play(start);
}

void HomeScreen::_open(const QString& nav_id) {
    // The conditional yields a reference to one of the three members, so no callback is copied.
    // Any id other than "levels" or "animals" leads home.
    const std::function<void()>& open = nav_id == QLatin1String("levels")    ? _on_levels
                                        : nav_id == QLatin1String("animals") ? _on_animals
                                                                             : _on_home;
    if (open) open();
}

// --- settings --------------------------------------------------------------------------------

ModalLayer* HomeScreen::settings_layer() const {
    // A dialog that is already closing counts as none, so callers never get one on its way out.
    return _settings_layer && !_settings_layer->closing() ? _settings_layer.data() : nullptr;
}

void HomeScreen::_open_settings() {
    // Replaying the tutorial from the panel leaves by the same _leave() as the play buttons.
    auto* panel = new SettingsPanel(_services, _ui, [this] { _leave(PlayStart::TUTORIAL_REPLAY); });
    FingerScroll* scroll = SettingsPanel::in_scroller(panel);
    scroll->setObjectName(QStringLiteral("settings_scroll"));
    _settings_layer = UiFactory::modal(_ui, this, translated("tw::HomeScreen", SETTINGS_TITLE),
                                       scroll, {{tr("Done"), QStringLiteral("primary"), {}}});
}

void HomeScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The QA scenario waits for the first show, when the screen has its real size.
    if (_qa_done) return;
    // Set before the dialog opens, so another show event, even one that arrives meanwhile, cannot
    // open a second one.
    _qa_done = true;
    if (_services.game.qa_force() == "settings") _open_settings();
}

}  // namespace tw
