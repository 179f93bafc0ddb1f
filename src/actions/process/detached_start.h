#pragma once

#include "actions/process/launch_plan.h"

namespace corvane {

// Starts plan.program with plan.arguments as a process that this one neither waits
// for nor owns: an intermediate child starts it and exits at once, so the program is
// never left behind as a zombie. The program runs in a session of its own, in
// plan.folder when one is given, with standard input read from /dev/null, the
// default handling of every signal, an empty signal mask, and no descriptor of this
// process except standard output and standard error. It is executed directly; no
// shell ever interprets anything. True when the program was started; false when the
// folder, /dev/null or the program could not be used (nothing is left running then).
bool StartDetached(const LaunchPlan& plan);

}  // namespace corvane
