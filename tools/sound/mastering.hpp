// The finishing steps every sound goes through: no DC, faded ends, and levels set so the
// friends sound equally loud while no sample clips.
#pragma once

#include "dsp.hpp"

namespace tw::sound {

// Every file peaks here: −1 dBFS leaves room for resampling in the phone's mixer.
inline constexpr double PEAK_CEILING_DB = -1.0;
// Raised-cosine fades at both ends, so nothing clicks when a sound starts or is cut.
inline constexpr double FADE_SECONDS = 0.005;
// The most the limiter may take off a voice's peaks to bring it up to the common loudness.
inline constexpr double MAX_LIMITING_DB = 6.0;

double peak_of(const Signal& signal);

// The RMS of the 10 ms frames within 20 dB of the loudest one, so that the gaps between
// syllables do not make a sound count as quieter than it sounds.
double loudness_of(const Signal& signal);

// High-pass well below any voice: saturating a lopsided wave leaves an offset.
void remove_dc(Signal& signal);

// Drops the inaudible end (more than 60 dB under the peak), keeping `keep_seconds` of it
// for the fade to work on.
void trim_tail(Signal& signal, double keep_seconds);

// Both ends go to exactly zero over `seconds`.
void fade_ends(Signal& signal, double seconds);

// Scales so that the largest sample is `ceiling`; silence stays silent.
void scale_peak_to(Signal& signal, double ceiling);

// A look-ahead limiter: the gain dips smoothly around every sample that would pass
// `ceiling`, never below what that sample needs and never with a jump.
void limit(Signal& signal, double ceiling);

// Brings the loudness to `target` with the peak at `ceiling`, limiting where the sound's
// peaks stand further above its loudness than that allows. Returns how many decibels the
// limiter took off the highest peak (0 when it did nothing).
double match_loudness(Signal& signal, double target, double ceiling);

}  // namespace tw::sound
