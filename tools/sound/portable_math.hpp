// Sine and exponential in plain double arithmetic, so the committed sound files come out bit for
// bit the same whichever C library or compiler builds the tool.
#pragma once

#include <cmath>

namespace tw::sound {

inline constexpr double PI = 3.14159265358979323846;
inline constexpr double LN2 = 0.69314718055994530942;
inline constexpr double LN10 = 2.30258509299404568402;

// sin(2π · turns). Accurate to about 1e-12, far finer than a 16-bit sample can show.
inline double sin_turns(double turns) {
    double t = turns - std::floor(turns);  // [0, 1)
    if (t > 0.5) t -= 1.0;                 // (-0.5, 0.5]
    if (t > 0.25) {
        t = 0.5 - t;
    } else if (t < -0.25) {
        t = -0.5 - t;
    }
    const double x = t * 2.0 * PI;  // |x| <= π/2
    const double x2 = x * x;
    // Taylor series to x^17, nested: x (1 - x²/(2·3) (1 - x²/(4·5) (1 - ...))).
    double p = 1.0;
    for (int n = 16; n >= 2; n -= 2) {
        p = 1.0 - x2 / (double(n) * double(n + 1)) * p;
    }
    return x * p;
}

inline double cos_turns(double turns) {
    return sin_turns(turns + 0.25);
}

// e^x, by 2^k · e^r with |r| <= ln2 / 2.
inline double exp_of(double x) {
    if (x < -700.0) return 0.0;
    if (x > 700.0) x = 700.0;
    const double k = std::floor(x / LN2 + 0.5);
    const double r = x - k * LN2;
    double p = 1.0;
    for (int n = 14; n >= 1; --n) {
        p = 1.0 + r / double(n) * p;
    }
    return std::ldexp(p, static_cast<int>(k));
}

// Natural logarithm of x > 0, by x = m · 2^e and an odd series in (m - 1) / (m + 1).
inline double log_of(double x) {
    if (x <= 0.0) return -1e300;
    int e = 0;
    double m = std::frexp(x, &e);  // [0.5, 1)
    if (m < 0.70710678118654752440) {
        m *= 2.0;
        --e;
    }
    const double s = (m - 1.0) / (m + 1.0);
    const double s2 = s * s;
    double p = 0.0;
    for (int n = 21; n >= 1; n -= 2) {
        p = 1.0 / double(n) + s2 * p;
    }
    return 2.0 * s * p + double(e) * LN2;
}

// The frequency ratio of a pitch step in semitones.
inline double semitones(double steps) {
    return exp_of(steps * LN2 / 12.0);
}

// The amplitude ratio of a level in decibels.
inline double db_gain(double db) {
    return exp_of(db * LN10 / 20.0);
}

}  // namespace tw::sound
