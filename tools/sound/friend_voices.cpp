// The friends' voice recipes. Each is under 0.6 s, since a voice follows every seat and must
// not pile up on the next; the mastering sets the levels, so gains here only balance parts.
#include "friend_voices.hpp"

#include <utility>

#include "portable_math.hpp"
#include "voice_kit.hpp"

namespace tw::sound {

namespace {

// A pure little squeak: almost a sine, with a quick glide.
Signal squeak(double seconds, double hz, Curve bend) {
    Tone tone;
    tone.seconds = seconds;
    tone.hz = hz;
    tone.bend = std::move(bend);
    tone.weights = {1.0, 0.22, 0.06};
    tone.envelope = {0.008, 0.03, 0.5, 0.035};
    return render(tone);
}

// Bunny: a quick high squeak that chirps up, with a breath of air at the start.
Signal pip_squeak() {
    Tone tone;
    tone.seconds = 0.17;
    tone.hz = 1500.0;
    tone.bend = Curve{{0.0, -4.0}, {0.05, 5.0}, {0.11, 3.0}, {0.17, -1.0}};
    tone.weights = {1.0, 0.22, 0.06};
    tone.envelope = {0.012, 0.06, 0.45, 0.06};
    Signal s = render(tone);
    mix(s, render(Puff{0.05, Curve(6500.0), 1.2, {0.01, 0.02, 0.4, 0.02}, 11}), 0.0, 0.06);
    return s;
}

// Bunny: two chirps, the second higher.
Signal pip_double_chirp() {
    Signal s = squeak(0.075, 1700.0, Curve{{0.0, -3.0}, {0.05, 4.0}, {0.075, 2.0}});
    mix(s, squeak(0.11, 1900.0, Curve{{0.0, -2.0}, {0.05, 6.0}, {0.11, 1.0}}), 0.105);
    return s;
}

// Cat: a soft "mew", a buzz through the formants of a vowel gliding from "ee" to "ow",
// opening from a closed-mouth "m" and rising and falling in pitch.
Signal mochi_mew() {
    Tone tone;
    tone.seconds = 0.44;
    tone.hz = 560.0;
    tone.bend = Curve{{0.0, -1.0}, {0.14, 3.5}, {0.26, 2.5}, {0.44, -3.0}};
    tone.vibrato_hz = 6.5;
    tone.vibrato_semitones = 0.25;
    tone.vibrato_from = 0.2;
    tone.weights = harmonic_slope(16, 1.6);
    tone.spread_phases = true;
    tone.envelope = {0.05, 0.12, 0.75, 0.14};
    Signal s =
        formants(render(tone),
                 {{Curve{{0.0, 350.0}, {0.14, 850.0}, {0.3, 700.0}, {0.44, 450.0}}, 4.0, 1.0},
                  {Curve{{0.0, 2200.0}, {0.12, 1900.0}, {0.3, 1300.0}, {0.44, 1000.0}}, 7.0, 0.7},
                  {Curve(3100.0), 9.0, 0.25}},
                 0.04);
    sweep_low_pass(s, Curve{{0.0, 900.0}, {0.08, 4500.0}});
    return s;
}

// Cat: a rolled "mrrp" that rises like a question.
Signal mochi_mrrp() {
    Tone tone;
    tone.seconds = 0.36;
    tone.hz = 520.0;
    tone.bend = Curve{{0.0, 0.0}, {0.12, 1.0}, {0.26, 6.0}, {0.36, 4.0}};
    tone.weights = harmonic_slope(24, 1.2);
    tone.spread_phases = true;
    tone.envelope = {0.03, 0.1, 0.8, 0.1};
    Signal s = render(tone);
    // The roll fades out as the voice swells into the "p".
    const Curve swell{{0.0, 0.3}, {0.16, 0.45}, {0.23, 1.0}, {0.3, 0.45}, {0.36, 0.35}};
    shape(s, [&swell](double t) {
        const double roll = 0.6 * (1.0 - ramp(t, 0.08, 0.08));
        return swell.at(t) * (1.0 - roll * (0.5 + 0.5 * cos_turns(32.0 * t)));
    });
    s = formants(s,
                 {{Curve{{0.0, 450.0}, {0.15, 600.0}, {0.36, 800.0}}, 4.0, 1.0},
                  {Curve{{0.0, 1300.0}, {0.2, 1800.0}, {0.36, 2100.0}}, 6.0, 0.6},
                  {Curve(3000.0), 8.0, 0.2}},
                 0.1);
    sweep_low_pass(s, Curve{{0.0, 1200.0}, {0.06, 5000.0}});
    return s;
}

// Fox: a bright, sawtooth-rich yip that jumps up and falls away, with a rasp at the onset.
Signal yip(double seconds, double hz) {
    Tone tone;
    tone.seconds = seconds;
    tone.hz = hz;
    tone.bend = Curve{{0.0, -1.0}, {0.025, 7.0}, {0.07, 5.0}, {seconds, -4.0}};
    tone.weights = harmonic_slope(20, 0.9);
    tone.spread_phases = true;
    tone.envelope = {0.004, 0.05, 0.65, 0.07};
    Signal s = formants(render(tone), {{Curve(1700.0), 3.0, 1.0}, {Curve(3000.0), 4.0, 0.6}}, 0.35);
    saturate(s, 1.0);
    sweep_low_pass(s, Curve(6500.0));
    mix(s, render(Puff{0.02, Curve(3500.0), 1.5, {0.003, 0.008, 0.5, 0.008}, 21}), 0.0, 0.15);
    return s;
}

Signal finn_yip() {
    return yip(0.16, 780.0);
}

// Fox: yip-yip, the second a step higher.
Signal finn_yip_yip() {
    Signal s = yip(0.12, 820.0);
    mix(s, yip(0.13, 920.0), 0.17);
    return s;
}

// Frog: a low buzz chopped into quick pulses, through a wide-open throat.
Signal croak(double seconds, double hz, Curve bend, double pulse_hz, double sharpness,
             Curve throat) {
    Tone tone;
    tone.seconds = seconds;
    tone.hz = hz;
    tone.bend = std::move(bend);
    tone.weights = harmonic_slope(40, 0.5);
    tone.spread_phases = true;
    tone.envelope = {0.01, 0.03, 0.85, 0.03};
    Signal s = render(tone);
    shape(s, [=](double t) { return 0.5 + 0.5 * pulses(t, pulse_hz, sharpness); });
    s = formants(
        s, {{std::move(throat), 4.0, 1.0}, {Curve(1500.0), 5.0, 0.5}, {Curve(2600.0), 6.0, 0.2}},
        0.15);
    saturate(s, 1.0);
    sweep_low_pass(s, Curve(2500.0));
    return s;
}

// Frog: "rib-bit".
Signal puddle_ribbit() {
    Signal s = croak(0.11, 200.0, Curve{{0.0, 0.0}, {0.11, 2.0}}, 40.0, 1.0,
                     Curve{{0.0, 550.0}, {0.11, 750.0}});
    mix(s,
        croak(0.13, 215.0, Curve{{0.0, 3.0}, {0.13, -1.0}}, 48.0, 1.0,
              Curve{{0.0, 800.0}, {0.13, 600.0}}),
        0.15);
    return s;
}

// Frog: one long, lower croak with slower, grittier pulses.
Signal puddle_croak() {
    Signal s = croak(0.34, 150.0, Curve{{0.0, 0.0}, {0.1, 2.0}, {0.34, -2.0}}, 26.0, 1.3,
                     Curve{{0.0, 450.0}, {0.15, 800.0}, {0.34, 550.0}});
    return s;
}

// Bear: a warm, closed-mouth hum. The low resonance gives the warmth; the one near 800 Hz
// is what a phone's small speaker can actually play.
Signal hum(double seconds, double hz, Curve bend) {
    Tone tone;
    tone.seconds = seconds;
    tone.hz = hz;
    tone.bend = std::move(bend);
    tone.vibrato_hz = 5.0;
    tone.vibrato_semitones = 0.15;
    tone.vibrato_from = 0.1;
    tone.weights = harmonic_slope(30, 0.9);
    tone.spread_phases = true;
    tone.envelope = {0.04, 0.1, 0.6, 0.07};
    Signal s = formants(render(tone),
                        {{Curve(300.0), 2.5, 0.5},
                         {Curve{{0.0, 700.0}, {seconds, 900.0}}, 4.0, 1.0},
                         {Curve(2300.0), 6.0, 0.12}},
                        0.02);
    saturate(s, 1.0);
    sweep_low_pass(s, Curve(2000.0));
    return s;
}

// Bear: "mmf", a hum that ends in a puff of breath.
Signal maple_mmf() {
    Signal s = hum(0.32, 165.0, Curve{{0.0, -1.0}, {0.08, 1.0}, {0.32, -2.0}});
    mix(s, render(Puff{0.11, Curve(1500.0), 0.8, {0.015, 0.03, 0.5, 0.06}, 31}), 0.27, 0.2);
    return s;
}

// Bear: "mm-hm?", two hums, the second rising.
Signal maple_mm_hm() {
    Signal s = hum(0.15, 160.0, Curve{{0.0, 0.0}, {0.15, -1.0}});
    mix(s, hum(0.2, 160.0, Curve{{0.0, 0.0}, {0.2, 5.0}}), 0.2, 0.85);
    return s;
}

// Puppy: an open "a" vowel that bounces up and falls, roughening into "rf".
Signal bark(double seconds, double hz, Curve bend) {
    Tone tone;
    tone.seconds = seconds;
    tone.hz = hz;
    tone.bend = std::move(bend);
    tone.weights = harmonic_slope(28, 0.95);
    tone.spread_phases = true;
    tone.envelope = {0.006, 0.05, 0.7, 0.06};
    Signal s = render(tone);
    shape(s, [=](double t) {
        return 1.0 - 0.45 * ramp(t, 0.5 * seconds, 0.04) * (0.5 + 0.5 * cos_turns(70.0 * t));
    });
    s = formants(s,
                 {{Curve{{0.0, 650.0}, {0.3 * seconds, 900.0}, {seconds, 600.0}}, 4.0, 1.0},
                  {Curve{{0.0, 1200.0}, {seconds, 1000.0}}, 6.0, 0.8},
                  {Curve(2700.0), 8.0, 0.3}},
                 0.15);
    saturate(s, 1.0);
    sweep_low_pass(s, Curve(4000.0));
    return s;
}

Signal biscuit_arf() {
    Signal s = bark(0.21, 470.0, Curve{{0.0, -3.0}, {0.035, 4.0}, {0.21, -5.0}});
    mix(s, render(Puff{0.07, Curve(2200.0), 1.0, {0.01, 0.02, 0.5, 0.03}, 41}), 0.15, 0.12);
    return s;
}

// Puppy: "arf-arf", the second higher and keener.
Signal biscuit_arf_arf() {
    Signal s = bark(0.12, 500.0, Curve{{0.0, -3.0}, {0.03, 3.0}, {0.12, -4.0}});
    mix(s, bark(0.14, 560.0, Curve{{0.0, -3.0}, {0.03, 4.0}, {0.14, -4.0}}), 0.16);
    return s;
}

// Otter: a squeak with a fast trill in pitch and level, rising as it goes.
Signal olive_trill() {
    Tone tone;
    tone.seconds = 0.36;
    tone.hz = 1250.0;
    tone.bend = Curve{{0.0, -2.0}, {0.2, 2.0}, {0.36, 4.0}};
    tone.vibrato_hz = 22.0;
    tone.vibrato_semitones = 1.8;
    tone.vibrato_from = 0.03;
    tone.weights = {1.0, 0.3, 0.12, 0.04};
    tone.envelope = {0.015, 0.08, 0.6, 0.08};
    Signal s = render(tone);
    shape(s, [](double t) { return 0.75 + 0.25 * cos_turns(22.0 * t); });
    return s;
}

// Otter: "eep-eep-eep", stepping down.
Signal olive_eeps() {
    Signal s;
    const double starts[] = {0.0, 0.1, 0.2};
    const double pitches[] = {1500.0, 1400.0, 1300.0};
    const double gains[] = {1.0, 0.8, 0.65};
    for (int i = 0; i < 3; ++i) {
        mix(s, squeak(0.07, pitches[i], Curve{{0.0, -3.0}, {0.04, 3.0}, {0.07, 1.0}}), starts[i],
            gains[i]);
    }
    return s;
}

// Hedgehog: a sniff is a puff of high noise with a little snort under it.
Signal sniff(double seconds, uint32_t seed) {
    Signal s = render(Puff{
        seconds, Curve{{0.0, 2800.0}, {seconds, 4200.0}}, 3.0, {0.008, 0.015, 0.5, 0.02}, seed});
    mix(s, render(Puff{seconds * 0.9, Curve(900.0), 3.0, {0.008, 0.015, 0.5, 0.02}, seed + 100}),
        0.0, 0.4);
    saturate(s, 1.5);
    sweep_low_pass(s, Curve(8000.0));
    return s;
}

Signal tiny_squeak(double seconds, double hz, double rise) {
    Tone tone;
    tone.seconds = seconds;
    tone.hz = hz;
    tone.bend = Curve{{0.0, 0.0}, {seconds * 0.55, rise}, {seconds, rise - 2.0}};
    tone.weights = {1.0, 0.15};
    tone.envelope = {0.008, 0.03, 0.6, 0.03};
    return render(tone);
}

// Hedgehog: three sniffs, then a tiny squeak.
Signal clover_snuffle() {
    Signal s;
    const double gains[] = {0.8, 0.9, 1.0};
    for (uint32_t i = 0; i < 3; ++i) {
        mix(s, sniff(0.045, 51 + i), 0.075 * i, gains[i]);
    }
    mix(s, tiny_squeak(0.09, 2500.0, 3.0), 0.22, 0.9);
    return s;
}

// Hedgehog: four quick sniffs and two squeaks, the second higher.
Signal clover_sniff_squeak() {
    Signal s;
    for (uint32_t i = 0; i < 4; ++i) {
        mix(s, sniff(0.035, 61 + i), 0.05 * i, 0.85);
    }
    mix(s, tiny_squeak(0.05, 2700.0, 2.0), 0.21, 0.9);
    mix(s, tiny_squeak(0.06, 3000.0, 3.0), 0.28, 0.9);
    return s;
}

}  // namespace

const std::vector<FriendVoice>& friend_voices() {
    static const std::vector<FriendVoice> VOICES = {
        {"pip", "bunny", pip_squeak, pip_double_chirp},
        {"mochi", "cat", mochi_mew, mochi_mrrp},
        {"finn", "fox", finn_yip, finn_yip_yip},
        {"puddle", "frog", puddle_ribbit, puddle_croak},
        {"maple", "bear", maple_mmf, maple_mm_hm},
        {"biscuit", "puppy", biscuit_arf, biscuit_arf_arf},
        {"olive", "otter", olive_trill, olive_eeps},
        {"clover", "hedgehog", clover_snuffle, clover_sniff_squeak},
    };
    return VOICES;
}

}  // namespace tw::sound
