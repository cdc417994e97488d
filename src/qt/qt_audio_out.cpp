// QSoundEffect players and the small WAV reader and writer they need.
#include "qt/qt_audio_out.hpp"

#include <QAudioDevice>
#include <QMediaDevices>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>

namespace tw {

namespace {

// Milliseconds. It bounds the destructor's wait, so a load that never settles cannot hold up
// shutdown for long.
constexpr int LOAD_SETTLE_MS = 1000;

// Works at any alignment but checks no bounds: the caller must know that four bytes exist at `at`.
// wav_seconds makes sure of it with its at + 8 and body + 16 tests.
uint32_t read_u32(const QByteArray& bytes, qsizetype at) {
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

uint16_t read_u16(const QByteArray& bytes, qsizetype at) {
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

// Seconds of audio in an uncompressed PCM WAV file, or a negative value when the bytes are
// not one.
double wav_seconds(const QByteArray& bytes) {
    // The RIFF size in bytes 4 to 7 is not compared with the file, so a header whose writer left
    // it open still passes.
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE") return -1;
    uint16_t format = 0;
    uint16_t channels = 0;
    uint32_t rate = 0;
    uint16_t bits = 0;
    qsizetype at = 12;
    // Walks the chunks, each a four-byte id and a four-byte size before its body, so unknown ones
    // are stepped over. The format must come before the samples: a data chunk met first finds
    // these fields still zero and gives -1.
    while (at + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(at, 4);
        const qsizetype size = read_u32(bytes, at + 4);
        const qsizetype body = at + 8;
        // Bytes 8 to 13 of the body, the byte rate and block size, are skipped because the frame
        // size is worked out from channels and bits below.
        if (id == "fmt " && size >= 16 && body + 16 <= bytes.size()) {
            format = read_u16(bytes, body);
            channels = read_u16(bytes, body + 2);
            rate = read_u32(bytes, body + 4);
            bits = read_u16(bytes, body + 14);
        } else if (id == "data") {
            // Format 1 is PCM. Refusing zero channels, rate or bits also keeps the divisions below
            // from dividing by zero.
            if (format != 1 || channels == 0 || rate == 0 || bits == 0 || bits % 8 != 0) {
                return -1;
            }
            // A writer that streamed the file may leave the size open; count what is there.
            const qsizetype present = std::min<qsizetype>(size, bytes.size() - body);
            const int sample_bytes = bits / 8;  // whole bytes per sample
            const double frame_bytes = double(channels) * sample_bytes;
            // A partial last frame is dropped. With 16-bit stereo at 44100 Hz a frame is 4 bytes,
            // so 176402 bytes hold 44100 whole frames, or 1.0 second.
            return std::floor(double(present) / frame_bytes) / double(rate);
        }
        // A chunk of 5 bytes whose body starts at 44 puts the next header at 50, not 49.
        at = body + size + (size & 1);  // chunks are padded to even sizes
    }
    return -1;
}

void put_u32(QByteArray& out, uint32_t v) {
    char b[4];
    qToLittleEndian<quint32>(v, b);
    out.append(b, 4);
}

void put_u16(QByteArray& out, uint16_t v) {
    char b[2];
    qToLittleEndian<quint16>(v, b);
    out.append(b, 2);
}

// Builds the 44-byte header and copies the samples unchanged, so they must already be
// little-endian. The caller keeps pcm_bytes even and small enough that adding 36 cannot wrap.
QByteArray mono16_wav(const char* pcm, uint32_t pcm_bytes, uint32_t rate) {
    QByteArray out;
    out.reserve(static_cast<qsizetype>(pcm_bytes) + 44);
    out.append("RIFF");
    // Counts everything after this field: 36 more header bytes and the samples.
    put_u32(out, 36 + pcm_bytes);
    out.append("WAVEfmt ");
    put_u32(out, 16);
    put_u16(out, 1);  // PCM
    put_u16(out, 1);  // mono
    put_u32(out, rate);
    // Bytes per second: one mono frame is 2 bytes, so 22050 Hz gives 44100.
    put_u32(out, rate * 2);
    put_u16(out, 2);
    put_u16(out, 16);
    out.append("data");
    put_u32(out, pcm_bytes);
    out.append(pcm, static_cast<qsizetype>(pcm_bytes));
    return out;
}

}  // namespace

// The device question is settled here for the object's lifetime; later code tests _has_device or a
// null player.
QtAudioOut::QtAudioOut(QString resource_root, std::optional<bool> has_device)
    : _resource_root(std::move(resource_root)),
      _has_device(has_device.value_or(!QMediaDevices::audioOutputs().isEmpty())) {
    if (!_has_device) qWarning("%s", NO_DEVICE_LOG);
}

QtAudioOut::~QtAudioOut() {
    // Without an application object there is no event loop to deliver the status changes waited
    // for below.
    if (QCoreApplication::instance() == nullptr) return;
    // A load settles through the event loop; a second is far more than a WAV file needs.
    const QDeadlineTimer deadline(LOAD_SETTLE_MS);
    while (_any_loading() && !deadline.hasExpired()) {
        // Leaving out user input keeps clicks and keys from reaching the game while it is being
        // torn down.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

bool QtAudioOut::_any_loading() const {
    const auto loading = [](const QSoundEffect* p) {
        return p != nullptr && p->status() == QSoundEffect::Loading;
    };
    return std::any_of(_loading.begin(), _loading.end(),
                       [&](const auto& p) { return loading(p.get()); }) ||
           std::any_of(_channels.begin(), _channels.end(),
                       [&](const auto& c) { return loading(c.second.player.get()); });
}

// Must run before a channel's source changes. Settled players are dropped from _loading first,
// which keeps the list from growing; a player that is not loading stays on its channel for reuse.
void QtAudioOut::_retire_if_loading(Channel& channel) {
    std::erase_if(_loading, [](const auto& p) { return p->status() != QSoundEffect::Loading; });
    if (!channel.player || channel.player->status() != QSoundEffect::Loading) return;
    channel.player->stop();  // a play asked for while loading must not start later
    channel.player->setMuted(true);
    _loading.push_back(std::move(channel.player));
    // The move left the channel without a player, so it gets a fresh one for the next source.
    channel.player = _has_device ? std::make_unique<QSoundEffect>() : nullptr;
}

// 0 dB gives 1.0 and -20 dB gives 0.1; a positive level is clamped to 1.0, so nothing is
// amplified.
float QtAudioOut::linear_volume(double volume_db) {
    return static_cast<float>(std::clamp(std::pow(10.0, volume_db / 20.0), 0.0, 1.0));
}

// Creating a channel again keeps its player and sample. Without a device the channel still exists,
// with a null player, so has_channel and sample_on answer as usual.
void QtAudioOut::create_channel(const std::string& channel) {
    if (_channels.count(channel) > 0) return;
    Channel& made = _channels[channel];
    if (_has_device) made.player = std::make_unique<QSoundEffect>();
}

bool QtAudioOut::has_channel(const std::string& channel) const {
    return _channels.count(channel) > 0;
}

// The id is the index in _samples. Entries are never removed or reordered, so an id stays valid as
// long as this object.
SampleId QtAudioOut::_add(QUrl url, double seconds) {
    _samples.push_back({std::move(url), seconds});
    return static_cast<SampleId>(_samples.size() - 1);
}

// Only successes are remembered in _by_path, so a path that failed is tried again on the next
// call.
std::optional<SampleId> QtAudioOut::load_sample(const std::string& path) {
    if (const auto it = _by_path.find(path); it != _by_path.end()) return it->second;
    if (path.empty() || path.front() == '/') return std::nullopt;
    QFile file(_resource_root + QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const double seconds = wav_seconds(file.readAll());
    if (seconds < 0) return std::nullopt;
    // QFile reads resources as ":/x" but a QUrl needs "qrc:/x", hence the prefix for a root that
    // starts with a colon.
    QUrl url = _resource_root.startsWith(QLatin1Char(':'))
                   ? QUrl(QStringLiteral("qrc") + _resource_root + QString::fromStdString(path))
                   : QUrl::fromLocalFile(file.fileName());
    const SampleId id = _add(std::move(url), seconds);
    _by_path[path] = id;
    return id;
}

std::optional<SampleId> QtAudioOut::load_pcm16_mono(const std::string& pcm, int sample_rate_hz) {
    // Drops an odd trailing byte, half a sample: 5 bytes become 4.
    const size_t bytes = pcm.size() & ~size_t{1};
    // The upper bound keeps the header's 32-bit sizes from wrapping.
    if (bytes == 0 || sample_rate_hz <= 0 || bytes > 0x7FFF0000u) return std::nullopt;
    if (!_pcm_dir) _pcm_dir = std::make_unique<QTemporaryDir>();
    if (!_pcm_dir->isValid()) return std::nullopt;
    // The sample count makes the name unique. A failed write adds no sample, so the next attempt
    // takes the same name and truncates the leftover.
    const QString name = _pcm_dir->filePath(QStringLiteral("pcm_%1.wav").arg(_samples.size()));
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return std::nullopt;
    const QByteArray wav =
        mono16_wav(pcm.data(), static_cast<uint32_t>(bytes), static_cast<uint32_t>(sample_rate_hz));
    if (file.write(wav) != wav.size()) return std::nullopt;
    // Flushes the file to disk before a player can open it by its URL.
    file.close();
    const auto samples = bytes / 2;  // 16-bit samples
    return _add(QUrl::fromLocalFile(name), double(samples) / sample_rate_hz);
}

double QtAudioOut::length_seconds(SampleId sample) const {
    if (sample < 0 || static_cast<size_t>(sample) >= _samples.size()) return 0.0;
    return _samples[static_cast<size_t>(sample)].seconds;
}

QUrl QtAudioOut::url_of(SampleId sample) const {
    if (sample < 0 || static_cast<size_t>(sample) >= _samples.size()) return {};
    return _samples[static_cast<size_t>(sample)].url;
}

void QtAudioOut::set_sample(const std::string& channel, std::optional<SampleId> sample) {
    const auto it = _channels.find(channel);
    if (it == _channels.end()) return;
    // An unknown id empties the channel, just as passing no sample does.
    if (sample && (*sample < 0 || static_cast<size_t>(*sample) >= _samples.size())) {
        sample.reset();
    }
    _retire_if_loading(it->second);
    it->second.sample = sample;
    if (it->second.player) it->second.player->setSource(sample ? url_of(*sample) : QUrl());
}

std::optional<SampleId> QtAudioOut::sample_on(const std::string& channel) const {
    const auto it = _channels.find(channel);
    return it == _channels.end() ? std::nullopt : it->second.sample;
}

void QtAudioOut::play(const std::string& channel, double volume_db, double) {
    const auto it = _channels.find(channel);
    if (it == _channels.end() || !it->second.sample || !it->second.player) return;
    QSoundEffect& player = *it->second.player;
    // One player per channel means a new play cuts off the old sound and starts from the
    // beginning.
    if (player.isPlaying()) player.stop();
    player.setVolume(linear_volume(volume_db));
    // A sample still loading starts as soon as it is ready.
    player.play();
}

void QtAudioOut::stop(const std::string& channel) {
    const auto it = _channels.find(channel);
    if (it != _channels.end() && it->second.player) it->second.player->stop();
}

bool QtAudioOut::is_playing(const std::string& channel) const {
    const auto it = _channels.find(channel);
    return it != _channels.end() && it->second.player && it->second.player->isPlaying();
}

}  // namespace tw
