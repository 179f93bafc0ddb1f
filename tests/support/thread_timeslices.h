#pragma once

#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>

namespace corvane::testing {

// The timeslices each thread of a process has run so far, by thread id: the third field
// of /proc/<pid>/task/<tid>/schedstat, which grows each time the thread wakes and runs.
using ThreadTimeslices = std::map<std::string, unsigned long long>;

ThreadTimeslices ReadThreadTimeslices(pid_t pid);

// Waits until no thread of the process has run for a whole spell, looking at most
// `spells` times, and answers with the timeslices at that point; nothing when the
// process never went quiet (or has gone).
std::optional<ThreadTimeslices> WaitUntilQuiet(pid_t pid, std::chrono::milliseconds spell,
                                               int spells);

}  // namespace corvane::testing
