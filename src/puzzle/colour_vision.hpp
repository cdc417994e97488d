// Colour arithmetic for telling meadows apart: sRGB colours, the WCAG contrast ratio, CIELAB
// with the CIEDE2000 difference, and the simulated sight of the three dichromacies
// (Machado, Oliveira and Fernandes 2009, full severity). Plain numbers, no toolkit.
#pragma once

#include <optional>
#include <string_view>

namespace tw {

// An sRGB colour, each channel 0..1.
struct Rgb {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
    bool operator==(const Rgb&) const = default;
};

struct Lab {
    double l = 0.0;
    double a = 0.0;
    double b = 0.0;
};

enum class Vision { TYPICAL, PROTANOPIA, DEUTERANOPIA, TRITANOPIA };

struct ColourVision {
    static constexpr Vision ALL_VISIONS[] = {Vision::TYPICAL, Vision::PROTANOPIA,
                                             Vision::DEUTERANOPIA, Vision::TRITANOPIA};
    static const char* name(Vision vision);

    // "RRGGBB" (a leading '#' allowed); nothing for any other text.
    static std::optional<Rgb> from_hex(std::string_view hex);
    // `top` at opacity `alpha` over an opaque `under`, mixed in sRGB as painters do.
    static Rgb over(const Rgb& top, double alpha, const Rgb& under);

    // WCAG 2 relative luminance, 0 for black to 1 for white.
    static double luminance(const Rgb& c);
    // WCAG 2 contrast ratio, 1 (none) to 21 (black on white), the same either way round.
    static double contrast(const Rgb& x, const Rgb& y);

    // CIELAB under D65.
    static Lab to_lab(const Rgb& c);
    // CIEDE2000 colour difference; about 1 is the smallest step most people notice.
    static double delta_e(const Lab& x, const Lab& y);
    static double delta_e(const Rgb& x, const Rgb& y) { return delta_e(to_lab(x), to_lab(y)); }

    // How `c` looks to someone with the given sight (clamped back into sRGB).
    static Rgb simulate(const Rgb& c, Vision vision);

    // `c` with each channel moved towards 0 by `f`, as the kit darkens.
    static Rgb darkened(const Rgb& c, double f);
    // The least opacity (to 0.01) at which `ink` over `fill` reaches the contrast `target`;
    // 1 when even solid ink falls short.
    static double alpha_for_contrast(const Rgb& ink, const Rgb& fill, double target);
};

}  // namespace tw
