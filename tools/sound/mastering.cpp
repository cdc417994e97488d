// The finishing steps every sound goes through.
#include "mastering.hpp"

#include <algorithm>
#include <cmath>
#include <deque>

#include "portable_math.hpp"

namespace tw::sound {

namespace {

constexpr size_t FRAME = RATE / 100;  // 10 ms
constexpr double GATE = 0.01;         // −20 dB in power
constexpr double DC_CUTOFF_HZ = 20.0;
constexpr double TAIL_FLOOR_DB = -60.0;
constexpr size_t LIMIT_HOLD = RATE / 200;    // 5 ms each side of a peak
constexpr size_t LIMIT_SMOOTH = RATE / 250;  // ≤ the hold, which keeps every peak under

// The smallest value of `values` within `reach` samples of each index.
std::vector<double> sliding_minimum(const std::vector<double>& values, size_t reach) {
    const size_t n = values.size();
    std::vector<double> out(n, 1.0);
    std::deque<size_t> window;  // indices with ascending values
    size_t next = 0;
    for (size_t i = 0; i < n; ++i) {
        for (; next < n && next < i + reach; ++next) {
            while (!window.empty() && values[window.back()] >= values[next])
                window.pop_back();
            window.push_back(next);
        }
        while (window.front() + reach <= i)
            window.pop_front();
        out[i] = values[window.front()];
    }
    return out;
}

// The mean of `values` within `reach` samples of each index (fewer at the ends).
std::vector<double> sliding_mean(const std::vector<double>& values, size_t reach) {
    const size_t n = values.size();
    std::vector<double> prefix(n + 1, 0.0);
    for (size_t i = 0; i < n; ++i) {
        prefix[i + 1] = prefix[i] + values[i];
    }
    std::vector<double> out(n, 1.0);
    for (size_t i = 0; i < n; ++i) {
        const size_t lo = i + 1 > reach ? i + 1 - reach : 0;
        const size_t hi = std::min(n, i + reach);
        out[i] = (prefix[hi] - prefix[lo]) / double(hi - lo);
    }
    return out;
}

}  // namespace

double peak_of(const Signal& signal) {
    double peak = 0.0;
    for (double x : signal) {
        peak = std::max(peak, std::fabs(x));
    }
    return peak;
}

double loudness_of(const Signal& signal) {
    std::vector<double> powers;
    for (size_t start = 0; start < signal.size(); start += FRAME) {
        const size_t end = std::min(signal.size(), start + FRAME);
        double sum = 0.0;
        for (size_t i = start; i < end; ++i) {
            sum += signal[i] * signal[i];
        }
        powers.push_back(sum / double(end - start));
    }
    if (powers.empty()) return 0.0;
    const double loudest = *std::max_element(powers.begin(), powers.end());
    double sum = 0.0;
    size_t counted = 0;
    for (double p : powers) {
        if (p < loudest * GATE) continue;
        sum += p;
        ++counted;
    }
    return std::sqrt(sum / double(counted));
}

void remove_dc(Signal& signal) {
    // A filter rather than subtracting the mean, which would leave a step at every gap.
    Biquad high(Biquad::Kind::high_pass, DC_CUTOFF_HZ, 0.707);
    for (double& x : signal) {
        x = high.process(x);
    }
}

void trim_tail(Signal& signal, double keep_seconds) {
    const double floor = peak_of(signal) * db_gain(TAIL_FLOOR_DB);
    size_t end = signal.size();
    while (end > 0 && std::fabs(signal[end - 1]) < floor)
        --end;
    signal.resize(std::min(signal.size(), end + samples_for(keep_seconds)));
}

void fade_ends(Signal& signal, double seconds) {
    const size_t n = signal.size();
    const size_t length = std::min(samples_for(seconds), n / 2);
    if (length == 0) return;
    for (size_t i = 0; i < length; ++i) {
        const double gain = ease(double(i) / double(length));
        signal[i] *= gain;
        signal[n - 1 - i] *= gain;
    }
}

void scale_peak_to(Signal& signal, double ceiling) {
    const double peak = peak_of(signal);
    if (peak <= 0.0) return;
    for (double& x : signal) {
        x *= ceiling / peak;
    }
}

void limit(Signal& signal, double ceiling) {
    std::vector<double> needed(signal.size(), 1.0);
    for (size_t i = 0; i < signal.size(); ++i) {
        const double size = std::fabs(signal[i]);
        if (size > ceiling) needed[i] = ceiling / size;
    }
    // Every gain that the smoothing averages lies within the hold of the sample, so each
    // sample ends at or under the ceiling.
    const std::vector<double> gain =
        sliding_mean(sliding_minimum(needed, LIMIT_HOLD), LIMIT_SMOOTH);
    for (size_t i = 0; i < signal.size(); ++i) {
        signal[i] *= gain[i];
    }
}

double match_loudness(Signal& signal, double target, double ceiling) {
    const Signal dry = signal;
    const double dry_loudness = loudness_of(dry);
    if (dry_loudness <= 0.0) return 0.0;
    // Past this much limiting a voice would be squashed flat; it stays quieter instead,
    // which the loudness spread then shows.
    const double most_gain = ceiling / peak_of(dry) * db_gain(MAX_LIMITING_DB);
    double gain = std::min(most_gain, target / dry_loudness);
    constexpr int ROUNDS = 60;
    for (int round = 0; round < ROUNDS; ++round) {
        for (size_t i = 0; i < dry.size(); ++i) {
            signal[i] = dry[i] * gain;
        }
        limit(signal, ceiling);
        scale_peak_to(signal, ceiling);
        const double reached = loudness_of(signal);
        if (std::fabs(reached / target - 1.0) < 1e-4) break;
        gain = std::min(most_gain, gain * target / reached);
    }
    const double over = peak_of(dry) * gain / ceiling;
    return over > 1.0 ? 20.0 * std::log10(over) : 0.0;
}

}  // namespace tw::sound
