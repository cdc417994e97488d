// The frame clock: a ~60 Hz timer that runs only while some client wants frames, so an
// idle game has no timer at all. Each frame hands its clients the frame's duration.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <vector>

namespace tw {

class FrameTicker : public QObject {
    Q_OBJECT

  public:
    static constexpr int FRAME_MS = 16;
    using FrameCallback = std::function<void(double seconds)>;

    explicit FrameTicker(QObject* parent = nullptr);

    // Whether the timer runs: exactly when at least one client wants frames.
    bool running() const { return _timer.isActive(); }
    int active_clients() const { return _active; }

    // Runs one frame at once, with the time since the last one (tests, and a repaint that
    // cannot wait for the timer).
    void tick();

  private:
    friend class FrameClient;
    struct Entry {
        int id = 0;
        FrameCallback on_frame;
        bool active = false;
    };

    QTimer _timer;
    QElapsedTimer _since_frame;
    std::vector<Entry> _entries;
    int _next_id = 1;
    int _active = 0;

    int _add(FrameCallback on_frame);
    void _remove(int id);
    void _set_active(int id, bool active);
    Entry* _find(int id);
};

// One widget's claim on frames. Idle when made; it asks for frames while it animates and
// stops when it is done. Dropping the client stops its frames. Safe to outlive the ticker.
class FrameClient {
  public:
    FrameClient(FrameTicker& ticker, FrameTicker::FrameCallback on_frame);
    ~FrameClient();
    FrameClient(const FrameClient&) = delete;
    FrameClient& operator=(const FrameClient&) = delete;

    void request_frames();
    void stop_frames();
    bool wants_frames() const { return _wants; }

  private:
    QPointer<FrameTicker> _ticker;
    int _id = 0;
    bool _wants = false;
};

}  // namespace tw
