// The settings panel, its version line and the developer section behind it.
#include "ui/screens/settings_panel.hpp"

#include <QBoxLayout>
#include <QEvent>
#include <QPainter>
#include <QPointer>

#include "puzzle/json_read.hpp"
#include "services/brand.hpp"
#include "services/services.hpp"
#include "ui/kit/app_theme.hpp"
#include "ui/kit/finger_scroll.hpp"
#include "ui/kit/modal_layer.hpp"
#include "ui/kit/theme_colors.hpp"
#include "ui/kit/translated.hpp"
#include "ui/kit/width_follower.hpp"
#include "ui/screens/about_panel.hpp"
#include "ui/screens/backup_flow.hpp"
#include "ui/screens/tester_audio_diag.hpp"

#include "ui/kit/theme.hpp"

namespace tw {

namespace {

using TC = ThemeColors;

// Builds the settings column, whose rows write each change to the save at once, and runs the
// actions behind its buttons. The constructor adds everything from top to bottom, so the order of
// its calls is the order on screen; the privacy and restore buttons are made only if they apply at
// that moment. Rows come from setting tables and keep the save manager by reference, so it must
// outlive them. The developer section starts as an empty column and is filled once, either in the
// constructor or by repeated presses on the version line.
QVBoxLayout* column_of(QWidget* host, int left, int top, int right, int bottom) {
    auto* column = new QVBoxLayout(host);
    column->setContentsMargins(left, top, right, bottom);
    column->setSpacing(SettingsPanel::GAP);
    return column;
}

}  // namespace

// --- VersionLine -----------------------------------------------------------------------------

VersionLine::VersionLine(const UiContext& ui, const QString& text, QWidget* parent)
    : QAbstractButton(parent) {
    setText(text);
    setFocusPolicy(Qt::NoFocus);
    // Makes Qt repaint when the pointer enters or leaves; current_text_color depends on that,
    // since it reads underMouse during painting.
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMinimumHeight(MIN_HEIGHT);
    AppTheme::apply_font(ui, this, 12, false);
}

QColor VersionLine::current_text_color() const {
    return isDown() || underMouse() ? TC::COCOA : TC::COCOA_SOFT;
}

// Adds 8 pixels at each side and 4 above and below: text 100 wide and 15 high gives 116 by 23. The
// result is then raised to the minimum size, so MIN_HEIGHT holds for small fonts as well.
QSize VersionLine::sizeHint() const {
    const QFontMetrics metrics(font());
    return QSize(metrics.horizontalAdvance(text()) + 16, metrics.height() + 8)
        .expandedTo(minimumSize());
}

// Equal to the size hint, so a layout will not squeeze the line narrower than its text.
QSize VersionLine::minimumSizeHint() const {
    return sizeHint();
}

void VersionLine::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(Theme::ink(Theme::mode_at(this), current_text_color()));
    painter.drawText(rect(), Qt::AlignCenter, text());
}

// --- SettingsPanel ---------------------------------------------------------------------------

