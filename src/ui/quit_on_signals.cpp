#include "ui/quit_on_signals.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <array>
#include <csignal>

namespace corvane {
namespace {

// The write end the signal handler reports to; a signal handler can reach nothing else.
int signalWriteEnd = -1;
int signalReadEnd = -1;

constexpr std::array kQuitSignals{SIGTERM, SIGINT, SIGHUP};

void OnSignal(int signal) {
    const auto byte = static_cast<char>(signal);
    [[maybe_unused]] const auto written = write(signalWriteEnd, &byte, 1);
}

}  // namespace

QuitOnSignals::QuitOnSignals() {
    std::array<int, 2> ends{};
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends.data()) != 0) {
        return;
    }
    signalWriteEnd = ends[0];
    signalReadEnd = ends[1];
    fcntl(signalWriteEnd, F_SETFL, O_NONBLOCK);
    notifier_ = std::make_unique<QSocketNotifier>(signalReadEnd, QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, [] {
        char byte = 0;
        [[maybe_unused]] const auto count = read(signalReadEnd, &byte, 1);
        QCoreApplication::quit();
    });
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : kQuitSignals) {
        sigaction(signal, &action, nullptr);
    }
}

QuitOnSignals::~QuitOnSignals() {
    for (const int signal : kQuitSignals) {
        std::signal(signal, SIG_DFL);
    }
    notifier_.reset();
    close(signalWriteEnd);
    close(signalReadEnd);
    signalWriteEnd = signalReadEnd = -1;
}

}  // namespace corvane
