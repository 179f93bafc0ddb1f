#include "ui/single_instance.h"

#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

namespace corvane {
namespace {

constexpr char kSettingsRequest[] = "show-settings\n";
constexpr int kConnectAttempts = 10;
constexpr int kWaitMs = 500;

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

// Asks the running instance to open its configuration window.
bool AskRunningInstance(const QString& socketName) {
    for (int attempt = 0; attempt < kConnectAttempts; ++attempt) {
        QLocalSocket socket;
        socket.connectToServer(socketName);
        if (socket.waitForConnected(kWaitMs)) {
            socket.write(kSettingsRequest);
            return socket.waitForBytesWritten(kWaitMs);
        }
        QThread::msleep(kWaitMs);  // the other instance may still be starting
    }
    return false;
}

}  // namespace

std::unique_ptr<SingleInstance> SingleInstance::Claim(const std::filesystem::path& baseFolder) {
    const QString stem = InstancePathStem(baseFolder);
    auto lock = std::make_unique<QLockFile>(stem + ".lock");
    lock->setStaleLockTime(0);
    const QString socketName = stem + ".socket";
    if (!lock->tryLock()) {
        AskRunningInstance(socketName);
        return nullptr;
    }
    return std::unique_ptr<SingleInstance>(new SingleInstance(std::move(lock), socketName));
}

SingleInstance::SingleInstance(std::unique_ptr<QLockFile> lock, const QString& socketName)
    : lock_(std::move(lock)) {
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

void SingleInstance::ReadRequest(QLocalSocket* client) {
    while (client->canReadLine()) {
        if (client->readLine() == kSettingsRequest && onSettings_) {
            // Run from the event loop, not from inside this socket's signal: the
            // window is modal, and the socket may be gone by the time it closes.
            QMetaObject::invokeMethod(this, onSettings_, Qt::QueuedConnection);
        }
    }
    if (client->bytesAvailable() > 256) {
        client->abort();  // not one of ours
    }
}

}  // namespace corvane
