// One copy of the game per save directory: the first copy holds a lock file in the directory
// (QLockFile, so a copy that crashed or was killed never locks the player out) and listens on a
// local socket; a later copy finds the lock held by a live process, knocks so that the first
// window comes forward, and leaves without touching the save.
#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

namespace tw {

class SingleInstance : public QObject {
    Q_OBJECT

  public:
    static constexpr const char* LOCK_NAME = "tumblewick.lock";

    enum class Outcome {
        FIRST,         // this copy holds the lock
        ALREADY_OPEN,  // a live copy holds it
        NO_LOCK,       // the lock could not be made (full, read-only, unreachable): play on
    };

    // Takes the lock at once, before anything else touches `save_dir` (which is created
    // when missing, since the lock lives in it).
    explicit SingleInstance(const QString& save_dir, QObject* parent = nullptr);
    ~SingleInstance() override;

    Outcome outcome() const { return _outcome; }
    // What kept the lock from being made, for the log; empty otherwise.
    QString error() const { return _error; }

    // The first copy: `bring_forward` runs on the main thread whenever a later copy knocks.
    void on_knock(std::function<void()> bring_forward);
    // A later copy: asks the first one to come forward; true when it was heard.
    bool knock();

  private:
    std::unique_ptr<QLockFile> _lock;
    QLocalServer _server;
    QString _server_name;
    Outcome _outcome = Outcome::NO_LOCK;
    QString _error;
    std::function<void()> _bring_forward;

    void _listen();
};

}  // namespace tw
