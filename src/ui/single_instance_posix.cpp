// One instance per user and base folder on POSIX systems: a lock file in the user's
// private runtime folder, and a local socket beside it that only the user may reach.
#include "ui/single_instance.h"

#include <unistd.h>

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>
#include <algorithm>

namespace corvane {

// Holds the lock file and serves the socket of the running instance.
class SingleInstance::Listener final : public QObject {
  public:
    Listener(std::unique_ptr<QLockFile> lock, const QString& socketName, SingleInstance& owner);

  private:
    void ReadRequest(QLocalSocket* client);

    std::unique_ptr<QLockFile> lock_;
    QLocalServer server_;
    SingleInstance& owner_;
};

namespace {

constexpr char kSettingsRequest[] = "show-settings\n";
// The running instance's answer: it took the request and will open the window.
constexpr char kSettingsAnswer[] = "ok\n";
// Between attempts to reach an instance that holds the lock but does not listen yet.
constexpr std::chrono::milliseconds kRetryPause{100};

// The path, without its ending, of the lock and the socket: in the user's private
// runtime folder, named after the base folder.
QString InstancePathStem(const std::filesystem::path& baseFolder) {
    const QByteArray key = QCryptographicHash::hash(QByteArray::fromStdString(baseFolder.string()),
                                                    QCryptographicHash::Sha256);
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) {
        folder = QDir::tempPath();
    }
    return QString("%1/corvane-%2-%3")
        .arg(folder)
        .arg(getuid())
        .arg(QString::fromLatin1(key.toHex().left(16)));
}

// Asks the running instance to open its configuration window; true when it answered
// within patience that it will.
bool AskRunningInstance(const QString& socketName, std::chrono::milliseconds patience) {
    const QDeadlineTimer deadline(patience);
    const auto remainingMs = [&deadline] { return static_cast<int>(deadline.remainingTime()); };
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(socketName);
        if (!socket.waitForConnected(remainingMs())) {
            // The other instance may hold the lock but not listen yet.
            QThread::msleep(static_cast<unsigned long>(
                std::min<qint64>(kRetryPause.count(), deadline.remainingTime())));
            continue;
        }
        socket.write(kSettingsRequest);
        if (!socket.waitForBytesWritten(remainingMs())) {
            return false;
        }
        // A listening socket takes the request even while its instance hangs; only
        // the answer shows that the instance serves it.
        while (!socket.canReadLine()) {
            if (deadline.hasExpired() || !socket.waitForReadyRead(remainingMs())) {
                return false;
            }
        }
        return socket.readLine() == kSettingsAnswer;
    }
    return false;
}

}  // namespace

InstanceClaim SingleInstance::Claim(const std::filesystem::path& baseFolder,
                                    std::chrono::milliseconds patience) {
    const QString stem = InstancePathStem(baseFolder);
    auto lock = std::make_unique<QLockFile>(stem + ".lock");
    lock->setStaleLockTime(0);
    const QString socketName = stem + ".socket";
    if (!lock->tryLock()) {
        return InstanceClaim{nullptr, AskRunningInstance(socketName, patience)};
    }
    std::unique_ptr<SingleInstance> instance(new SingleInstance);
    instance->listener_ = std::make_unique<Listener>(std::move(lock), socketName, *instance);
    return InstanceClaim{std::move(instance), false};
}

SingleInstance::Listener::Listener(std::unique_ptr<QLockFile> lock, const QString& socketName,
                                   SingleInstance& owner)
    : lock_(std::move(lock)), owner_(owner) {
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(socketName);  // left over by an instance that crashed
    server_.listen(socketName);
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* client = server_.nextPendingConnection()) {
            connect(client, &QLocalSocket::readyRead, this,
                    [this, client] { ReadRequest(client); });
            connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
        }
    });
}

void SingleInstance::Listener::ReadRequest(QLocalSocket* client) {
    while (client->canReadLine()) {
        if (client->readLine() == kSettingsRequest && owner_.ServeSettingsRequest()) {
            client->write(kSettingsAnswer);
        }
    }
    if (client->bytesAvailable() > 256) {
        client->abort();  // not one of ours
    }
}

// Here, where the listener is complete.
SingleInstance::SingleInstance() = default;
SingleInstance::~SingleInstance() = default;

}  // namespace corvane
