// The lock file and the knock on the local socket.
#include "qt/qt_single_instance.hpp"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>

namespace tw {

namespace {

constexpr int KNOCK_WAIT_MS = 1000;
const QByteArray KNOCK = QByteArrayLiteral("come forward\n");

// One socket name per save directory, short enough for every platform's limit.
QString server_name_for(const QString& dir) {
    const QByteArray path = QFileInfo(dir).absoluteFilePath().toUtf8();
    return QStringLiteral("tumblewick-") +
           QString::fromLatin1(
               QCryptographicHash::hash(path, QCryptographicHash::Sha256).toHex().left(24));
}

}  // namespace

SingleInstance::SingleInstance(const QString& save_dir, QObject* parent)
    : QObject(parent), _server_name(server_name_for(save_dir)) {
    QDir().mkpath(save_dir);
    _lock = std::make_unique<QLockFile>(QDir(save_dir).filePath(QString::fromLatin1(LOCK_NAME)));
    // Only a dead holder makes a lock stale, never its age: a copy that is merely slow (or
    // stopped in a debugger) keeps it.
    _lock->setStaleLockTime(0);
    if (_lock->tryLock(0)) {
        _outcome = Outcome::FIRST;
        _listen();
        return;
    }
    switch (_lock->error()) {
        case QLockFile::LockFailedError:
            _outcome = Outcome::ALREADY_OPEN;
            break;
        case QLockFile::PermissionError:
            _error = QStringLiteral("no permission to create ") + _lock->fileName();
            _outcome = Outcome::NO_LOCK;
            break;
        default:
            _error = QStringLiteral("cannot create ") + _lock->fileName();
            _outcome = Outcome::NO_LOCK;
            break;
    }
}

SingleInstance::~SingleInstance() {
    _server.close();
    if (_outcome == Outcome::FIRST) _lock->unlock();
}

void SingleInstance::_listen() {
    // A socket left by a copy that was killed would refuse the name.
    QLocalServer::removeServer(_server_name);
    _server.setSocketOptions(QLocalServer::UserAccessOption);
    if (!_server.listen(_server_name)) return;  // no knock then; the lock still holds
    connect(&_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = _server.nextPendingConnection()) {
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (socket->readAll().contains(KNOCK.trimmed()) && _bring_forward) {
                    _bring_forward();
                }
                socket->disconnectFromServer();
            });
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

void SingleInstance::on_knock(std::function<void()> bring_forward) {
    _bring_forward = std::move(bring_forward);
}

bool SingleInstance::knock() {
    QLocalSocket socket;
    socket.connectToServer(_server_name);
    if (!socket.waitForConnected(KNOCK_WAIT_MS)) return false;
    socket.write(KNOCK);
    return socket.waitForBytesWritten(KNOCK_WAIT_MS);
}

}  // namespace tw
