// sRGB transfer, WCAG luminance, CIELAB and CIEDE2000, and the dichromacy matrices, which act
// on linear light.
#include "puzzle/colour_vision.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace tw {
namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// Machado, Oliveira and Fernandes (2009), severity 1.
constexpr Matrix PROTANOPIA = {{{0.152286, 1.052583, -0.204868},
                                {0.114503, 0.786281, 0.099216},
                                {-0.003882, -0.048116, 1.051998}}};
// Each row gives one output channel from linear red, green and blue. As in the other two matrices,
// a row sums to about 1, so a grey stays grey.
constexpr Matrix DEUTERANOPIA = {{{0.367322, 0.860646, -0.227968},
                                  {0.280085, 0.672501, 0.047413},
                                  {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix TRITANOPIA = {{{1.255528, -0.076749, -0.178779},
                                {-0.078411, 0.930809, 0.147602},
                                {0.004733, 0.691367, 0.303900}}};

// A straight piece near black, then a power curve: 0.5 becomes about 0.214.
double to_linear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double to_gamma(double c) {
    // The matrices can push a channel below 0 or above 1, so it is brought back into range before
    // encoding.
    c = std::clamp(c, 0.0, 1.0);
    return c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

double lab_f(double t) {
    constexpr double e = 216.0 / 24389.0;
    constexpr double k = 24389.0 / 27.0;
    // The cube root is too steep near 0, so a straight line takes over below e. The two meet
    // there: (8 + 16) / 116 and the cube root of e are both about 0.207.
    return t > e ? std::cbrt(t) : (k * t + 16.0) / 116.0;
}

double degrees(double radians) {
    const double d = radians * 180.0 / std::numbers::pi;
    // atan2 answers from -180 to 180; hues here run from 0 to 360, so -90 becomes 270.
    return d < 0 ? d + 360.0 : d;
}

double radians(double deg) {
    return deg * std::numbers::pi / 180.0;
}

// The mean hue of two, in degrees, the way CIEDE2000 takes it.
double mean_hue(double h1, double h2, double c1c2) {
    // A colour without chroma has its hue set to 0 in delta_e, so the sum is simply the other
    // colour's hue.
    if (c1c2 == 0.0) return h1 + h2;
    if (std::abs(h1 - h2) <= 180.0) return (h1 + h2) / 2.0;
    // Hues more than 180 apart are averaged across the 0 mark: 350 and 30 give (380 - 360) / 2 =
    // 10, where a plain mean would give 190.
    return h1 + h2 < 360.0 ? (h1 + h2 + 360.0) / 2.0 : (h1 + h2 - 360.0) / 2.0;
}

// The signed shorter way round from h1 to h2: from 350 to 10 the difference is -340, which becomes
// 20.
double hue_step(double h1, double h2, double c1c2) {
    if (c1c2 == 0.0) return 0.0;
    const double d = h2 - h1;
    if (std::abs(d) <= 180.0) return d;
    return d > 180.0 ? d - 360.0 : d + 360.0;
}

}  // namespace

const char* ColourVision::name(Vision vision) {
    switch (vision) {
        case Vision::TYPICAL:
            return "typical";
        case Vision::PROTANOPIA:
            return "protanopia";
        case Vision::DEUTERANOPIA:
            return "deuteranopia";
        case Vision::TRITANOPIA:
            return "tritanopia";
    }
    return "typical";
}

std::optional<Rgb> ColourVision::from_hex(std::string_view hex) {
    if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
    // Checked after one '#' is dropped, so the pair reads below stay inside the text; short forms
    // of three digits are refused.
    if (hex.size() != 6) return std::nullopt;
    std::array<double, 3> channels{};
    for (size_t i = 0; i < 3; ++i) {
        const int hi = hex_digit(hex[2 * i]);
        const int lo = hex_digit(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // Two digits make 0..255, scaled to 0..1: "80" is 8 * 16 + 0 = 128, about 0.502.
        channels[i] = (hi * 16 + lo) / 255.0;
    }
    return Rgb{channels[0], channels[1], channels[2]};
}

Rgb ColourVision::over(const Rgb& top, double alpha, const Rgb& under) {
    const double a = std::clamp(alpha, 0.0, 1.0);
    return {top.r * a + under.r * (1 - a), top.g * a + under.g * (1 - a),
            top.b * a + under.b * (1 - a)};
}

double ColourVision::luminance(const Rgb& c) {
    return 0.2126 * to_linear(c.r) + 0.7152 * to_linear(c.g) + 0.0722 * to_linear(c.b);
}

double ColourVision::contrast(const Rgb& x, const Rgb& y) {
    const double lx = luminance(x);
    const double ly = luminance(y);
    // The 0.05 keeps the division finite when one colour is black: white on black is 1.05 / 0.05 =
    // 21.
    return (std::max(lx, ly) + 0.05) / (std::min(lx, ly) + 0.05);
}

Lab ColourVision::to_lab(const Rgb& c) {
    const double r = to_linear(c.r);
    const double g = to_linear(c.g);
    const double b = to_linear(c.b);
    // Dividing x and z by the white point (y's is 1) brings white to about 1 on all three axes, so
    // it lands at lightness 100 with a and b near 0.
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    const double fx = lab_f(x);
    const double fy = lab_f(y);
    const double fz = lab_f(z);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

double ColourVision::delta_e(const Lab& x, const Lab& y) {
    const double c_mean = (std::hypot(x.a, x.b) + std::hypot(y.a, y.b)) / 2.0;
    const double c7 = std::pow(c_mean, 7.0);
    // Stretches the a axis for dull colours: g is 0.5 at zero chroma and falls towards 0 as chroma
    // grows. The constant under the root also keeps the division valid for two greys.
    const double g = 0.5 * (1.0 - std::sqrt(c7 / (c7 + std::pow(25.0, 7.0))));
    const double a1 = (1.0 + g) * x.a;
    const double a2 = (1.0 + g) * y.a;
    const double c1 = std::hypot(a1, x.b);
    const double c2 = std::hypot(a2, y.b);
    const double h1 = (a1 == 0.0 && x.b == 0.0) ? 0.0 : degrees(std::atan2(x.b, a1));
    const double h2 = (a2 == 0.0 && y.b == 0.0) ? 0.0 : degrees(std::atan2(y.b, a2));
    const double dl = y.l - x.l;
    const double dc = c2 - c1;
    const double dh_angle = hue_step(h1, h2, c1 * c2);
    // Turns the hue angle into a distance comparable with dl and dc; it is 0 when either colour is
    // grey.
    const double dh = 2.0 * std::sqrt(c1 * c2) * std::sin(radians(dh_angle / 2.0));
    const double l_mean = (x.l + y.l) / 2.0;
    const double c_bar = (c1 + c2) / 2.0;
    const double h_bar = mean_hue(h1, h2, c1 * c2);
    // Makes the weight of a hue step depend on where on the hue circle the pair lies.
    const double t =
        1.0 - 0.17 * std::cos(radians(h_bar - 30.0)) + 0.24 * std::cos(radians(2.0 * h_bar)) +
        0.32 * std::cos(radians(3.0 * h_bar + 6.0)) - 0.20 * std::cos(radians(4.0 * h_bar - 63.0));
    const double l50 = (l_mean - 50.0) * (l_mean - 50.0);
    // Smallest, at 1, for a mean lightness of 50 and about 1.75 at 0 or 100, so the same lightness
    // step counts for less near black and white.
    const double sl = 1.0 + 0.015 * l50 / std::sqrt(20.0 + l50);
    const double sc = 1.0 + 0.045 * c_bar;
    const double sh = 1.0 + 0.015 * c_bar * t;
    const double cb7 = std::pow(c_bar, 7.0);
    const double rc = 2.0 * std::sqrt(cb7 / (cb7 + std::pow(25.0, 7.0)));
    // A bump of at most 30 centred on hue 275. Away from the blues it is almost 0, and so is the
    // cross term built from rt.
    const double theta = 30.0 * std::exp(-std::pow((h_bar - 275.0) / 25.0, 2.0));
    const double rt = -std::sin(radians(2.0 * theta)) * rc;
    const double tl = dl / sl;
    const double tc = dc / sc;
    const double th = dh / sh;
    return std::sqrt(tl * tl + tc * tc + th * th + rt * tc * th);
}

Rgb ColourVision::simulate(const Rgb& c, Vision vision) {
    const Matrix* m = nullptr;
    switch (vision) {
        case Vision::TYPICAL:
            // Returned untouched, without the trip through linear light, so no rounding or
            // clamping changes it.
            return c;
        case Vision::PROTANOPIA:
            m = &PROTANOPIA;
            break;
        case Vision::DEUTERANOPIA:
            m = &DEUTERANOPIA;
            break;
        case Vision::TRITANOPIA:
            m = &TRITANOPIA;
            break;
    }
    const std::array<double, 3> lin = {to_linear(c.r), to_linear(c.g), to_linear(c.b)};
    std::array<double, 3> out{};
    for (size_t i = 0; i < 3; ++i)
        out[i] = (*m)[i][0] * lin[0] + (*m)[i][1] * lin[1] + (*m)[i][2] * lin[2];
    return {to_gamma(out[0]), to_gamma(out[1]), to_gamma(out[2])};
}

Rgb ColourVision::darkened(const Rgb& c, double f) {
    return {c.r * (1 - f), c.g * (1 - f), c.b * (1 - f)};
}

double ColourVision::alpha_for_contrast(const Rgb& ink, const Rgb& fill, double target) {
    // Steps upwards in whole hundredths, so the first hit is the least opacity. A target of 1 or
    // less is met at step 0, where the mix equals the fill.
    for (int step = 0; step <= 100; ++step) {
        const double alpha = step / 100.0;
        if (contrast(over(ink, alpha, fill), fill) >= target) return alpha;
    }
    return 1.0;
}

}  // namespace tw
