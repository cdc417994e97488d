// Start-up of the game window and the flow between its screens.
#include "ui/game_app.hpp"

#include <QDir>
#include <QFontDatabase>
#include <QString>
#include <QTimer>
#include <algorithm>
#include <memory>

#include "services/brand.hpp"
#include "services/native_share.hpp"
#include "ui/screens/animals_screen.hpp"
#include "ui/screens/backup_flow.hpp"
#include "ui/screens/board_maker_screen.hpp"
#include "ui/screens/code_entry_screen.hpp"
#include "ui/screens/completion_screen.hpp"
#include "ui/screens/gameplay_screen.hpp"
#include "ui/screens/home_screen.hpp"
#include "ui/screens/level_select_screen.hpp"
#include "ui/screens/splash_screen.hpp"
#include "ui/screens/stats_screen.hpp"
#include "ui/screens/studio_splash_screen.hpp"
#include "ui/temp_leftovers.hpp"
#include "ui/window_placement.hpp"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tw {

namespace {

// Hands memory that has been freed back to the system: the intro's frames and the splash
// screens' pictures leave large freed blocks behind that the allocator would otherwise keep
// for the whole run.
void release_freed_memory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace

#if defined(Q_OS_ANDROID) || defined(Q_OS_IOS)
AndroidBridge& GameApp::_android_port() {
    return _phone.android;
}
QtPlatformInfo& GameApp::_platform_port() {
    return _phone.platform;
}
AdsPlugin* GameApp::_ads_port() {
    return _phone.ads_plugin();
}
#else
AndroidBridge& GameApp::_android_port() {
    return _android;
}
QtPlatformInfo& GameApp::_platform_port() {
    return _platform;
}
AdsPlugin* GameApp::_ads_port() {
    return nullptr;
}
#endif

void GameApp::register_fonts() {
    const QDir fonts(QStringLiteral(":/assets/fonts"));
    for (const QString& name : fonts.entryList({QStringLiteral("*.ttf")}, QDir::Files)) {
        QFontDatabase::addApplicationFont(fonts.filePath(name));
    }
}

QIcon GameApp::window_icon() {
    QIcon icon;
    for (int side : WINDOW_ICON_SIDES) {
        icon.addFile(QStringLiteral(":/assets/icons/tumblewick_%1.png").arg(side),
                     QSize(side, side));
    }
    return icon;
}

GameApp::GameApp()
    : _services(Ports{_resources, _user_files, _clock, _scheduler, _log, _random, _audio_out,
                      _android_port(), _platform_port(), _digest, _ads_port()}),
      _language(_services.save, _log),
      _lifecycle(_services.game, &_window, [this] { _save_all(); }),
      _ui{_services.audio, _platform_port(), _services.game},
      _theme(_services.save, _ui, &_window) {
    // Writes wait for the frame that shows the change to be painted.
    _services.save.defer_writes(&_scheduler);
    _window.setWindowTitle(QString::fromUtf8(Brand::PUBLIC_NAME));
    // Shells show it in the title bar and the task switcher (X11's _NET_WM_ICON).
    _window.setWindowIcon(window_icon());
#if defined(Q_OS_ANDROID) || defined(Q_OS_IOS)
    _window.resize(WINDOW_WIDTH, WINDOW_HEIGHT);
#else
    place_window(_window, _window_memory);
#endif
    _platform_port().set_window(&_window);
    // No board is seen until the play screen shows one.
    _services.game.hold_clock(GameState::ClockHold::AWAY);
    _window.set_on_back([this] { return _back(); });
    // Phones have no file dialog worth the name: a backup goes to the share sheet.
    if (_ui.platform.kind() != PlatformKind::OTHER) {
        _ui.shared<BackupPorts>().share = [this](const std::string& text) {
            return NativeShare::share_text(text, _ui.platform, _android_port());
        };
    }
    // This run holds the save's lock, but the intro's temporary copies live in the shared
    // temporary directory: only the stale ones of this account go.
    remove_stale_intro_copies(QDir::tempPath());
    _open_studio_splash();
}

GameApp::~GameApp() {
    _save_all();
}

// The board in play, the save and, on a desktop, the window's size.
void GameApp::_save_all() {
    _services.game._flush_pending_save();
    _services.save.flush();
#if !defined(Q_OS_ANDROID) && !defined(Q_OS_IOS)
    remember_window(_window, _window_memory);
#endif
}

void GameApp::show() {
    _window.show();
#if !defined(Q_OS_ANDROID) && !defined(Q_OS_IOS)
    // The window manager's frame is known once the window is on screen.
    QTimer::singleShot(0, &_window, [this] { keep_frame_on_screen(_window); });
#endif
}

void GameApp::bring_forward() {
    _log.error("A second copy of Tumblewick was started; this window comes forward");
    if (_window.isMinimized()) _window.showNormal();
    _window.show();
    _window.raise();
    _window.activateWindow();
}

// The flow between screens: studio splash, title splash, home; home, level select and the
// animals screen joined by the bottom navigation; play, then the completion screen, whose
// ways out have already passed through the ad service. No screen leads back to a splash.
void GameApp::_open_studio_splash() {
    auto screen = std::make_unique<StudioSplashScreen>(_ui, _clock, _scheduler, _frames, _log);
    screen->set_on_done([this] { _open_title_splash(); });
    // Once the splash and its player are gone (the event after its deletion), what they
    // allocated goes back.
    QObject::connect(screen.get(), &QObject::destroyed,
                     [] { QTimer::singleShot(0, [] { release_freed_memory(); }); });
    _window.show_screen(std::move(screen));
}

void GameApp::_open_title_splash() {
    auto screen = std::make_unique<SplashScreen>(_services, _ui, _clock, _scheduler, _frames);
    screen->set_on_home([this] { _open_home(); });
    _window.show_screen(std::move(screen));
}

void GameApp::_open_home() {
    auto screen = std::make_unique<HomeScreen>(_services, _ui, _clock, _log);
    screen->set_on_play([this](HomeScreen::PlayStart) { _open_gameplay(); });
    screen->set_on_home([this] { _open_home(); });
    screen->set_on_levels([this] { _open_levels(); });
    screen->set_on_animals([this] { _open_animals(); });
    _window.show_screen(std::move(screen));
}

void GameApp::_navigate(const QString& id) {
    if (id == QStringLiteral("levels")) {
        _open_levels();
    } else if (id == QStringLiteral("animals")) {
        _open_animals();
    } else {
        _open_home();
    }
}

void GameApp::_open_levels() {
    auto screen = std::make_unique<LevelSelectScreen>(_services, _ui, _scheduler);
    screen->set_on_play([this](int64_t) { _open_gameplay(); });
    screen->set_on_navigate([this](const QString& id) { _navigate(id); });
    screen->set_on_play_code([this] { _open_code_entry(); });
    screen->set_on_stats([this] { _open_stats(); });
    _window.show_screen(std::move(screen));
}

void GameApp::_open_stats() {
    auto screen = std::make_unique<StatsScreen>(_services, _ui);
    screen->set_on_back([this] { _open_levels(); });
    _window.show_screen(std::move(screen));
}

void GameApp::_open_code_entry() {
    auto screen = std::make_unique<CodeEntryScreen>(_services, _ui);
    screen->set_on_play([this] { _open_gameplay(); });
    screen->set_on_back([this] { _open_levels(); });
    screen->set_on_make([this] { _open_maker(); });
    _window.show_screen(std::move(screen));
}

void GameApp::_open_maker() {
    auto screen = std::make_unique<BoardMakerScreen>(_services, _ui, _clock, _android_port());
    screen->set_on_play([this] { _open_gameplay(); });
    screen->set_on_back([this] { _open_code_entry(); });
    _window.show_screen(std::move(screen));
}

void GameApp::_open_animals() {
    auto screen = std::make_unique<AnimalsScreen>(_services, _ui, _scheduler);
    screen->set_on_navigate([this](const QString& id) { _navigate(id); });
    _window.show_screen(std::move(screen));
}

// The gameplay screen plays the board in play (it starts the highest unlocked level when
// there is none); after a clear and the meadow moment it hands over to the completion screen.
void GameApp::_open_gameplay() {
    auto screen =
        std::make_unique<GameplayScreen>(_services, _ui, _clock, _scheduler, _random, _frames);
    screen->set_on_home([this] { _open_home(); });
    screen->set_on_cleared([this] { _open_completion(); });
    screen->set_on_replay([this] { _open_gameplay(); });
    _window.show_screen(std::move(screen));
}

void GameApp::_open_completion() {
    auto screen = std::make_unique<CompletionScreen>(_services, _ui, _clock, _android_port(),
                                                     _random, _frames);
    screen->set_on_home([this] { _open_home(); });
    screen->set_on_play([this] { _open_gameplay(); });
    screen->set_on_play_code([this] { _open_code_entry(); });
    _window.show_screen(std::move(screen));
}

// Back that the screen on show left alone. Only home lets it go, so that Android leaves the
// app from there alone; the other screens go home (the completion screen by its own "Home",
// which passes through the ad service), and the splashes and the gameplay screen, which
// handles Back itself, keep the player where they are.
bool GameApp::_back() {
    QWidget* screen = _window.current_screen();
    if (qobject_cast<HomeScreen*>(screen) != nullptr) return false;
    if (auto* done = qobject_cast<CompletionScreen*>(screen)) {
        if (done->home_button() != nullptr) done->home_button()->click();
        return true;
    }
    if (qobject_cast<StatsScreen*>(screen) != nullptr) {
        _open_levels();
        return true;
    }
    if (qobject_cast<LevelSelectScreen*>(screen) != nullptr ||
        qobject_cast<AnimalsScreen*>(screen) != nullptr) {
        _open_home();
    }
    return true;
}

}  // namespace tw
