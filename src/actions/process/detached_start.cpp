#include "actions/process/detached_start.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <vector>

namespace corvane {
namespace {

// Descriptor on which the started program's exec failure is reported; it is closed
// on exec, so the parent reading end-of-file means the exec succeeded.
constexpr int kReportDescriptor = 3;

// What the forked children need, prepared before fork: after it, only functions
// that are safe in the child of a threaded process are called.
struct ChildSetup {
    const char* program;
    char* const* arguments;
    const char* folder;  // null keeps the current folder
    int reportWriter;
    int descriptorLimit;  // for closing descriptors one by one when close_range fails
};

[[noreturn]] void ReportAndExit(int descriptor) {
    const int error = errno;
    // Nothing more can be done if the report cannot be written.
    [[maybe_unused]] const ssize_t written = ::write(descriptor, &error, sizeof error);
    ::_exit(127);
}

void ResetSignals() {
    sigset_t none;
    ::sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    struct sigaction defaults {};
    defaults.sa_handler = SIG_DFL;
    ::sigemptyset(&defaults.sa_mask);
    for (int signal = 1; signal < NSIG; ++signal) {
        // Fails harmlessly for SIGKILL, SIGSTOP and the signals the C library keeps.
        ::sigaction(signal, &defaults, nullptr);
    }
}

void CloseDescriptorsFrom(int first, int limit) {
    if (::close_range(static_cast<unsigned>(first), UINT_MAX, 0) == 0) {
        return;
    }
    for (int descriptor = first; descriptor < limit; ++descriptor) {
        ::close(descriptor);
    }
}

[[noreturn]] void RunIntermediateChild(const ChildSetup& setup) {
    // A new session: no controlling terminal, and signals sent to this program's
    // process group or terminal do not reach the started program.
    ::setsid();
    ResetSignals();
    // Keep the report pipe at a descriptor above the standard ones while they change.
    const int report = ::fcntl(setup.reportWriter, F_DUPFD_CLOEXEC, kReportDescriptor);
    if (report < 0) {
        ::_exit(1);
    }
    if (setup.folder != nullptr && ::chdir(setup.folder) != 0) {
        ReportAndExit(report);
    }
    const int input = ::open("/dev/null", O_RDONLY);
    if (input < 0) {
        ReportAndExit(report);
    }
    if (input != STDIN_FILENO) {
        ::dup2(input, STDIN_FILENO);
        ::close(input);
    }
    if (report != kReportDescriptor && ::dup3(report, kReportDescriptor, O_CLOEXEC) < 0) {
        ::_exit(1);
    }
    CloseDescriptorsFrom(kReportDescriptor + 1, setup.descriptorLimit);

    const pid_t program = ::fork();
    if (program == 0) {
        ::execv(setup.program, setup.arguments);
        ReportAndExit(kReportDescriptor);
    }
    ::_exit(program < 0 ? 1 : 0);
}

}  // namespace

bool StartDetached(const LaunchPlan& plan) {
    if (plan.program.empty() || plan.arguments.empty()) {
        return false;
    }
    std::vector<char*> arguments;
    arguments.reserve(plan.arguments.size() + 1);
    for (const std::string& argument : plan.arguments) {
        arguments.push_back(const_cast<char*>(argument.c_str()));
    }
    arguments.push_back(nullptr);

    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        return false;
    }
    const long limit = ::sysconf(_SC_OPEN_MAX);
    const ChildSetup setup{plan.program.c_str(), arguments.data(),
                           plan.folder.empty() ? nullptr : plan.folder.c_str(), report[1],
                           limit > 0 && limit < INT_MAX ? static_cast<int>(limit) : 1024};

    const pid_t child = ::fork();
    if (child == 0) {
        RunIntermediateChild(setup);
    }
    ::close(report[1]);
    if (child < 0) {
        ::close(report[0]);
        return false;
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // End of file: the program's exec closed the pipe. A number: why it failed.
    int failure = 0;
    ssize_t got = 0;
    while ((got = ::read(report[0], &failure, sizeof failure)) < 0 && errno == EINTR) {
    }
    ::close(report[0]);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && got == 0;
}

}  // namespace corvane
