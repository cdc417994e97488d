// The settings panel shown in the home screen's "Settings" dialog and in the pause card: the
// public switches, privacy options, the tutorial replay, the version line and, in debug
// builds, the developer section that a run of presses on the version line unlocks.
#pragma once

#include <QAbstractButton>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "services/play_settings.hpp"
#include "ui/kit/setting_row.hpp"
#include "ui/kit/ui_factory.hpp"

class QVBoxLayout;

namespace tw {

class BackupFlow;
class FingerScroll;
class ModalLayer;
class SaveManager;
class Services;

// The flat "studio  ·  version" line: no fill and no press feedback, darker while pressed or
// hovered.
class VersionLine : public QAbstractButton {
    Q_OBJECT

  public:
    static constexpr int MIN_HEIGHT = 36;

    VersionLine(const UiContext& ui, const QString& text, QWidget* parent = nullptr);

    QColor current_text_color() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

class SettingsPanel : public QWidget {
    Q_OBJECT

  public:
    using OnChange = std::function<void(const std::string& key, const nlohmann::json& value)>;

    // One switch of the panel. `reported` rows tell the change callback after storing.
    struct Setting {
        const char* title;
        const char* hint;  // "" for none
        const char* key;
        bool fallback;
        bool reported;
        // The row shows the opposite of the stored value ("Mistakes count" is relaxed off).
        bool inverted;
    };
    static constexpr std::array<Setting, 3> PUBLIC_SETTINGS = {{
        {QT_TRANSLATE_NOOP("tw::SettingsPanel", "Sound"),
         QT_TRANSLATE_NOOP("tw::SettingsPanel", "Animal voices, Honk, and taps."), "sound", true,
         true, false},
        {QT_TRANSLATE_NOOP("tw::SettingsPanel", "Haptics"),
         QT_TRANSLATE_NOOP("tw::SettingsPanel", "Gentle buzzes for taps and Honk."), "haptics",
         true, true, false},
        {QT_TRANSLATE_NOOP("tw::SettingsPanel", "Reduced Motion"),
         QT_TRANSLATE_NOOP("tw::SettingsPanel", "Softer animations and shorter celebrations."),
         "reduced_motion", false, true, false},
    }};
    // Any player's choice; a result played with one of the first three on says so.
    static constexpr std::array<Setting, 4> ASSIST_SETTINGS = {{
        {QT_TRANSLATE_NOOP("tw::SettingsPanel", "Auto-stamp blocked tiles"),
         QT_TRANSLATE_NOOP("tw::SettingsPanel", "Stamp tiles that can't hold a friend."),
         "auto_mark", false, false, false},
        {QT_TRANSLATE_NOOP("tw::SettingsPanel", "Check as I play"),
         QT_TRANSLATE_NOOP("tw::SettingsPanel", "Say when the board can no longer be finished."),
         "auto_check", false, false, false},
        {QT_TRANSLATE_NOOP("tw::SettingsPanel", "Mistakes count"),
         QT_TRANSLATE_NOOP("tw::SettingsPanel", "Off: relaxed, wrong seats cost no strikes."),
         "relaxed_mode", false, true, true},
        {QT_TRANSLATE_NOOP("tw::SettingsPanel", "Show timer"),
         QT_TRANSLATE_NOOP("tw::SettingsPanel", "The time runs while you play."), "show_timer",
         false, false, false},
    }};
    static inline const QString ASSISTS_CAPTION =
        QStringLiteral(QT_TRANSLATE_NOOP("tw::SettingsPanel", "Assists"));

    struct ThemeOption {
        const char* title;
        ThemeChoice choice;
    };
    static constexpr std::array<ThemeOption, 3> THEME_CHOICES = {{
        {QT_TRANSLATE_NOOP("tw::SettingsPanel", "Light"), ThemeChoice::LIGHT},
        {QT_TRANSLATE_NOOP("tw::SettingsPanel", "Dark"), ThemeChoice::DARK},
        {QT_TRANSLATE_NOOP("tw::SettingsPanel", "System"), ThemeChoice::SYSTEM},
    }};
    static inline const QString THEME_TITLE =
        QStringLiteral(QT_TRANSLATE_NOOP("tw::SettingsPanel", "Theme"));
    static inline const QString THEME_HINT =
        QStringLiteral(QT_TRANSLATE_NOOP("tw::SettingsPanel", "System follows your device."));
    static inline const QString PALETTE_TITLE =
        QStringLiteral(QT_TRANSLATE_NOOP("tw::SettingsPanel", "Colour-blind meadows"));
    static inline const QString PALETTE_HINT = QStringLiteral(QT_TRANSLATE_NOOP(
        "tw::SettingsPanel", "Meadow colours that stay apart for every kind of colour sight."));

    struct LanguageOption {
        const char* title;  // a language's own name stays in that language
        LanguageChoice choice;
    };
    static constexpr std::array<LanguageOption, 3> LANGUAGE_CHOICES = {{
        {QT_TRANSLATE_NOOP("tw::SettingsPanel", "System"), LanguageChoice::SYSTEM},
        {"English", LanguageChoice::ENGLISH},
        {"Español", LanguageChoice::SPANISH},
    }};
    static inline const QString LANGUAGE_TITLE =
        QStringLiteral(QT_TRANSLATE_NOOP("tw::SettingsPanel", "Language"));
    // The screens already built keep their words, so a new choice waits for the next start.
    static inline const QString LANGUAGE_HINT = QStringLiteral(QT_TRANSLATE_NOOP(
        "tw::SettingsPanel", "System follows your device. A change shows from the next start."));

