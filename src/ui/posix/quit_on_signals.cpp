// Quit signals on POSIX systems: the handler writes the signal's number into a socket
// pair whose other end the event loop watches.
#include "ui/quit_on_signals.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <string_view>

namespace corvane {

// The event loop's watch on the socket pair.
class QuitOnSignals::Route {
  public:
    explicit Route(int readEnd) : notifier(readEnd, QSocketNotifier::Read) {}
    QSocketNotifier notifier;
};

namespace {

// What the signal handler may reach. Any thread may run the handler, a driver
// library's among them, so these are lock-free atomics rather than plain variables.
enum Phase : int { kStartUp, kEventLoop, kShutdown };
std::atomic<int> signalWriteEnd{-1};  // where the handler reports a signal to the loop
std::atomic<int> signalReadEnd{-1};
std::atomic<int> phase{kStartUp};
std::atomic<bool> quitRequested{false};  // a signal is on its way to the event loop
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
              "a signal handler may only touch lock-free atomics");

struct QuitSignal {
    int number;
    std::string_view name;
};

constexpr std::array kQuitSignals{
    QuitSignal{SIGTERM, "SIGTERM"},
    QuitSignal{SIGINT, "SIGINT"},
    QuitSignal{SIGHUP, "SIGHUP"},
};

// Only async-signal-safe calls below. The message is written as it stands: the log
// is not signal-safe.
void WriteError(std::string_view text) {
    [[maybe_unused]] const auto written = write(STDERR_FILENO, text.data(), text.size());
}

[[noreturn]] void EndAtOnce(int signal, std::string_view when) {
    WriteError("corvane: ");
    for (const QuitSignal& quit : kQuitSignals) {
        if (quit.number == signal) {
            WriteError(quit.name);
        }
    }
    WriteError(when);
    WriteError(": ending at once\n");
    _exit(128 + signal);
}

void OnSignal(int signal) {
    const int savedErrno = errno;
    switch (phase.load()) {
        case kStartUp:
            EndAtOnce(signal, " during start-up");
        case kShutdown:
            EndAtOnce(signal, " during shutdown");
        default:
            break;
    }
    if (quitRequested.exchange(true)) {
        EndAtOnce(signal, " again before the program could end");
    }
    const auto byte = static_cast<char>(signal);
    [[maybe_unused]] const auto written = write(signalWriteEnd.load(), &byte, 1);
    errno = savedErrno;
}

}  // namespace

QuitOnSignals::QuitOnSignals() {
    phase.store(kStartUp);
    quitRequested.store(false);
    std::array<int, 2> ends{};
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends.data()) == 0) {
        fcntl(ends[0], F_SETFL, O_NONBLOCK);  // the handler must never wait
        signalWriteEnd.store(ends[0]);
        signalReadEnd.store(ends[1]);
        route_ = std::make_unique<Route>(ends[1]);
        connect(&route_->notifier, &QSocketNotifier::activated, this, [] {
            char byte = 0;
            [[maybe_unused]] const auto count = read(signalReadEnd.load(), &byte, 1);
            QCoreApplication::quit();
        });
    }
    // Without the socket pair the signals still end the program, at once.
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const QuitSignal& quit : kQuitSignals) {
        sigaction(quit.number, &action, nullptr);
    }
}

QuitOnSignals::~QuitOnSignals() {
    for (const QuitSignal& quit : kQuitSignals) {
        std::signal(quit.number, SIG_DFL);
    }
    phase.store(kStartUp);
    route_.reset();
    const int writeEnd = signalWriteEnd.exchange(-1);
    const int readEnd = signalReadEnd.exchange(-1);
    if (writeEnd >= 0) {
        close(writeEnd);
        close(readEnd);
    }
}

void QuitOnSignals::DeferToEventLoop() {
    if (route_) {
        phase.store(kEventLoop);
    }
}

void QuitOnSignals::ShutdownBegins() {
    phase.store(kShutdown);
}

bool QuitOnSignals::Requested() {
    return quitRequested.load();
}

}  // namespace corvane
