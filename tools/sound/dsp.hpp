// The synthesizer's building blocks: time, curves, envelopes, oscillators, filters and noise.
// Everything runs at one fixed rate and is deterministic (fixed seeds, no clock, no libm).
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <random>
#include <utility>
#include <vector>

namespace tw::sound {

inline constexpr int RATE = 44100;

// Mono samples at RATE, full scale ±1.
using Signal = std::vector<double>;

size_t samples_for(double seconds);
double seconds_at(size_t sample);
double seconds_of(const Signal& signal);

// Raised-cosine step: 0 at u <= 0, 1 at u >= 1, smooth in between.
double ease(double u);

// ease over [start, start + length]; a jump at `start` when length is 0.
double ramp(double t, double start, double length);

// A value that moves through (seconds, value) points in smooth S-shaped steps and holds
// the end values outside them. Points must be in ascending time.
class Curve {
  public:
    Curve(double value = 0.0);  // a constant
    Curve(std::initializer_list<std::pair<double, double>> points);

    double at(double t) const;

  private:
    std::vector<std::pair<double, double>> _points;
};

// Attack, decay to the sustain level, release: raised-cosine segments, so a note starts and
// ends at exactly zero. Times in seconds.
struct Adsr {
    double attack = 0.005;
    double decay = 0.05;
    double sustain = 0.7;
    double release = 0.05;

    // The amplitude at `t` of a note `length` seconds long; the release ends at `length`.
    double at(double t, double length) const;
};

// A phase accumulator in turns.
class Phase {
  public:
    // The phase now, then a step of one sample at `hz`.
    double step(double hz);

  private:
    double _turns = 0.0;
};

// A harmonic tone: weights[k] is the amplitude of harmonic k + 1. Harmonics that would
// alias are faded out near the top of the band. With `spread`, harmonic k starts at
// Schroeder's phase k(k - 1)/2N turns: the same spectrum, but the peaks of a buzz no longer
// stack up, so it can be played louder without limiting.
double harmonics(double phase, double f0, const std::vector<double>& weights, bool spread = false);

// Weights 1/k^tilt for harmonics 1..count: tilt 1 is a sawtooth, larger is darker.
std::vector<double> harmonic_slope(int count, double tilt);

// A second-order filter (the audio cookbook's forms), direct form I so that its centre can
// glide while it runs.
class Biquad {
  public:
    enum class Kind { low_pass, high_pass, band_pass };

    Biquad(Kind kind, double hz, double q);

    // Band-pass has unit gain at its centre.
    void tune(double hz, double q);
    double process(double x);

  private:
    Kind _kind;
    double _b0 = 0, _b1 = 0, _b2 = 0, _a1 = 0, _a2 = 0;
    double _x1 = 0, _x2 = 0, _y1 = 0, _y2 = 0;
};

// White noise in [-1, 1) from std::mt19937, whose sequence the C++ standard fixes; the draws
// are scaled by hand because the standard distributions differ between libraries.
class Noise {
  public:
    explicit Noise(uint32_t seed);
    double next();

  private:
    std::mt19937 _engine;
};

// Adds `source` · gain into `into`, starting `at_seconds` in, growing `into` as needed.
void mix(Signal& into, const Signal& source, double at_seconds, double gain = 1.0);

}  // namespace tw::sound