    // Presses of the version line that unlock the developer section in a debug build.
    static constexpr int UNLOCK_PRESSES = 7;
    static constexpr int GAP = 8;

    static inline const QString PRIVACY_TEXT =
        QStringLiteral(QT_TRANSLATE_NOOP("tw::SettingsPanel", "Privacy options"));
    static inline const QString REPLAY_TUTORIAL_TEXT =
        QStringLiteral(QT_TRANSLATE_NOOP("tw::SettingsPanel", "Replay Tutorial"));
    static inline const QString RESTORE_TEXT =
        QStringLiteral(QT_TRANSLATE_NOOP("tw::SettingsPanel", "Restore the set-aside save"));
    static inline const QString RESTORED_TEXT = QStringLiteral(QT_TRANSLATE_NOOP(
        "tw::SettingsPanel", "The set-aside save is back, its progress joined with this one."));
    static inline const QString NOT_RESTORED_TEXT = QStringLiteral(QT_TRANSLATE_NOOP(
        "tw::SettingsPanel", "The set-aside save still cannot be read; it stays where it is."));
    static inline const QString DEVELOPER_CAPTION =
        QStringLiteral(QT_TRANSLATE_NOOP("tw::SettingsPanel", "Developer only"));

    // "Replay Tutorial" starts level 1 and then calls `open_gameplay` to switch to the
    // gameplay screen. Every reference must outlive the panel; `ui.game` is `services.game`.
    // Parts tests look up: rows "setting_<key>", "settings_privacy",
    // "settings_replay_tutorial", "settings_back_up", "settings_restore_progress",
    // "settings_about", "settings_version", "developer_section",
    // "developer_caption".
    SettingsPanel(Services& services, const UiContext& ui, std::function<void()> open_gameplay,
                  OnChange on_change = {}, QWidget* parent = nullptr);

    // "Pindlebar Studio  ·  v0.1.32"
    static QString version_text();

    // Appends one row per setting to `column`, each showing the saved value (the fallback
    // when there is none) and storing a toggle with SaveManager::set_setting before a
    // reported change reaches `on_change`.
    template <size_t N>
    static void add_rows(const UiContext& ui, QVBoxLayout* column, SaveManager& save,
                         const std::array<Setting, N>& settings, const OnChange& on_change) {
        for (const Setting& setting : settings)
            _add_row(ui, column, save, setting, on_change);
    }

    // A finger-scrolling container that expands both ways holding `panel`, whose minimum
    // width follows the container's width whenever that is above 0.
    static FingerScroll* in_scroller(QWidget* panel, QWidget* parent = nullptr);

    // Moves "Replay Tutorial" and the version line out of the panel into a column of their
    // own, for a host that keeps them in sight below a scrolling list of the rest. The
    // developer section stays at the panel's end. The caller owns the column.
    QWidget* take_foot();

    SettingRow* row(const std::string& key) const;
    ChoiceRow* theme_row() const { return _theme; }
    ChoiceRow* language_row() const { return _language; }
    KitButton* privacy_button() const { return _privacy; }
    KitButton* replay_button() const { return _replay; }
    KitButton* about_button() const { return _about; }
    KitButton* back_up_button() const { return _back_up; }
    KitButton* restore_progress_button() const { return _restore_progress; }
    // What the latest backup or restore did; hidden until then.
    KitLabel* backup_status() const { return _backup_status; }
    BackupFlow* backup_flow() const { return _backup; }
    // The open "About" dialog, or null.
    QWidget* about_layer() const;
    // Only while a set-aside save exists; null otherwise.
    KitButton* restore_button() const { return _restore; }
    KitLabel* restore_status() const { return _restore_status; }
    VersionLine* version_line() const { return _version; }
    QWidget* developer_section() const { return _developer; }
    int press_count() const { return _presses; }

    void _populate_developer_settings(QWidget* host, const OnChange& on_change);

  private:
    static void _add_row(const UiContext& ui, QVBoxLayout* column, SaveManager& save,
                         const Setting& setting, const OnChange& on_change);
    void _add_look_rows(QVBoxLayout* column);
    void _add_language_row(QVBoxLayout* column);
    void _replay_tutorial();
    void _open_about();
    void _add_backup_rows(QVBoxLayout* column);
    void _version_pressed();

    Services& _services;
    UiContext _ui;
    std::function<void()> _open_gameplay;
    OnChange _on_change;
    ChoiceRow* _theme = nullptr;
    ChoiceRow* _language = nullptr;
    KitButton* _privacy = nullptr;
    KitButton* _replay = nullptr;
    KitButton* _about = nullptr;
    KitButton* _back_up = nullptr;
    KitButton* _restore_progress = nullptr;
    KitLabel* _backup_status = nullptr;
    BackupFlow* _backup = nullptr;
    QPointer<ModalLayer> _about_layer;
    KitButton* _restore = nullptr;
    KitLabel* _restore_status = nullptr;
    void _restore_set_aside();
    VersionLine* _version = nullptr;
    QWidget* _developer = nullptr;
    int _presses = 0;
};

}  // namespace tw
