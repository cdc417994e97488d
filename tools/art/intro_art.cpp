// The studio card and the frames of its intro, painted by the game's own drawing of it
// (ui/kit/studio_card) in the Quicksand faces the tool loads.
#include <QDir>
#include <cmath>

#include "art_kit.hpp"
#include "ui/kit/studio_card.hpp"
#include "ui_art.hpp"

namespace tw::art {

namespace {

StudioCardFaces quicksand_faces() {
    return {quicksand(1, false), quicksand(1, true)};
}

}  // namespace

QImage studio_card(QSize size, double t) {
    return StudioCard(size, quicksand_faces()).frame(t);
}

bool write_intro_frames(const QString& out_dir, QSize size) {
    QDir().mkpath(out_dir);
    StudioCard card(size, quicksand_faces());
    QImage frame;
    for (int k = 0; k < StudioCard::FRAMES; ++k) {
        const QString path =
            out_dir + QStringLiteral("/frame_%1.png").arg(k, 4, 10, QLatin1Char('0'));
        card.paint(frame, StudioCard::frame_time(k));
        if (!save_png(frame, path, true)) return false;
    }
    return true;
}

}  // namespace tw::art
