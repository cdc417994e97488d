// Start-up of the game window and the flow between its screens.
#include "ui/game_app.hpp"

#include <QDir>
#include <QFontDatabase>
#include <QString>
#include <algorithm>
#include <memory>

#include "services/brand.hpp"
#include "ui/screens/gameplay_screen.hpp"

namespace tw {

void GameApp::register_fonts() {
    const QDir fonts(QStringLiteral(":/assets/fonts"));
    for (const QString& name : fonts.entryList({QStringLiteral("*.ttf")}, QDir::Files)) {
        QFontDatabase::addApplicationFont(fonts.filePath(name));
    }
}

GameApp::GameApp()
    : _services(Ports{_resources, _user_files, _clock, _scheduler, _log, _random, _audio_out,
                      _android, _platform, _digest}),
      _lifecycle([this] { _services.game._flush_pending_save(); }),
      _ui{_services.audio, _platform, _services.game} {
    _window.setWindowTitle(QString::fromUtf8(Brand::PUBLIC_NAME));
    _window.resize(WINDOW_WIDTH, WINDOW_HEIGHT);
    _platform.set_window(&_window);
    _lifecycle.watch_window(&_window);
    _open_gameplay();
}

void GameApp::show() {
    _window.show();
}

// The gameplay screen opens on the highest unlocked level (it starts one when no board is in
// play). Until the home and completion screens exist, "Home" opens the board in play afresh
// and a clear moves straight on to the next campaign level.
void GameApp::_open_gameplay() {
    auto screen = std::make_unique<GameplayScreen>(_services, _ui, _clock, _scheduler, _frames);
    screen->set_on_home([this] { _open_gameplay(); });
    screen->set_on_cleared([this] { _open_next_level(); });
    _window.show_screen(std::move(screen));
}

void GameApp::_open_next_level() {
    const int64_t total = std::max<int64_t>(1, _services.catalog.campaign_count());
    const int64_t slot = _services.catalog.slot_for_level(_services.game.current_level_id);
    const int64_t next = std::clamp<int64_t>(slot + 1, 1, total);
    _services.game.start_level(_services.catalog.level_id_for_slot(next));
    _open_gameplay();
}

}  // namespace tw
