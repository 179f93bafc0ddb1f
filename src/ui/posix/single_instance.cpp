// One instance per user and base folder on POSIX systems: a lock file in the user's
// private runtime folder (PrepareRuntimeFolder), held with flock while the instance
// runs, and a local socket beside it through which later starts ask the running
// instance. Both are removed whenever the instance ends in order; files left by one
// that did not (killed, or crashed) are taken over by the next start, since no process
// holds their lock any more. Either end of a connection talks only to a peer of the
// same user.
#include "ui/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QSocketNotifier>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <system_error>

#include "platform/path_text.h"
#include "platform/user_folders.h"

namespace corvane {

// Holds the lock and serves the socket of the running instance.
class SingleInstance::Listener final : public QObject {
  public:
    // Takes over both descriptors; listenSocket is -1 when the socket could not be made.
    Listener(int lock, int listenSocket, std::string lockPath, std::string socketPath,
             SingleInstance& owner);
    ~Listener() override;

    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    // Removes the socket and the lock file, then lets the lock go. Any thread.
    void Release();

  private:
    void Accept();
    void ReadRequest(QLocalSocket* client);

    std::atomic<int> lock_;
    const int listenSocket_;
    const std::string lockPath_;
    const std::string socketPath_;
    std::optional<QSocketNotifier> notifier_;
    SingleInstance& owner_;
};

namespace {

constexpr char kSettingsRequest[] = "show-settings\n";
// The running instance's answer: it took the request and will open the window.
constexpr char kSettingsAnswer[] = "ok\n";
// Between attempts to reach an instance that holds the lock but does not listen yet.
constexpr std::chrono::milliseconds kRetryPause{100};
// How many times a lock file removed under a start's hands is opened anew.
constexpr int kLockAttempts = 10;

std::string SystemError(int error) {
    return std::generic_category().message(error);
}

// The name, without its ending, of the lock and the socket in the private runtime
// folder: one per base folder.
std::string InstanceName(const std::filesystem::path& baseFolder) {
    const QByteArray key = QCryptographicHash::hash(QByteArray::fromStdString(baseFolder.string()),
                                                    QCryptographicHash::Sha256);
    return "instance-" + key.toHex().left(16).toStdString();
}

// The user id of the process at the other end of a connected local socket, or nothing
// when it cannot be told.
std::optional<uid_t> PeerUser(int socket) {
    ucred credentials{};
    socklen_t size = sizeof credentials;
    if (::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0) {
        return std::nullopt;
    }
    return credentials.uid;
}

enum class LockState { taken, held, failed };

// Opens the lock file, made when missing, and takes its lock without waiting. Taken:
// lock holds the descriptor, whose lock is ours until it is closed. Held: another
// process holds it. Failed: the reason is in error.
LockState TakeLock(const std::string& path, int& lock, std::string& error) {
    for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
        lock = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (lock < 0) {
            error = "cannot open the lock file " + path + ": " + SystemError(errno);
            return LockState::failed;
        }
        struct stat opened {};
        if (::fstat(lock, &opened) != 0 || !S_ISREG(opened.st_mode) ||
            opened.st_uid != ::geteuid()) {
            ::close(lock);
            lock = -1;
            error = "refusing the lock file " + path + ": it is not a file of this user's";
            return LockState::failed;
        }
        if (::flock(lock, LOCK_EX | LOCK_NB) != 0) {
            const int failure = errno;
            ::close(lock);
            lock = -1;
            if (failure == EWOULDBLOCK) {
                return LockState::held;
            }
            error = "cannot lock " + path + ": " + SystemError(failure);
            return LockState::failed;
        }
        // The instance that held it may have removed it as it ended, after this start
        // opened it: the lock of a removed file claims nothing.
        struct stat named {};
        if (::stat(path.c_str(), &named) == 0 && named.st_dev == opened.st_dev &&
            named.st_ino == opened.st_ino) {
            return LockState::taken;
        }
        ::close(lock);
        lock = -1;
    }
    error = "cannot lock " + path + ": it is replaced again and again";
    return LockState::failed;
}

// The listening socket at path, replacing whatever an ended instance left there (the
// lock is ours, so nothing else may use that name); -1 with the reason in error.
int Listen(const std::string& path, std::string& error) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) {
        error = "the socket " + path + " has too long a name; later starts cannot reach this one";
        return -1;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int listening = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listening < 0) {
        error = "cannot make the socket " + path + ": " + SystemError(errno);
        return -1;
    }
    ::unlink(path.c_str());
    if (::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::chmod(path.c_str(), S_IRUSR | S_IWUSR) != 0 || ::listen(listening, SOMAXCONN) != 0) {
        error = "cannot listen on the socket " + path + ": " + SystemError(errno) +
                "; later starts cannot reach this one";
        ::close(listening);
        return -1;
    }
    return listening;
}

enum class Asked { unreachable, answered, unanswered };

