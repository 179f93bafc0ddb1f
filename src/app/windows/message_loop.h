#pragma once

namespace corvane {

// Runs the main thread's message loop until WM_QUIT: the core window's messages, its
// timer and the filter push. The exit status WM_QUIT carries, or 1 when the loop
// fails.
int RunMessageLoop();

}  // namespace corvane
