// Higher-level pieces the recipes are made of.
#include "voice_kit.hpp"

#include <algorithm>
#include <cmath>

#include "portable_math.hpp"

namespace tw::sound {

namespace {

// Filters that glide are retuned this often; their centres move slowly next to it.
constexpr size_t RETUNE_EVERY = 16;
// Filters keep ringing after their input ends; cutting that off mid-sound would click.
constexpr double RING_OUT_SECONDS = 0.02;

}  // namespace

Signal render(const Tone& tone) {
    Signal out(samples_for(tone.seconds), 0.0);
    Phase carrier;
    Phase modulator;
    Phase vibrato;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = seconds_at(i);
        const double wobble = tone.vibrato_semitones * ramp(t, 0.0, tone.vibrato_from) *
                              sin_turns(vibrato.step(tone.vibrato_hz));
        // Bend and vibrato add up in semitones before becoming one ratio, so the wobble is equally
        // wide at any pitch; a sum of 12 doubles `hz`.
        const double f0 = tone.hz * semitones(tone.bend.at(t) + wobble);
        double phase = carrier.step(f0);
        if (tone.fm_ratio > 0.0) {
            // Phases count in turns, so the index, in radians, is divided by 2π: an index of 2
            // moves the phase by at most 0.32 turns. The modulator steps at a multiple of the
            // current f0, so it follows bend and vibrato.
            phase += tone.fm_index.at(t) * sin_turns(modulator.step(f0 * tone.fm_ratio)) / (2 * PI);
        }
        out[i] = harmonics(phase, f0, tone.weights, tone.spread_phases) *
                 tone.envelope.at(t, tone.seconds);
    }
    return out;
}

Signal formants(const Signal& source, const std::vector<Formant>& resonances, double dry) {
    Signal out(source.size() + samples_for(RING_OUT_SECONDS), 0.0);
    // The resonances work side by side: each filters the untouched source and adds to `out`, so
    // their order carries no meaning.
    for (const Formant& f : resonances) {
        Biquad band(Biquad::Kind::band_pass, f.hz.at(0.0), f.q);
        for (size_t i = 0; i < out.size(); ++i) {
            if (i % RETUNE_EVERY == 0) band.tune(f.hz.at(seconds_at(i)), f.q);
            // Past the end of the source the filter is fed zeros, which lets its ringing fill the
            // extra 20 ms.
            out[i] += f.gain * band.process(i < source.size() ? source[i] : 0.0);
        }
    }
    for (size_t i = 0; i < source.size(); ++i) {
        out[i] += dry * source[i];
    }
    return out;
}

Signal render(const Puff& puff) {
    Signal out(samples_for(puff.seconds), 0.0);
    Noise noise(puff.seed);
    Biquad band(Biquad::Kind::band_pass, puff.hz.at(0.0), puff.q);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = seconds_at(i);
        if (i % RETUNE_EVERY == 0) band.tune(puff.hz.at(t), puff.q);
        // The envelope comes after the filter, so it also shapes the filter's own ringing.
        out[i] = band.process(noise.next()) * puff.envelope.at(t, puff.seconds);
    }
    return out;
}

void shape(Signal& signal, const std::function<double(double)>& gain) {
    for (size_t i = 0; i < signal.size(); ++i) {
        signal[i] *= gain(seconds_at(i));
    }
}

void sweep_low_pass(Signal& signal, const Curve& hz, double q) {
    // The added zeros are input for the loop below, which overwrites them with the filter's
    // ringing.
    signal.resize(signal.size() + samples_for(RING_OUT_SECONDS), 0.0);
    Biquad low(Biquad::Kind::low_pass, hz.at(0.0), q);
    for (size_t i = 0; i < signal.size(); ++i) {
        if (i % RETUNE_EVERY == 0) low.tune(hz.at(seconds_at(i)), q);
        signal[i] = low.process(signal[i]);
    }
}

void saturate(Signal& signal, double drive) {
    double peak = 0.0;
    for (double x : signal) {
        peak = std::max(peak, std::fabs(x));
    }
    if (drive <= 0.0 || peak <= 0.0) return;
    // x / (1 + |x|) is odd, so it adds no DC; the level is set later anyway.
    for (double& x : signal) {
        // Dividing by the peak makes `drive` act the same at any input level. At drive 3 the peak
        // becomes 3 / 4 = 0.75 and a sample at half the peak 1.5 / 2.5 = 0.6.
        const double d = x / peak * drive;
        x = d / (1.0 + std::fabs(d));
    }
}

double pulses(double t, double hz, double sharpness) {
    const double c = 0.5 - 0.5 * cos_turns(t * hz);
    // Raises c to the power `sharpness` through its logarithm: a quarter of the way through a
    // cycle c is 0.5, and sharpness 3 makes that 0.125. Zero has no logarithm, so the trough is
    // returned directly.
    return c <= 0.0 ? 0.0 : exp_of(sharpness * log_of(c));
}

}  // namespace tw::sound
