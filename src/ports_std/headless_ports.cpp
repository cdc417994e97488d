// Headless port implementations.
#include "ports_std/headless_ports.hpp"

#include <cstdio>

namespace tw {

// Stands in for sound output with bookkeeping alone. PCM data is measured and dropped, and a
// sample's id is its index in _lengths; a sample asked for by path is never loaded.
std::optional<SampleId> SilentAudioOut::load_sample(const std::string&) {
    return std::nullopt;
}

std::optional<SampleId> SilentAudioOut::load_pcm16_mono(const std::string& pcm,
                                                        int sample_rate_hz) {
    if (pcm.size() < 2 || sample_rate_hz <= 0) return std::nullopt;
    const size_t samples = pcm.size() / 2;  // 16-bit samples; an odd last byte is no sample
    // 88200 bytes at 44100 Hz are 44100 samples, so 1.0 second.
    _lengths.push_back(static_cast<double>(samples) / sample_rate_hz);
    return static_cast<SampleId>(_lengths.size() - 1);
}

double SilentAudioOut::length_seconds(SampleId sample) const {
    if (sample < 0 || static_cast<size_t>(sample) >= _lengths.size()) return 0.0;
    return _lengths[sample];
}

void SilentAudioOut::set_sample(const std::string& channel, std::optional<SampleId> sample) {
    auto it = _channels.find(channel);
    // A channel must have been created first; setting a sample on an unknown name does nothing and
    // does not add it.
    if (it != _channels.end()) it->second = sample;
}

std::optional<SampleId> SilentAudioOut::sample_on(const std::string& channel) const {
    auto it = _channels.find(channel);
    return it == _channels.end() ? std::nullopt : it->second;
}

void StderrLog::error(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace tw
