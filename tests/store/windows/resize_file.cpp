#include <windows.h>

#include <stdexcept>

#include "store/store_test_support.h"

namespace corvane::testing {

void ResizeFileThroughTheSystem(const fs::path& file, std::uintmax_t size) {
    const HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        throw std::runtime_error("cannot open " + file.string());
    }
    LARGE_INTEGER end;
    end.QuadPart = static_cast<LONGLONG>(size);
    const bool sized = SetFilePointerEx(handle, end, nullptr, FILE_BEGIN) && SetEndOfFile(handle);
    CloseHandle(handle);
    if (!sized) {
        throw std::runtime_error("cannot resize " + file.string());
    }
}

}  // namespace corvane::testing
