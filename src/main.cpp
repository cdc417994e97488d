// Start-up of the game window: the Qt ports, the services in their documented order, the
// window with its screen host, and the lifecycle hooks that save the board in play.
#include "services/brand.hpp"
#include "services/services.hpp"
#include "util/headless_ports.hpp"

#include <algorithm>
#include <functional>

#include <QApplication>
#include <QDir>
#include <QFontDatabase>

#include "qt/qt_audio_out.hpp"
#include "qt/qt_clock.hpp"
#include "qt/qt_digest.hpp"
#include "qt/qt_lifecycle.hpp"
#include "qt/qt_log.hpp"
#include "qt/qt_platform_info.hpp"
#include "qt/qt_random.hpp"
#include "qt/qt_resource_files.hpp"
#include "qt/qt_scheduler.hpp"
#include "qt/qt_user_files.hpp"
#include "ui/frame_ticker.hpp"
#include "ui/kit/ui_factory.hpp"
#include "ui/screen_host.hpp"
#include "ui/screens/gameplay_screen.hpp"

namespace {

// The fonts embedded with the resources, so that every device draws the same letters.
void register_fonts() {
    const QDir fonts(QStringLiteral(":/assets/fonts"));
    for (const QString& name : fonts.entryList({QStringLiteral("*.ttf")}, QDir::Files)) {
        QFontDatabase::addApplicationFont(fonts.filePath(name));
    }
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // These name the per-user data directory, so they come before the user files.
    QApplication::setApplicationName(QString::fromUtf8(tw::Brand::PUBLIC_NAME));
    QApplication::setOrganizationName(QString::fromUtf8(tw::Brand::STUDIO));
    QApplication::setApplicationVersion(QString::fromUtf8(tw::Brand::VERSION));
    register_fonts();

    tw::QtResourceFiles resources;
    tw::QtUserFiles user_files;
    tw::QtClock clock;
    tw::QtScheduler scheduler;
    tw::QtLog log;
    tw::QtRandom random;
    tw::QtAudioOut audio_out;
    tw::NoAndroidBridge android;
    tw::QtPlatformInfo platform;
    tw::QtDigest digest;
    tw::Services services(tw::Ports{resources, user_files, clock, scheduler, log, random, audio_out,
                                    android, platform, digest});

    tw::ScreenHost window;
    window.setWindowTitle(QString::fromUtf8(tw::Brand::PUBLIC_NAME));
    window.resize(393, 852);
    platform.set_window(&window);
    // The frame clock for screens that animate; it runs no timer until one asks for frames.
    tw::FrameTicker frames;

    tw::QtLifecycle lifecycle([&services] { services.game._flush_pending_save(); });
    lifecycle.watch_window(&window);

    const tw::UiContext ui{services.audio, platform, services.game};

    // The gameplay screen opens on the highest unlocked level (it starts one when no board is
    // in play). Until the home and completion screens exist, "Home" opens the board in play
    // afresh and a clear moves straight on to the next campaign level.
    std::function<void()> open_gameplay;
    open_gameplay = [&] {
        auto screen = std::make_unique<tw::GameplayScreen>(services, ui, clock, scheduler, frames);
        screen->set_on_home([&] { open_gameplay(); });
        screen->set_on_cleared([&] {
            const int64_t total = std::max<int64_t>(1, services.catalog.campaign_count());
            const int64_t slot = services.catalog.slot_for_level(services.game.current_level_id);
            const int64_t next = std::clamp<int64_t>(slot + 1, 1, total);
            services.game.start_level(services.catalog.level_id_for_slot(next));
            open_gameplay();
        });
        window.show_screen(std::move(screen));
    };
    open_gameplay();
    window.show();
    return QApplication::exec();
}