// Asks the running instance to open its configuration window. Unreachable: nothing
// listens at the socket (yet). Answered: it confirmed before the deadline that it will.
// Unanswered: it did not, or the socket is another user's (said in error).
Asked AskRunningInstance(const std::string& socketPath, const QDeadlineTimer& deadline,
                         std::string& error) {
    const auto remainingMs = [&deadline] {
        return static_cast<int>(std::max<qint64>(0, deadline.remainingTime()));
    };
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(socketPath));
    if (!socket.waitForConnected(remainingMs())) {
        return Asked::unreachable;
    }
    const std::optional<uid_t> peer = PeerUser(static_cast<int>(socket.socketDescriptor()));
    if (peer != ::geteuid()) {
        error = "refusing to ask the process at " + socketPath + ": it runs as " +
                (peer ? "user id " + std::to_string(*peer) : std::string("an unknown user")) +
                ", not as this user";
        return Asked::unanswered;
    }
    socket.write(kSettingsRequest);
    if (!socket.waitForBytesWritten(remainingMs())) {
        return Asked::unanswered;
    }
    // A listening socket takes the request even while its instance hangs; only the
    // answer shows that the instance serves it.
    while (!socket.canReadLine()) {
        if (deadline.hasExpired() || !socket.waitForReadyRead(remainingMs())) {
            return Asked::unanswered;
        }
    }
    return socket.readLine() == kSettingsAnswer ? Asked::answered : Asked::unanswered;
}

}  // namespace

InstanceClaim SingleInstance::Claim(const std::filesystem::path& baseFolder,
                                    std::chrono::milliseconds patience) {
    std::string error;
    const std::optional<std::filesystem::path> folder =
        PrepareRuntimeFolder(ProcessEnvironment(), error);
    if (!folder) {
        return InstanceClaim{nullptr, false, "cannot tell whether Corvane runs already: " + error};
    }
    const std::string stem = PathText(*folder / InstanceName(baseFolder));
    const std::string lockPath = stem + ".lock";
    const std::string socketPath = stem + ".socket";
    const QDeadlineTimer deadline(patience);
    for (;;) {
        int lock = -1;
        switch (TakeLock(lockPath, lock, error)) {
            case LockState::taken: {
                const int listening = Listen(socketPath, error);
                std::unique_ptr<SingleInstance> instance(new SingleInstance);
                instance->listener_ =
                    std::make_unique<Listener>(lock, listening, lockPath, socketPath, *instance);
                return InstanceClaim{std::move(instance), false, error};
            }
            case LockState::failed:
                return InstanceClaim{nullptr, false, error};
            case LockState::held:
                break;
        }
        const Asked asked = AskRunningInstance(socketPath, deadline, error);
        if (asked != Asked::unreachable) {
            return InstanceClaim{nullptr, asked == Asked::answered, error};
        }
        if (deadline.hasExpired()) {
            return InstanceClaim{nullptr, false, {}};
        }
        // The other instance may hold the lock but not listen yet, or be ending: its
        // lock is tried again too.
        QThread::msleep(static_cast<unsigned long>(
            std::min<qint64>(kRetryPause.count(), deadline.remainingTime())));
    }
}

SingleInstance::Listener::Listener(int lock, int listenSocket, std::string lockPath,
                                   std::string socketPath, SingleInstance& owner)
    : lock_(lock),
      listenSocket_(listenSocket),
      lockPath_(std::move(lockPath)),
      socketPath_(std::move(socketPath)),
      owner_(owner) {
    if (listenSocket_ >= 0) {
        notifier_.emplace(listenSocket_, QSocketNotifier::Read);
        connect(&*notifier_, &QSocketNotifier::activated, this, [this] { Accept(); });
    }
}

SingleInstance::Listener::~Listener() {
    Release();
    notifier_.reset();
    if (listenSocket_ >= 0) {
        ::close(listenSocket_);
    }
}

void SingleInstance::Listener::Release() {
    const int lock = lock_.exchange(-1);
    if (lock < 0) {
        return;
    }
    // The socket first: a start that finds the lock free must not find an old socket.
    // The lock file goes while it is still locked, so that no start takes the lock of
    // a file that is gone.
    if (listenSocket_ >= 0) {
        ::unlink(socketPath_.c_str());
    }
    ::unlink(lockPath_.c_str());
    ::close(lock);
}

void SingleInstance::Listener::Accept() {
    for (;;) {
        const int client = ::accept4(listenSocket_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (client < 0) {
            return;  // none waiting
        }
        // The folder is private; this keeps out a process of another user all the same.
        if (PeerUser(client) != ::geteuid()) {
            ::close(client);
            continue;
        }
        auto* socket = new QLocalSocket(this);
        if (!socket->setSocketDescriptor(client)) {
            delete socket;
            ::close(client);
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { ReadRequest(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        ReadRequest(socket);  // what came before the socket was watched
    }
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

void SingleInstance::Release() {
    if (listener_) {
        listener_->Release();
    }
}

}  // namespace corvane
