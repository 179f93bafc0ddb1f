#include "support/thread_timeslices.h"

#include <filesystem>
#include <fstream>
#include <system_error>
#include <thread>
#include <utility>

namespace corvane::testing {

ThreadTimeslices ReadThreadTimeslices(pid_t pid) {
    namespace fs = std::filesystem;
    ThreadTimeslices slices;
    std::error_code error;
    for (const auto& task :
         fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream in(task.path() / "schedstat");
        unsigned long long onCpu = 0;
        unsigned long long waiting = 0;
        unsigned long long count = 0;
        if (in >> onCpu >> waiting >> count) {
            slices[task.path().filename().string()] = count;
        }
    }
    return slices;
}

std::optional<ThreadTimeslices> WaitUntilQuiet(pid_t pid, std::chrono::milliseconds spell,
                                               int spells) {
    ThreadTimeslices before = ReadThreadTimeslices(pid);
    for (int i = 0; i < spells; ++i) {
        std::this_thread::sleep_for(spell);
        ThreadTimeslices now = ReadThreadTimeslices(pid);
        if (!now.empty() && now == before) {
            return now;
        }
        before = std::move(now);
    }
    return std::nullopt;
}

}  // namespace corvane::testing
