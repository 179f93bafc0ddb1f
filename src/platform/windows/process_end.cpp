#include "platform/process_end.h"

#include <windows.h>

namespace corvane {

// TerminateProcess rather than ExitProcess, which would first tell every loaded
// library of the end, and a library whose threads hang may hang there too.
void EndProcessNow(int status) {
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(status));
    for (;;) {
        // TerminateProcess on the process itself does not return; this satisfies
        // [[noreturn]] for the compiler.
        Sleep(INFINITE);
    }
}

}  // namespace corvane
