#pragma once

#include <memory>

#include <QObject>
#include <QString>

class QLocalServer;
class QLockFile;

// One launcher per user session: a lock file in the runtime folder, and beside it a local
// socket through which a second launcher asks the first to come to the front.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    enum class Role {
        First,   // this is the only launcher: it holds the lock and listens
        Second,  // another launcher holds the lock and was asked to come forward
        Alone,   // the lock could not be used at all: run without single-instance check
    };

    // `runtimeDirectory` empty: $XDG_RUNTIME_DIR (Qt's per-user fallback without it).
    explicit SingleInstance(const QString& runtimeDirectory = QString(), QObject* parent = nullptr);
    ~SingleInstance() override;

    Role Start();

signals:
    // A later launcher asked this one to show itself.
    void raiseRequested();

private:
    bool AskFirstToRaise() const;
    void OnConnection();

    QString m_lockPath;
    QString m_socketPath;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer* m_server = nullptr;
};