SettingsPanel::SettingsPanel(Services& services, const UiContext& ui,
                             std::function<void()> open_gameplay, OnChange on_change,
                             QWidget* parent)
    : QWidget(parent),
      _services(services),
      _ui(ui),
      _open_gameplay(std::move(open_gameplay)),
      _on_change(std::move(on_change)) {
    setObjectName(QStringLiteral("settings_panel"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Room for the rows' shadows, which a scroller would otherwise cut off.
    QVBoxLayout* column = column_of(this, 4, 2, 4, 8);

    add_rows(_ui, column, _services.save, PUBLIC_SETTINGS, _on_change);
    _add_look_rows(column);
    _add_language_row(column);
    KitLabel* assists =
        UiFactory::caption_label(_ui, translated("tw::SettingsPanel", ASSISTS_CAPTION), 12);
    assists->setObjectName(QStringLiteral("assists_caption"));
    column->addWidget(assists);
    add_rows(_ui, column, _services.save, ASSIST_SETTINGS, _on_change);

    // Asked once, while the panel is built; a change in availability shows when the next panel is
    // made.
    if (_services.ads.privacy_options_available()) {
        _privacy = UiFactory::white_pill_button(_ui, translated("tw::SettingsPanel", PRIVACY_TEXT));
        _privacy->setObjectName(QStringLiteral("settings_privacy"));
        connect(_privacy, &QAbstractButton::clicked, this,
                [this] { _services.ads.open_privacy_options(); });
        column->addWidget(_privacy);
    }

    _replay =
        UiFactory::white_pill_button(_ui, translated("tw::SettingsPanel", REPLAY_TUTORIAL_TEXT));
    _replay->setObjectName(QStringLiteral("settings_replay_tutorial"));
    connect(_replay, &QAbstractButton::clicked, this, [this] { _replay_tutorial(); });
    column->addWidget(_replay);

    _add_backup_rows(column);

    _about =
        UiFactory::white_pill_button(_ui, translated("tw::AboutPanel", AboutPanel::ENTRY_TEXT));
    _about->setObjectName(QStringLiteral("settings_about"));
    connect(_about, &QAbstractButton::clicked, this, [this] { _open_about(); });
    column->addWidget(_about);

    // The button and its status label are made together, so _restore_set_aside, reached through
    // that button, can count on both.
    if (!_services.save.set_aside_saves().empty()) {
        _restore = UiFactory::white_pill_button(_ui, translated("tw::SettingsPanel", RESTORE_TEXT));
        _restore->setObjectName(QStringLiteral("settings_restore"));
        connect(_restore, &QAbstractButton::clicked, this, [this] { _restore_set_aside(); });
        column->addWidget(_restore);
        _restore_status = UiFactory::body_label(_ui, QString(), 12);
        _restore_status->setObjectName(QStringLiteral("settings_restore_status"));
        _restore_status->setWordWrap(true);
        // Hidden until there is a result, so the empty label takes no room in the column.
        _restore_status->hide();
        column->addWidget(_restore_status);
    }

    _version = new VersionLine(_ui, version_text(), this);
    _version->setObjectName(QStringLiteral("settings_version"));
    connect(_version, &QAbstractButton::clicked, this, [this] { _version_pressed(); });
    column->addWidget(_version);

    // Made even when developer mode is off, so that _version_pressed has a place to fill and show
    // later.
    _developer = new QWidget(this);
    _developer->setObjectName(QStringLiteral("developer_section"));
    _developer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The returned layout is not needed: it installs itself on the host, and
    // _populate_developer_settings fetches it from there.
    column_of(_developer, 0, 0, 0, 0);
    column->addWidget(_developer);
    if (_services.save.developer_mode_enabled()) {
        _populate_developer_settings(_developer, _on_change);
    } else {
        _developer->hide();
    }
    // Takes up spare height, so the rows stay together at the top.
    column->addStretch(1);
}

QString SettingsPanel::version_text() {
    // One arg call with both texts fills the two places in a single pass, so a percent sign in the
    // first text cannot be taken for a placeholder.
    return QStringLiteral("%1  ·  v%2")
        .arg(QString::fromUtf8(Brand::STUDIO), QString::fromUtf8(Brand::VERSION));
}

// Works for other panels as well: _open_about wraps an AboutPanel in it.
FingerScroll* SettingsPanel::in_scroller(QWidget* panel, QWidget* parent) {
    auto* scroll = new FingerScroll(parent);
    scroll->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    scroll->set_content(panel);
    new WidthFollower(scroll, panel);
    return scroll;
}

// Moves the replay button and the version line into a new widget with no parent, which the caller
// must own. From then on they are deleted with the foot and not with the panel, though _replay and
// _version still point to them. Their click connections stay, so presses still reach this panel.
QWidget* SettingsPanel::take_foot() {
    auto* foot = new QWidget;
    foot->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The same side margins as the panel's, so the pill lines up with the rows above it.
    QVBoxLayout* column = column_of(foot, 4, 0, 4, 0);
    column->setSpacing(2);
    // The casts give both entries one type, which the braced list needs.
    for (QWidget* part : {static_cast<QWidget*>(_replay), static_cast<QWidget*>(_version)}) {
        layout()->removeWidget(part);
        column->addWidget(part);
    }
    return foot;
}

// Finds a row by the object name given when it was made, so "setting_" plus the key must match
// there and here. Returns null if there is no such SettingRow.
SettingRow* SettingsPanel::row(const std::string& key) const {
    return findChild<SettingRow*>(QStringLiteral("setting_") + QString::fromStdString(key));
}

void SettingsPanel::_add_row(const UiContext& ui, QVBoxLayout* column, SaveManager& save,
                             const Setting& setting, const OnChange& on_change) {
    // The checks come first because reading a missing key from a const json object is not allowed.
    // Without a "settings" entry an empty object is used. This is a copy, so the row shows the
    // value as it was when built.
    const nlohmann::json& data = save.data;
    const nlohmann::json settings =
        data.is_object() && data.contains("settings") ? data["settings"] : nlohmann::json::object();
    // Copied into locals for the handler, which runs long after this call and so holds no
    // reference to the setting.
    const std::string key = setting.key;
    const bool reported = setting.reported;
    const bool inverted = setting.inverted;
    // An inverted setting shows the opposite of what is stored, and comparing with != flips it in
    // both directions. Stored true with inverted true shows the switch off; turning it on gives
    // true != true, so false is stored.
    const bool stored = json_bool(settings, setting.key, setting.fallback);
    // The hint may be empty but not null, because its first character is read to decide whether
    // there is one.
    SettingRow* line = UiFactory::setting_row(
        ui, translated("tw::SettingsPanel", setting.title),
        *setting.hint ? translated("tw::SettingsPanel", setting.hint) : QString(),
        stored != inverted, [&save, key, reported, inverted, on_change](bool state) {
            const bool value = state != inverted;
            // Saved before it is reported, so a listener that reads the save already finds the new
            // value. An empty callback is skipped, as calling one would throw.
            save.set_setting(key, value);
            if (reported && on_change) on_change(key, value);
        });
    line->setObjectName(QStringLiteral("setting_") + QString::fromLatin1(setting.key));
    column->addWidget(line);
}

// The theme and the meadow colours: both are stored as names and take effect at once.
void SettingsPanel::_add_look_rows(QVBoxLayout* column) {
    SaveManager& save = _services.save;
    const PlaySettings now = save.play_settings();
    QStringList names;
    // Stays 0 if the stored theme matches no entry, so the first choice is then shown as selected.
    int chosen = 0;
    for (size_t i = 0; i < THEME_CHOICES.size(); ++i) {
        names << translated("tw::SettingsPanel", THEME_CHOICES[i].title);
        if (THEME_CHOICES[i].choice == now.theme) chosen = static_cast<int>(i);
    }
    // The names are listed in the order of THEME_CHOICES, so the index handed back picks from the
    // same table. The handler writes to the save and does not call the change callback; the
    // palette and language rows do the same.
    _theme = new ChoiceRow(
        _ui, translated("tw::SettingsPanel", THEME_TITLE),
        translated("tw::SettingsPanel", THEME_HINT), names, chosen, [&save](int index) {
            save.set_setting("theme", theme_name(THEME_CHOICES[static_cast<size_t>(index)].choice));
        });
    _theme->setObjectName(QStringLiteral("setting_theme"));
    column->addWidget(_theme);

    // Two palettes fit one switch: on means COLOUR_BLIND, and any other stored palette shows as
    // off.
    SettingRow* palette = UiFactory::setting_row(
        _ui, translated("tw::SettingsPanel", PALETTE_TITLE),
        translated("tw::SettingsPanel", PALETTE_HINT),
        now.meadow_palette == MeadowPalette::COLOUR_BLIND, [&save](bool on) {
            save.set_setting("meadow_palette",
                             MeadowResidents::palette_name(on ? MeadowPalette::COLOUR_BLIND
                                                              : MeadowPalette::STANDARD));
        });
    palette->setObjectName(QStringLiteral("setting_meadow_palette"));
    column->addWidget(palette);
}

// Stored as a code; the words of a new choice show from the next start (see LANGUAGE_HINT).
void SettingsPanel::_add_language_row(QVBoxLayout* column) {
    SaveManager& save = _services.save;
    const LanguageChoice now = save.play_settings().language;
    QStringList names;
    int chosen = 0;
    for (size_t i = 0; i < LANGUAGE_CHOICES.size(); ++i) {
        names << translated("tw::SettingsPanel", LANGUAGE_CHOICES[i].title);
        if (LANGUAGE_CHOICES[i].choice == now) chosen = static_cast<int>(i);
    }
    // Follows the theme row: the position in LANGUAGE_CHOICES links the shown name to the stored
    // code, and an unmatched language selects the first entry.
    _language = new ChoiceRow(
        _ui, translated("tw::SettingsPanel", LANGUAGE_TITLE),
        translated("tw::SettingsPanel", LANGUAGE_HINT), names, chosen, [&save](int index) {
            const size_t at = static_cast<size_t>(index);
            save.set_setting("language", language_name(LANGUAGE_CHOICES[at].choice));
        });
    _language->setObjectName(QStringLiteral("setting_language"));
    column->addWidget(_language);
}

void SettingsPanel::_populate_developer_settings(QWidget* host, const OnChange&) {
    // The cast relies on the host's layout coming from column_of; a host with another kind of
    // layout, or none, must not be passed. The call adds widgets each time, so callers make sure
    // the section is still empty.
    auto* column = static_cast<QVBoxLayout*>(host->layout());
    KitLabel* caption =
        UiFactory::caption_label(_ui, translated("tw::SettingsPanel", DEVELOPER_CAPTION), 12);
    caption->setObjectName(QStringLiteral("developer_caption"));
    column->addWidget(caption);
    column->addWidget(new TesterAudioDiag(_services.audio, _ui));
}

void SettingsPanel::_replay_tutorial() {
    // The tutorial state is reset, the replay requested and level 1 started before the screen
    // changes, so gameplay opens on a game that is already set up.
    _services.save.reset_interactive_tutorial();
    _services.game.request_tutorial_replay();
    _services.game.start_level(1);
    // Switching screens may take this panel with it; keep what is needed after it.
    const OnChange on_change = _on_change;
    // Both callbacks are copied to locals before either is called. The first may delete this panel
    // and its members, yet the second must still run.
    const std::function<void()> open_gameplay = _open_gameplay;
    if (open_gameplay) open_gameplay();
    // Uses the same callback as the setting rows, with a key that here stands for an action; this
    // method stores nothing under it.
    if (on_change) on_change("replay_tutorial", true);
}

void SettingsPanel::_add_backup_rows(QVBoxLayout* column) {
    // Made before the buttons because their clicks connect straight to it. It is given this panel
    // as parent.
    _backup = new BackupFlow(_services.save, _ui, this);
    _back_up =
        UiFactory::white_pill_button(_ui, translated("tw::BackupFlow", BackupFlow::BACK_UP_TEXT));
    _back_up->setObjectName(QStringLiteral("settings_back_up"));
    connect(_back_up, &QAbstractButton::clicked, _backup, &BackupFlow::back_up);
    column->addWidget(_back_up);
    _restore_progress =
        UiFactory::white_pill_button(_ui, translated("tw::BackupFlow", BackupFlow::RESTORE_TEXT));
    _restore_progress->setObjectName(QStringLiteral("settings_restore_progress"));
    connect(_restore_progress, &QAbstractButton::clicked, _backup, &BackupFlow::restore);
    column->addWidget(_restore_progress);
    _backup_status = UiFactory::body_label(_ui, QString(), 12);
    _backup_status->setObjectName(QStringLiteral("settings_backup_status"));
    _backup_status->setWordWrap(true);
    _backup_status->hide();
    column->addWidget(_backup_status);
    // Each message replaces the last one, and the label stays visible after the first.
    connect(_backup, &BackupFlow::told, this, [this](const QString& text) {
        _backup_status->setText(text);
        _backup_status->show();
    });
}

QWidget* SettingsPanel::about_layer() const {
    // The pointer clears itself when the layer is deleted. A layer that is still closing counts as
    // gone, so About can be opened again without waiting for it.
    return _about_layer && !_about_layer->closing() ? _about_layer.data() : nullptr;
}

// Over the whole window, so that it reads the same from the home dialog and the pause card.
void SettingsPanel::_open_about() {
    // Keeps a second press from stacking another layer on an open one.
    if (about_layer()) return;
    FingerScroll* scroll = in_scroller(new AboutPanel(_ui));
    scroll->setObjectName(QStringLiteral("about_scroll"));
    _about_layer = UiFactory::modal(_ui, window(), translated("tw::AboutPanel", AboutPanel::TITLE),
                                    scroll, {{tr("Done"), QStringLiteral("primary"), {}}});
}

void SettingsPanel::_restore_set_aside() {
    std::string why_not;
    const bool restored = _services.save.restore_set_aside(&why_not);
    // A failed attempt leaves the button in place for another try. After a success it also stays
    // while further set-aside saves remain.
    _restore_status->setText(
        translated("tw::SettingsPanel", restored ? RESTORED_TEXT : NOT_RESTORED_TEXT));
    _restore_status->show();
    // Nothing is left to restore once it is back.
    if (restored && _services.save.set_aside_saves().empty()) _restore->hide();
}

void SettingsPanel::_version_pressed() {
    // Outside debug builds presses are not even counted, so the line acts as plain text.
    if (!_ui.platform.is_debug_build()) return;
    // The count has no time limit: slow presses add up for as long as the panel lives. The press
    // that reaches UNLOCK_PRESSES goes on, and the reset below makes the next unlock need the full
    // number again.
    if (++_presses < UNLOCK_PRESSES) return;
    _presses = 0;
    _services.save.unlock_developer_mode();
    // The section may already be filled, by the constructor or by an earlier unlock; filling it
    // again would show its contents twice.
    if (!_developer->layout()->count()) _populate_developer_settings(_developer, _on_change);
    _developer->show();
}

}  // namespace tw
