// Higher-level pieces the recipes are made of: pitched tones, formant filters, noise puffs
// and amplitude shapes.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "dsp.hpp"

namespace tw::sound {

// One pitched note.
struct Tone {
    double seconds = 0.2;
    double hz = 440.0;        // the base pitch
    Curve bend = Curve(0.0);  // semitones above the base, over time
    double vibrato_hz = 0.0;
    double vibrato_semitones = 0.0;
    double vibrato_from = 0.0;         // seconds before the vibrato has faded in
    std::vector<double> weights{1.0};  // harmonic amplitudes, fundamental first
    bool spread_phases = false;        // see harmonics()
    Adsr envelope;
    // Frequency modulation: a sine at fm_ratio × the pitch moving the phase by fm_index.
    double fm_ratio = 0.0;
    Curve fm_index = Curve(0.0);
};

Signal render(const Tone& tone);

// A vocal-tract resonance: a band-pass whose centre follows `hz` over time.
struct Formant {
    Curve hz;
    double q = 5.0;
    double gain = 1.0;
};

// The sum of the formants' band-passes of `source`, plus `dry` of the source itself. The
// result is a little longer than the source: it holds the resonances' ring-out.
Signal formants(const Signal& source, const std::vector<Formant>& resonances, double dry = 0.0);

// Band-passed noise under an envelope: breaths, sniffs, puffs.
struct Puff {
    double seconds = 0.05;
    Curve hz = Curve(3000.0);
    double q = 1.5;
    Adsr envelope;
    uint32_t seed = 1;
};

Signal render(const Puff& puff);

// Multiplies each sample by shape(t), t in seconds from the start.
void shape(Signal& signal, const std::function<double(double)>& gain);

// A low-pass whose cutoff follows `hz` over time, for sounds that open and close. Grows the
// signal by the filter's ring-out.
void sweep_low_pass(Signal& signal, const Curve& hz, double q = 0.707);

// Soft saturation for grit and warmth: at drive d the loudest moment is squeezed by a
// factor 1 + d against the quietest; drive 0 leaves the signal alone.
void saturate(Signal& signal, double drive);

// Pulses between 0 and 1 at `hz`; sharpness 1 is a plain raised cosine, more gives narrower
// pulses with longer gaps between them.
double pulses(double t, double hz, double sharpness);

}  // namespace tw::sound
