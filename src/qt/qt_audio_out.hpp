// The audio output on QSoundEffect: one player per channel, samples as WAV files (embedded
// resources, or raw PCM written out as WAV into a temporary directory).
#pragma once

#include <QSoundEffect>
#include <QTemporaryDir>
#include <QUrl>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/audio_out.hpp"

namespace tw {

class QtAudioOut : public AudioOut {
  public:
    // `resource_root` is where the embedded resources live (":/" in the game). `has_device`
    // defaults to whether the system offers an audio output now. Without one no player is
    // made, since Qt complains at every player made or played: the lack is reported once,
    // here, and every sound is silently skipped.
    explicit QtAudioOut(QString resource_root = QStringLiteral(":/"),
                        std::optional<bool> has_device = std::nullopt);
    static inline const char* NO_DEVICE_LOG = "No audio device detected; the game plays silently.";
    bool has_device() const { return _has_device; }
    // Waits (briefly) for sample loads still in flight: see _loading.
    ~QtAudioOut() override;
    QtAudioOut(const QtAudioOut&) = delete;
    QtAudioOut& operator=(const QtAudioOut&) = delete;

    void create_channel(const std::string& channel) override;
    bool has_channel(const std::string& channel) const override;

    // Takes uncompressed PCM WAV files only, since that is all QSoundEffect plays.
    std::optional<SampleId> load_sample(const std::string& path) override;
    std::optional<SampleId> load_pcm16_mono(const std::string& pcm, int sample_rate_hz) override;
    double length_seconds(SampleId sample) const override;

    void set_sample(const std::string& channel, std::optional<SampleId> sample) override;
    std::optional<SampleId> sample_on(const std::string& channel) const override;

    // QSoundEffect cannot change the playback rate, so `pitch` is ignored; the game only
    // ever asks for 1.0.
    void play(const std::string& channel, double volume_db, double pitch) override;
    void stop(const std::string& channel) override;
    bool is_playing(const std::string& channel) const override;

    // Where a sample is played from, for diagnostics and tests.
    QUrl url_of(SampleId sample) const;

    // Decibels to QSoundEffect's linear volume in 0..1.
    static float linear_volume(double volume_db);

  private:
    struct Sample {
        QUrl url;
        double seconds = 0.0;
    };
    struct Channel {
        std::unique_ptr<QSoundEffect> player;
        std::optional<SampleId> sample;
    };

    QString _resource_root;
    bool _has_device = true;
    std::vector<Sample> _samples;
    std::map<std::string, SampleId> _by_path;
    std::map<std::string, Channel> _channels;
    std::unique_ptr<QTemporaryDir> _pcm_dir;  // made on the first raw sample
    // Players taken off a channel while their sample was loading. Qt's loader thread goes on
    // with such a load regardless, and when the application ends first it races Qt's own
    // teardown (freed memory read, objects leaked); so each stays until its load settles.
    std::vector<std::unique_ptr<QSoundEffect>> _loading;

    SampleId _add(QUrl url, double seconds);
    void _retire_if_loading(Channel& channel);
    bool _any_loading() const;
};

}  // namespace tw
