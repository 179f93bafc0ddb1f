#pragma once

namespace corvane {

// Ends the process at once with status: no destructor, no exit handler and no library
// unloading runs, and threads stuck in a library's code are ended with it. For an end
// that must not wait for anything, when libraries may still run code of their own.
// Async-signal-safe on POSIX systems. Flush what must be kept before.
[[noreturn]] void EndProcessNow(int status);

}  // namespace corvane
