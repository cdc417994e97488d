// Port: the main audio output as named channels, one player per channel, each holding at
// most one sample. Starting a channel that is sounding restarts it; it never layers copies.
#pragma once

#include <optional>
#include <string>

namespace tw {

// A decoded sample owned by the output. Loading the same path twice may give the same id.
using SampleId = int;

class AudioOut {
  public:
    virtual ~AudioOut() = default;

    // Creates a silent player without a sample; a second call for the same name does nothing.
    virtual void create_channel(const std::string& channel) = 0;
    virtual bool has_channel(const std::string& channel) const = 0;

    // Decodes a sample from a read-only resource path; nothing when the decoder cannot.
    virtual std::optional<SampleId> load_sample(const std::string& path) = 0;
    // Takes headerless little-endian 16-bit mono PCM as a sample; nothing when it cannot.
    virtual std::optional<SampleId> load_pcm16_mono(const std::string& pcm, int sample_rate_hz) = 0;
    // Seconds of audio in a loaded sample.
    virtual double length_seconds(SampleId sample) const = 0;

    // Puts a sample (or none) on a channel's player. Unknown channels are ignored.
    virtual void set_sample(const std::string& channel, std::optional<SampleId> sample) = 0;
    virtual std::optional<SampleId> sample_on(const std::string& channel) const = 0;

    // Plays the channel's sample from its start at the given volume and pitch.
    virtual void play(const std::string& channel, double volume_db, double pitch) = 0;
    virtual void stop(const std::string& channel) = 0;
    virtual bool is_playing(const std::string& channel) const = 0;
};

}  // namespace tw
