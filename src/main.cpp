// Entry of the game: the application object and its names, the one-copy lock on the save
// directory, the embedded fonts, then the game window.
#include <QApplication>
#include <QStandardPaths>
#include <QString>

#include "qt/qt_log.hpp"
#include "qt/qt_single_instance.hpp"
#include "services/brand.hpp"
#include "ui/game_app.hpp"

int main(int argc, char** argv) {
    // Qt's FFmpeg media back end plays the sounds wherever Qt Multimedia is installed; the
    // GStreamer one crashes when GStreamer's base plugins are missing.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    QApplication app(argc, argv);
    // These name the per-user data directory, so they come before the user files.
    QApplication::setApplicationName(QString::fromUtf8(tw::Brand::PUBLIC_NAME));
    QApplication::setOrganizationName(QString::fromUtf8(tw::Brand::STUDIO));
    QApplication::setApplicationVersion(QString::fromUtf8(tw::Brand::VERSION));
    // Lets the desktop match the window to the installed .desktop file and its icon.
    // X11 shells match the window by its WM_CLASS, whose class Qt takes from the application
    // name ("Tumblewick"): the .desktop file's StartupWMClass says the same.
    QGuiApplication::setDesktopFileName(QString::fromUtf8(tw::Brand::APP_ID));
    QApplication::setWindowIcon(tw::GameApp::window_icon());

    // Two copies writing one save would each undo the other's progress. The lock comes before
    // anything reads or writes the directory.
    tw::QtLog log;
    tw::SingleInstance instance(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    if (instance.outcome() == tw::SingleInstance::Outcome::ALREADY_OPEN) {
        log.error("Tumblewick is already open");
        instance.knock();
        return 0;
    }
    if (instance.outcome() == tw::SingleInstance::Outcome::NO_LOCK) {
        // The save's own messages tell the player when the directory cannot be written.
        log.error("Could not lock the save directory (" + instance.error().toStdString() +
                  "); playing on");
    }
    tw::GameApp::register_fonts();

    tw::GameApp game;
    instance.on_knock([&game] { game.bring_forward(); });
    game.show();
    return QApplication::exec();
}
