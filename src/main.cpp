// Start-up of the game window: the Qt ports, the services in their documented order, the
// window with its screen host, and the lifecycle hooks that save the board in play.
#include "services/brand.hpp"
#include "services/services.hpp"
#include "util/headless_ports.hpp"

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
#include "ui/screen_host.hpp"
#include "ui/screens/start_screen.hpp"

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

    window.show_screen(
        std::make_unique<tw::StartScreen>(services.game, services.save, services.catalog));
    window.show();
    return QApplication::exec();
}
