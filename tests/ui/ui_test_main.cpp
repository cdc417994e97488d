// Entry of the widget tests: one QApplication on the offscreen platform for every test, whose
// one screen is a full-HD desktop (offscreen_screen.json), so a phone-sized window fits on it.
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM",
                "offscreen:configfile=" TUMBLEWICK_SOURCE_DIR "/tests/ui/offscreen_screen.json");
    // The game plays its sounds through Qt's FFmpeg back end (see main.cpp); tests do the same.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    // The texts the tests pin are English: a Spanish desktop running them must not change
    // the language the game follows; the Spanish tests ask for it through the setting.
    qputenv("LANG", "C.UTF-8");
    qunsetenv("LANGUAGE");
    qunsetenv("LC_ALL");
    qunsetenv("LC_MESSAGES");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
