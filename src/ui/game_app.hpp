// The game as one object: the Qt ports, the services in start-up order, the window
// with its screen host, the frame clock, the lifecycle hooks that save the board in play, and
// the flow between screens.
#pragma once

#include <QIcon>
#include <QtGlobal>

#include "ports_std/headless_ports.hpp"
#include "services/services.hpp"
#include "services/window_memory.hpp"

#include "qt/qt_audio_out.hpp"
#include "qt/qt_clock.hpp"
#include "qt/qt_digest.hpp"
#include "qt/qt_log.hpp"
#include "qt/qt_platform_info.hpp"
#include "qt/qt_random.hpp"
#include "qt/qt_resource_files.hpp"
#include "qt/qt_scheduler.hpp"
#include "qt/qt_user_files.hpp"
#include "ui/kit/frame_ticker.hpp"
#include "ui/kit/ui_factory.hpp"
#include "ui/language_follower.hpp"
#include "ui/play_lifecycle.hpp"
#include "ui/screen_host.hpp"
#include "ui/theme_follower.hpp"

#if defined(Q_OS_ANDROID)
#include "qt/android/android_ports.hpp"
#elif defined(Q_OS_IOS)
#include "qt/ios/ios_ports.hpp"
#endif

namespace tw {

class GameApp {
  public:
    // The window's first size; later runs open at the size it was left at.
    static constexpr int WINDOW_WIDTH = WindowMemory::DEFAULT_WIDTH;
    static constexpr int WINDOW_HEIGHT = WindowMemory::DEFAULT_HEIGHT;

    // The fonts embedded with the resources, so that every device draws the same letters.
    static void register_fonts();
    // The sizes of the game's icon embedded for its window, and the icon made of them.
    static constexpr int WINDOW_ICON_SIDES[] = {16, 24, 32, 48, 64, 128, 256};
    static QIcon window_icon();

    // Needs the QApplication, with its application and organization names already set: they
    // name the per-user data directory the save file is read from here. Opens the first
    // screen; the window stays hidden until show().
    GameApp();
    // The last deferred write reaches the file.
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    void show();
    // A second copy of the game was started: this window comes to the front instead.
    void bring_forward();

    // The window; its current screen is the one on show.
    ScreenHost& window() { return _window; }
    // What the window's widgets share; tests reach the backup file ports through it.
    const UiContext& ui() const { return _ui; }

  private:
    QtResourceFiles _resources;
    QtUserFiles _user_files;
    QtClock _clock;
    QtScheduler _scheduler;
    QtLog _log;
    QtRandom _random;
    QtAudioOut _audio_out;
    NoAndroidBridge _android;
    QtPlatformInfo _platform;
#if defined(Q_OS_ANDROID) || defined(Q_OS_IOS)
    // A phone's own bridge, platform facts and ads plugin, in place of the desktop ones above.
    // Never deleted: the process ends with its one game, and their destructors would call Java
    // or UIKit, which may not run once the application object has gone.
    PhonePorts& _phone = *new PhonePorts();
#endif
    QtDigest _digest;
    Services _services;
    WindowMemory _window_memory{_user_files, _log};
    // Right after the save is read, so the window and every screen speak its language.
    LanguageFollower _language;

    // Declared after the services, so the screens on it go before what they refer to.
    ScreenHost _window;
    // The frame clock for screens that animate; it runs no timer until one asks for frames.
    FrameTicker _frames;
    PlayLifecycle _lifecycle;
    UiContext _ui;
    // After the window and the context it restyles.
    ThemeFollower _theme;

    // The phone's ports on a phone, the desktop ones elsewhere.
    AndroidBridge& _android_port();
    QtPlatformInfo& _platform_port();
    AdsPlugin* _ads_port();

    void _save_all();
    void _open_studio_splash();
    void _open_title_splash();
    void _open_home();
    void _navigate(const QString& id);
    void _open_levels();
    void _open_animals();
    void _open_gameplay();
    void _open_completion();
    bool _back();
    void _open_code_entry();
    void _open_stats();
    void _open_maker();
};

}  // namespace tw
