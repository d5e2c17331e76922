#include "launcher/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>

namespace {

const char* const LockName = "korvane-launcher.lock";
const char* const SocketName = "korvane-launcher.socket";
const QByteArray RaiseMessage = QByteArrayLiteral("raise\n");
constexpr int ConnectTimeoutMs = 2000;
constexpr int RaiseAttempts = 10;
constexpr int RetryDelayMs = 200;
constexpr int MaxSocketPath = 100;

}  // namespace

SingleInstance::SingleInstance(const QString& runtimeDirectory, QObject* parent) : QObject(parent) {
    QString folder = runtimeDirectory;
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) folder = QDir::tempPath();
    m_lockPath = QDir(folder).filePath(QString::fromLatin1(LockName));
    m_socketPath = QDir(folder).filePath(QString::fromLatin1(SocketName));
    // A local socket's path is limited to 107 bytes; a longer folder gets a socket in the
    // temporary folder named after it.
    if (m_socketPath.toLocal8Bit().size() > MaxSocketPath) {
        const QByteArray digest =
            QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha256).toHex().left(24);
        m_socketPath =
            QDir(QDir::tempPath())
                .filePath(
                    QStringLiteral("korvane-launcher-%1.socket").arg(QString::fromLatin1(digest)));
    }
}

SingleInstance::~SingleInstance() {
    if (m_server) m_server->close();
}

SingleInstance::Role SingleInstance::Start() {
    m_lock = std::make_unique<QLockFile>(m_lockPath);
    // A lock left by a launcher that died is taken over (QLockFile checks its process).
    bool locked = m_lock->tryLock(0);
    if (!locked && m_lock->error() != QLockFile::LockFailedError) return Role::Alone;
    // Another launcher holds the lock; it may still be between locking and listening.
    for (int attempt = 0; !locked && attempt < RaiseAttempts; ++attempt) {
        if (AskFirstToRaise()) return Role::Second;
        locked = m_lock->tryLock(RetryDelayMs);
        if (!locked && m_lock->error() != QLockFile::LockFailedError) return Role::Alone;
    }
    if (!locked) return Role::Second;
    // Holding the lock, any socket file left here is stale.
    QLocalServer::removeServer(m_socketPath);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::OnConnection);
    m_server->listen(m_socketPath);  // when it fails, later launchers cannot raise this one
    return Role::First;
}

bool SingleInstance::AskFirstToRaise() const {
    QLocalSocket socket;
    socket.connectToServer(m_socketPath);
    if (!socket.waitForConnected(ConnectTimeoutMs)) return false;
    socket.write(RaiseMessage);
    const bool sent = socket.waitForBytesWritten(ConnectTimeoutMs);
    socket.disconnectFromServer();
    return sent;
}

void SingleInstance::OnConnection() {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (socket->readAll().contains(RaiseMessage)) emit raiseRequested();
        });
        // The message may have arrived with the connection.
        if (socket->bytesAvailable() > 0 && socket->readAll().contains(RaiseMessage))
            emit raiseRequested();
    }
}
