// Started by the launching tests: writes how it was started to the file named by
// CORVANE_LAUNCH_REPORT (written aside first and then renamed, so a reader never sees
// half a report):
//   cwd <folder>
//   arg <argument>          one line per argument, argument 0 first
//   stdin <what descriptor 0 is>
//   descriptors <open descriptors>
//   session <session id>
//   signals-blocked yes|no
//   descriptor-limit <soft limit of open descriptors>
#include <dirent.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

int main(int argc, char** argv) {
    std::set<int> descriptors;
    if (DIR* folder = ::opendir("/proc/self/fd")) {
        while (const dirent* entry = ::readdir(folder)) {
            const std::string name = entry->d_name;
            if (name != "." && name != ".." && std::stoi(name) != ::dirfd(folder)) {
                descriptors.insert(std::stoi(name));
            }
        }
        ::closedir(folder);
    }
    const char* reportPath = std::getenv("CORVANE_LAUNCH_REPORT");
    if (reportPath == nullptr) {
        return 1;
    }
    std::string report = "cwd " + std::filesystem::current_path().string() + "\n";
    for (int i = 0; i < argc; ++i) {
        report += "arg " + std::string(argv[i]) + "\n";
    }
    std::error_code error;
    report += "stdin " + std::filesystem::read_symlink("/proc/self/fd/0", error).string() + "\n";
    report += "descriptors";
    for (const int descriptor : descriptors) {
        // Appended piece by piece: " " + std::to_string(...) trips a false -Wrestrict
        // warning of GCC 12 in optimised builds.
        report += ' ';
        report += std::to_string(descriptor);
    }
    report += "\n";
    report += "session " + std::to_string(::getsid(0)) + "\n";
    sigset_t blocked;
    sigemptyset(&blocked);
    ::sigprocmask(SIG_BLOCK, nullptr, &blocked);
    bool anyBlocked = false;
    for (int signal = 1; signal < SIGRTMIN; ++signal) {
        anyBlocked = anyBlocked || sigismember(&blocked, signal) == 1;
    }
    report += std::string("signals-blocked ") + (anyBlocked ? "yes" : "no") + "\n";
    rlimit limit{};
    ::getrlimit(RLIMIT_NOFILE, &limit);
    report += "descriptor-limit " + std::to_string(limit.rlim_cur) + "\n";

    const std::string aside = std::string(reportPath) + ".part";
    std::ofstream(aside) << report;
    std::filesystem::rename(aside, reportPath);
    return 0;
}
