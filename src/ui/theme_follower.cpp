// The settings and the platform's scheme into the window's theme.
#include "ui/theme_follower.hpp"

#include <QCoreApplication>
#include <QEvent>

#include "qt/qt_colour_scheme.hpp"
#include "services/save_manager.hpp"
#include "ui/kit/theme.hpp"

namespace tw {

// Funnels changed settings, palette events and direct platform_changed calls into _follow, which
// hands the resulting choice to the shared Theme. Restyling is a separate step, run when the theme
// signals a change, so _follow never touches the window itself.
ThemeFollower::ThemeFollower(SaveManager& save, const UiContext& ui, QWidget* window,
                             PlatformDark platform_dark)
    : _ui(ui),
      _window(window),
      _platform_dark(platform_dark ? std::move(platform_dark)
                                   : PlatformDark(&QtColourScheme::platform_prefers_dark)),
      _settings(save.play_settings()) {
    _theme_link = Theme::of(_ui).changed.connect([this] {
        if (_window) Theme::restyle(_window, Theme::of(_ui).mode());
    });
    _settings_link = save.settings_changed.connect([this](const PlaySettings& settings) {
        _settings = settings;
        _follow();
    });
    // A platform theme that changes its palette tells the application object.
    if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
    _follow();
    // Styles the window once at the start without relying on the theme having signalled a change.
    if (_window) Theme::restyle(_window, Theme::of(_ui).mode());
}

void ThemeFollower::platform_changed() {
    _follow();
}

bool ThemeFollower::eventFilter(QObject* watched, QEvent* event) {
    // A filter on the application object also sees events bound for other objects, so the receiver
    // is checked as well as the type.
    if (watched == QCoreApplication::instance() &&
        event->type() == QEvent::ApplicationPaletteChange) {
        _follow();
    }
    return QObject::eventFilter(watched, event);
}

void ThemeFollower::_follow() {
    // The platform is asked only under the SYSTEM choice; otherwise the flag is false.
    const bool platform_dark = _settings.theme == ThemeChoice::SYSTEM && _platform_dark();
    Theme::of(_ui).follow(_settings.theme, platform_dark, _settings.meadow_palette);
}

}  // namespace tw
