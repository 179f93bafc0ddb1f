#include "actions/process/detached_start.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <system_error>
#include <vector>

namespace corvane {
namespace {

// Descriptor on which the children report a failure; it is closed on exec, so the
// parent reading end-of-file means the exec succeeded.
constexpr int kReportDescriptor = 3;

// The step of the start that failed, reported with its errno.
enum class FailedStep : int { Folder, Input, Fork, Exec };

struct FailureReport {
    FailedStep step;
    int error;
};

// What the forked children need, prepared before fork: after it, only functions
// that are safe in the child of a threaded process are called.
struct ChildSetup {
    const char* program;
    char* const* arguments;
    const char* folder;  // null keeps the current folder
    int reportWriter;
    int descriptorLimit;  // for closing descriptors one by one when close_range fails
    bool lowerDescriptorLimit;
    rlimit programDescriptorLimit;
};

[[noreturn]] void ReportAndExit(int descriptor, FailedStep step) {
    const FailureReport report{step, errno};
    // Nothing more can be done if the report cannot be written.
    [[maybe_unused]] const ssize_t written = ::write(descriptor, &report, sizeof report);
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
        ReportAndExit(report, FailedStep::Folder);
    }
    const int input = ::open("/dev/null", O_RDONLY);
    if (input < 0) {
        ReportAndExit(report, FailedStep::Input);
    }
    if (input != STDIN_FILENO) {
        ::dup2(input, STDIN_FILENO);
        ::close(input);
    }
    if (report != kReportDescriptor && ::dup3(report, kReportDescriptor, O_CLOEXEC) < 0) {
        ::_exit(1);
    }
    CloseDescriptorsFrom(kReportDescriptor + 1, setup.descriptorLimit);
    if (setup.lowerDescriptorLimit) {
        // Lowering a soft limit cannot fail; a program that gets the higher one still runs.
        ::setrlimit(RLIMIT_NOFILE, &setup.programDescriptorLimit);
    }

    // _Fork, unlike fork, runs no pthread_atfork handler: none may run in the child
    // of a threaded process, where the locks they take may be held forever.
    const pid_t program = ::_Fork();
    if (program == 0) {
        ::execv(setup.program, setup.arguments);
        ReportAndExit(kReportDescriptor, FailedStep::Exec);
    }
    if (program < 0) {
        ReportAndExit(kReportDescriptor, FailedStep::Fork);
    }
    ::_exit(0);
}

std::string ErrorText(int error) {
    return std::generic_category().message(error);
}

std::string DescribeFailure(const FailureReport& report, const LaunchPlan& plan) {
    const std::string reason = ErrorText(report.error);
    switch (report.step) {
        case FailedStep::Folder:
            return "cannot change into the folder \"" + plan.folder + "\": " + reason;
        case FailedStep::Input:
            return "cannot open /dev/null: " + reason;
        case FailedStep::Fork:
            return "cannot create a process: " + reason;
        case FailedStep::Exec:
            return "cannot run \"" + plan.program + "\": " + reason;
    }
    return reason;
}

}  // namespace

bool StartDetached(const LaunchPlan& plan, std::string& failure) {
    if (plan.program.empty() || plan.arguments.empty()) {
        failure = "nothing to run";
        return false;
    }
    std::vector<char*> arguments;
    arguments.reserve(plan.arguments.size() + 1);
    for (const std::string& argument : plan.arguments) {
        arguments.push_back(const_cast<char*>(argument.c_str()));
    }
    arguments.push_back(nullptr);

    rlimit descriptors{};
    if (::getrlimit(RLIMIT_NOFILE, &descriptors) != 0) {
        descriptors.rlim_cur = descriptors.rlim_max = FD_SETSIZE;
    }
    // Programs that use select() cannot handle descriptors from FD_SETSIZE up, so
    // they get the customary soft limit even when this process raised its own.
    const bool lowerLimit = descriptors.rlim_cur > FD_SETSIZE;
    const rlimit programLimit{lowerLimit ? FD_SETSIZE : descriptors.rlim_cur, descriptors.rlim_max};

    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        failure = "cannot create a pipe: " + ErrorText(errno);
        return false;
    }
    const ChildSetup setup{
        plan.program.c_str(),
        arguments.data(),
        plan.folder.empty() ? nullptr : plan.folder.c_str(),
        report[1],
        descriptors.rlim_cur < INT_MAX ? static_cast<int>(descriptors.rlim_cur) : INT_MAX,
        lowerLimit,
        programLimit};

    const pid_t child = ::fork();
    if (child == 0) {
        RunIntermediateChild(setup);
    }
    const int forkError = errno;
    ::close(report[1]);
    if (child < 0) {
        ::close(report[0]);
        failure = "cannot create a process: " + ErrorText(forkError);
        return false;
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // End of file: the program's exec closed the pipe. A report: why it failed.
    FailureReport received{};
    ssize_t got = 0;
    while ((got = ::read(report[0], &received, sizeof received)) < 0 && errno == EINTR) {
    }
    ::close(report[0]);
    if (got == static_cast<ssize_t>(sizeof received)) {
        failure = DescribeFailure(received, plan);
        return false;
    }
    if (got != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        failure = "the process that starts it failed";
        return false;
    }
    return true;
}

}  // namespace corvane
