// Headless port implementations.
#include "ports_std/headless_ports.hpp"

#include <algorithm>
#include <cstdio>

namespace tw {

std::optional<SampleId> SilentAudioOut::load_sample(const std::string&) {
    return std::nullopt;
}

std::optional<SampleId> SilentAudioOut::load_pcm16_mono(const std::string& pcm,
                                                        int sample_rate_hz) {
    if (pcm.size() < 2 || sample_rate_hz <= 0) return std::nullopt;
    _lengths.push_back(static_cast<double>(pcm.size() / 2) / sample_rate_hz);
    return static_cast<SampleId>(_lengths.size() - 1);
}

double SilentAudioOut::length_seconds(SampleId sample) const {
    if (sample < 0 || static_cast<size_t>(sample) >= _lengths.size()) return 0.0;
    return _lengths[sample];
}

void SilentAudioOut::set_sample(const std::string& channel, std::optional<SampleId> sample) {
    auto it = _channels.find(channel);
    if (it != _channels.end()) it->second = sample;
}

std::optional<SampleId> SilentAudioOut::sample_on(const std::string& channel) const {
    auto it = _channels.find(channel);
    return it == _channels.end() ? std::nullopt : it->second;
}

void QueueScheduler::after_ms(int64_t delay_ms, TimerMode, Callback callback) {
    _timers.push_back(
        {_clock.monotonic_ms() + std::max<int64_t>(0, delay_ms), std::move(callback)});
}

void QueueScheduler::run_due() {
    // Callbacks may schedule more; always run the earliest due timer next.
    for (;;) {
        auto it =
            std::min_element(_timers.begin(), _timers.end(),
                             [](const Timer& a, const Timer& b) { return a.due_ms < b.due_ms; });
        if (it == _timers.end() || it->due_ms > _clock.monotonic_ms()) return;
        Callback callback = std::move(it->callback);
        _timers.erase(it);
        callback();
    }
}

void QueueScheduler::run_frame() {
    std::vector<Callback> frame;
    frame.swap(_frame);
    for (auto& callback : frame)
        callback();
}

void StderrLog::error(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace tw
