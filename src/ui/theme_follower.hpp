// ThemeFollower: keeps a window's theme in step with the settings and, while the setting is
// "system", with the platform's colour scheme; every change restyles the window at once.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "platform/signal.hpp"
#include "services/play_settings.hpp"
#include "ui/kit/ui_context.hpp"

namespace tw {

class SaveManager;

class ThemeFollower : public QObject {
    Q_OBJECT

  public:
    // Whether the platform asks for dark colours now; the platform's own answer unless
    // replaced (tests stand in for a platform this way).
    using PlatformDark = std::function<bool()>;

    // Follows `save`'s settings from now on and restyles `window` (and whatever screen it
    // shows later). `save` must outlive the follower.
    ThemeFollower(SaveManager& save, const UiContext& ui, QWidget* window,
                  PlatformDark platform_dark = {});

    // Asks the platform again (its scheme may have changed).
    void platform_changed();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    UiContext _ui;
    QPointer<QWidget> _window;
    PlatformDark _platform_dark;
    PlaySettings _settings;
    Connection _settings_link;
    Connection _theme_link;

    void _follow();
};

}  // namespace tw
