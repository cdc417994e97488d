// The honk, the chime and the click.
#include "game_cues.hpp"

#include <utility>

#include "portable_math.hpp"
#include "voice_kit.hpp"

namespace tw::sound {

namespace {

// A buzz with a half-pitch undertone from frequency modulation (the rasp), through narrow
// nasal resonances, then driven a little for the brassy edge.
Signal honk(double seconds, double hz, Curve bend) {
    Tone tone;
    tone.seconds = seconds;
    tone.hz = hz;
    tone.bend = std::move(bend);
    tone.weights = harmonic_slope(30, 0.8);
    tone.fm_ratio = 0.5;
    tone.fm_index = Curve(1.2);
    tone.envelope = {0.012, 0.05, 0.8, 0.05};
    Signal s = formants(
        render(tone),
        {{Curve(1050.0), 6.0, 1.0}, {Curve(2500.0), 8.0, 0.6}, {Curve(450.0), 3.0, 0.25}}, 0.02);
    saturate(s, 1.0);
    sweep_low_pass(s, Curve(5000.0));
    return s;
}

// One struck note: a few partials, the higher ones dying sooner, and a copy a few cents
// sharp that beats slowly against it for warmth.
Signal bell(double hz, double seconds) {
    struct Partial {
        double ratio;
        double gain;
        double decay;  // seconds to fall by e
    };
    constexpr Partial PARTIALS[] = {
        {1.0, 1.0, 0.9}, {2.0, 0.35, 0.5}, {3.0, 0.12, 0.3}, {4.2, 0.06, 0.15}};
    const double detune = semitones(0.04);
    Signal s(samples_for(seconds), 0.0);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = seconds_at(i);
        double sum = 0.0;
        for (const Partial& p : PARTIALS) {
            const double f = hz * p.ratio;
            const double tone = sin_turns(f * t) + 0.5 * sin_turns(f * detune * t);
            sum += p.gain * exp_of(-t / p.decay) * tone;
        }
        s[i] = sum * ramp(t, 0.0, 0.006);
    }
    return s;
}

// A soft sine chord that swells in under the bells.
Signal pad(double seconds) {
    const double c4 = 440.0 * semitones(-9.0);
    const Adsr envelope{0.18, 0.4, 0.5, 0.5};
    Signal s(samples_for(seconds), 0.0);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = seconds_at(i);
        const double chord = sin_turns(c4 * t) + 0.6 * sin_turns(c4 * semitones(7.0) * t);
        s[i] = chord * envelope.at(t, seconds);
    }
    return s;
}

}  // namespace

Signal goose_honk() {
    Signal s = honk(0.17, 370.0, Curve{{0.0, -1.0}, {0.03, 1.5}, {0.17, -1.0}});
    mix(s, honk(0.24, 350.0, Curve{{0.0, 0.0}, {0.04, 2.0}, {0.24, -3.0}}), 0.25);
    return s;
}

Signal completion_chime() {
    constexpr double LENGTH = 1.4;
    // C major, C5 E5 G5 C6, in semitones from A4.
    constexpr double STEPS[] = {3.0, 7.0, 10.0, 15.0};
    constexpr double STARTS[] = {0.0, 0.1, 0.2, 0.32};
    constexpr double GAINS[] = {0.8, 0.8, 0.85, 1.0};
    Signal s = pad(LENGTH);
    for (double& x : s) {
        x *= 0.25;
    }
    for (int i = 0; i < 4; ++i) {
        mix(s, bell(440.0 * semitones(STEPS[i]), LENGTH - STARTS[i]), STARTS[i], GAINS[i] * 0.5);
    }
    // The tail fades out slowly rather than stopping on a ringing bell.
    shape(s, [=](double t) { return 1.0 - ramp(t, LENGTH - 0.45, 0.45); });
    return s;
}

Signal button_click() {
    constexpr double LENGTH = 0.06;
    Signal s(samples_for(LENGTH), 0.0);
    Phase phase;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = seconds_at(i);
        // The pitch drops fast, which is what makes a pop rather than a beep.
        const double hz = 300.0 + 900.0 * exp_of(-t / 0.008);
        s[i] = sin_turns(phase.step(hz)) * ramp(t, 0.0, 0.003) * exp_of(-t / 0.012);
    }
    mix(s, render(Puff{0.006, Curve(3500.0), 1.0, {0.001, 0.002, 0.5, 0.003}, 71}), 0.004, 0.15);
    return s;
}

}  // namespace tw::sound
