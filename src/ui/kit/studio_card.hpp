// The studio card and its three-second intro, painted with QPainter: the night sky comes up out
// of black, a paw pops in with a glow, the studio's name rises into place, twinkles come and
// go, and the whole card fades back to black. The art tool writes the still picture from it and
// the studio splash paints the intro with it while it plays.
#pragma once

#include <QFont>
#include <QImage>
#include <QSize>

namespace tw {

// The faces the studio's name is set in; their pixel sizes are set when painting.
struct StudioCardFaces {
    QFont regular;
    QFont bold;
};

class StudioCard {
  public:
    static constexpr double SECONDS = 3.0;
    static constexpr int FPS = 30;
    static constexpr int FRAMES = 90;  // SECONDS × FPS
    // The moment the still picture shows: the name fully risen.
    static constexpr double STILL_T = 1.5;

    StudioCard(QSize size, StudioCardFaces faces);

    QSize size() const { return _size; }
    // The card at `t` seconds into the intro (0 to SECONDS), painted over `into`, which
    // becomes an opaque picture of the card's size; its buffer is kept when it already has
    // that size. The night sky is painted once per card and reused by every frame.
    void paint(QImage& into, double t);
    QImage frame(double t);
    // The time of frame `k` of the intro.
    static double frame_time(int k) { return static_cast<double>(k) / FPS; }

  private:
    QSize _size;
    StudioCardFaces _faces;
    QImage _night;

    const QImage& _night_sky();
};

// Whether a picture of the intro shows the card rather than the black it fades in from and out
// to: the brightest channel of a sparse grid of its pixels reaches a tenth of full on average.
// A few dozen reads, whatever the picture's size.
bool intro_frame_lit(const QImage& frame);

}  // namespace tw
