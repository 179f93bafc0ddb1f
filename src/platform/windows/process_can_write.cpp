#include <windows.h>

#include <string>

#include "platform/configuration_folders.h"

namespace corvane {

// Whether a file can be created in the folder, tried for real: the folder's read-only
// attribute, which is all that _waccess looks at, says nothing about its access rules
// (a folder below Program Files, say). The file is removed when its handle closes.
bool ProcessCanWrite(const std::filesystem::path& folder) {
    const std::filesystem::path probe =
        folder / (L".corvane-write-test-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                  std::to_wstring(GetCurrentThreadId()));
    HANDLE handle = CreateFileW(
        probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
        FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return false;
    }
    CloseHandle(handle);
    return true;
}

}  // namespace corvane
