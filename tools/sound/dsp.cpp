// The synthesizer's building blocks.
#include "dsp.hpp"

#include <algorithm>
#include <cmath>

#include "portable_math.hpp"

namespace tw::sound {

// Turns seconds, pitches and levels into samples at RATE, rounding times to the nearest sample.
// One S-curve, ease, shapes ramp, Curve, Adsr and the fade of high harmonics. Phase, Biquad and
// Noise carry state between calls, so their results depend on call order; curves and envelopes
// depend on their arguments alone and can be read at any t.
size_t samples_for(double seconds) {
    return seconds <= 0.0 ? 0 : static_cast<size_t>(std::floor(seconds * RATE + 0.5));
}

double seconds_at(size_t sample) {
    return double(sample) / RATE;
}

double seconds_of(const Signal& signal) {
    return seconds_at(signal.size());
}

double ease(double u) {
    if (u <= 0.0) return 0.0;
    if (u >= 1.0) return 1.0;
    return 0.5 - 0.5 * cos_turns(0.5 * u);
}

Curve::Curve(double value) : _points{{0.0, value}} {}

// An empty list becomes a constant 0, since at() needs at least one point to read.
Curve::Curve(std::initializer_list<std::pair<double, double>> points) : _points(points) {
    if (_points.empty()) _points.emplace_back(0.0, 0.0);
}

double Curve::at(double t) const {
    if (t <= _points.front().first) return _points.front().second;
    for (size_t i = 1; i < _points.size(); ++i) {
        const auto& [t1, v1] = _points[i];
        // Earlier points are already passed, so t0 <= t < t1 and the divisor is above zero; two
        // points at one time make a jump.
        if (t < t1) {
            const auto& [t0, v0] = _points[i - 1];
            return v0 + (v1 - v0) * ease((t - t0) / (t1 - t0));
        }
    }
    return _points.back().second;
}

double ramp(double t, double start, double length) {
    if (length <= 0.0) return t >= start ? 1.0 : 0.0;
    return ease((t - start) / length);
}

// The three stages are multiplied, so in a short note they overlap. With the defaults, t = 0.03 in
// a long note is halfway through the decay: 0.7 + 0.3 · 0.5 = 0.85.
double Adsr::at(double t, double length) const {
    if (t <= 0.0 || t >= length) return 0.0;
    const double level = sustain + (1.0 - sustain) * (1.0 - ramp(t, attack, decay));
    return ramp(t, 0.0, attack) * level * (1.0 - ramp(t, length - release, release));
}

double Phase::step(double hz) {
    const double now = _turns;
    _turns += hz / RATE;
    _turns -= std::floor(_turns);
    return now;
}

double harmonics(double phase, double f0, const std::vector<double>& weights, bool spread) {
    constexpr double FADE_FROM_HZ = 15000.0;
    constexpr double GONE_AT_HZ = 19000.0;
    double sum = 0.0;
    for (size_t k = 0; k < weights.size(); ++k) {
        const double n = double(k + 1);
        const double hz = n * f0;
        if (hz >= GONE_AT_HZ) break;
        // With f0 = 1000, harmonic 15 is still full, 17 is halved, and the loop stops at 19.
        const double keep = 1.0 - ease((hz - FADE_FROM_HZ) / (GONE_AT_HZ - FADE_FROM_HZ));
        const double offset = spread ? n * (n - 1.0) / (2.0 * double(weights.size())) : 0.0;
        sum += weights[k] * keep * sin_turns(n * phase + offset);
    }
    return sum;
}

std::vector<double> harmonic_slope(int count, double tilt) {
    std::vector<double> weights;
    for (int k = 1; k <= count; ++k) {
        weights.push_back(exp_of(-tilt * log_of(double(k))));
    }
    return weights;
}

Biquad::Biquad(Kind kind, double hz, double q) : _kind(kind) {
    tune(hz, q);
}

void Biquad::tune(double hz, double q) {
    // The clamp holds the centre between 10 and 19845 Hz, below half of RATE. Past samples stay
    // untouched, so a sweep can retune mid-signal.
    const double w = std::clamp(hz, 10.0, 0.45 * RATE) / RATE;
    const double sn = sin_turns(w);
    const double cs = cos_turns(w);
    const double alpha = sn / (2.0 * q);
    const double a0 = 1.0 + alpha;
    switch (_kind) {
        case Kind::low_pass:
            _b0 = (1.0 - cs) / 2.0 / a0;
            _b1 = (1.0 - cs) / a0;
            _b2 = _b0;
            break;
        case Kind::high_pass:
            _b0 = (1.0 + cs) / 2.0 / a0;
            _b1 = -(1.0 + cs) / a0;
            _b2 = _b0;
            break;
        case Kind::band_pass:
            _b0 = alpha / a0;
            _b1 = 0.0;
            _b2 = -alpha / a0;
            break;
    }
    _a1 = -2.0 * cs / a0;
    _a2 = (1.0 - alpha) / a0;
}

double Biquad::process(double x) {
    const double y = _b0 * x + _b1 * _x1 + _b2 * _x2 - _a1 * _y1 - _a2 * _y2;
    // Oldest first: storing x before _x1 moves to _x2 would lose a sample.
    _x2 = _x1;
    _x1 = x;
    _y2 = _y1;
    _y1 = y;
    return y;
}

Noise::Noise(uint32_t seed) : _engine(seed) {}

double Noise::next() {
    return double(_engine()) / 2147483648.0 - 1.0;
}

// A negative start counts as 0. Overlapping samples add up, and any gap before the start is filled
// with silence.
void mix(Signal& into, const Signal& source, double at_seconds, double gain) {
    const size_t start = samples_for(at_seconds);
    if (into.size() < start + source.size()) into.resize(start + source.size(), 0.0);
    for (size_t i = 0; i < source.size(); ++i) {
        into[start + i] += gain * source[i];
    }
}

}  // namespace tw::sound
