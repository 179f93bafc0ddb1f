#pragma once

#include <string>

#include "actions/process/launch_plan.h"

namespace corvane {

// Starts plan.program with plan.arguments as a process that this one neither waits
// for nor owns: an intermediate child starts it and exits at once, so the program is
// never left behind as a zombie. The program runs in a session of its own, in
// plan.folder when one is given, with standard input read from /dev/null, the
// default handling of every signal, an empty signal mask, no descriptor of this
// process except standard output and standard error, and a soft descriptor limit of
// at most FD_SETSIZE (this process may have raised its own). It is executed
// directly; no shell ever interprets anything.
//
// Safe to call from any thread of a threaded process: between fork and exec the
// children call only async-signal-safe functions, and no fork handler
// (pthread_atfork) runs in them beyond the one fork made from this process.
//
// True when the program was started; false, with the reason in failure, when a
// descriptor, a process, the folder, /dev/null or the program could not be used
// (nothing is left running then).
bool StartDetached(const LaunchPlan& plan, std::string& failure);

}  // namespace corvane
