// tumblewick-art: paints the game's pictures and the studio intro's frames.
//
//   tumblewick-art --out DIR                  every picture at its path below DIR (the assets
//                                             folder)
//   tumblewick-art intro-frames --out DIR     the intro as frame_0000.png … frame_0089.png
//                  [--size WxH]               frame size, even sides (default 720x1560)
//   tumblewick-art phone-icons --out DIR      the Android and iOS package icons below DIR (the
//                                             source tree)
#include <QGuiApplication>
#include <QSize>
#include <QString>
#include <cstdio>
#include <cstring>

#include "art_kit.hpp"
#include "ui_art.hpp"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: tumblewick-art --out DIR\n"
                 "       tumblewick-art intro-frames --out DIR [--size WxH]\n"
                 "       tumblewick-art phone-icons --out DIR\n");
    return 2;
}

// "720x1560" with both sides even and positive; an empty size otherwise.
QSize parse_size(const char* text) {
    int w = 0;
    int h = 0;
    if (std::sscanf(text, "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0 || w % 2 || h % 2) return {};
    return {w, h};
}

}  // namespace

int main(int argc, char** argv) {
    // Text needs a platform plugin; the offscreen one needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    bool frames = false;
    bool phone_icons = false;
    QString out;
    QSize size(720, 1560);
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "intro-frames") == 0) {
            frames = true;
        } else if (std::strcmp(argv[i], "phone-icons") == 0) {
            phone_icons = true;
        } else if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
            out = QString::fromLocal8Bit(argv[++i]);
        } else if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc) {
            size = parse_size(argv[++i]);
            if (size.isEmpty()) return usage();
        } else {
            return usage();
        }
    }
    if (out.isEmpty()) return usage();
    if (!tw::art::load_fonts()) {
        std::fprintf(stderr, "tumblewick-art: Quicksand not found; install fonts-quicksand\n");
        return 1;
    }
    const bool ok = frames        ? tw::art::write_intro_frames(out, size)
                    : phone_icons ? tw::art::write_phone_icons(out)
                                  : tw::art::write_game_pictures(out);
    return ok ? 0 : 1;
}
