#pragma once

#include <windows.h>

namespace corvane::win32 {

// A kernel handle closed when this goes out of scope. empty is the value the function
// that made the handle returns on failure (null for OpenProcess, INVALID_HANDLE_VALUE
// for CreateToolhelp32Snapshot).
class OwnedHandle {
  public:
    OwnedHandle(HANDLE handle, HANDLE empty) : handle_(handle), empty_(empty) {}
    ~OwnedHandle() {
        if (handle_ != empty_) {
            CloseHandle(handle_);
        }
    }
    OwnedHandle(const OwnedHandle&) = delete;
    OwnedHandle& operator=(const OwnedHandle&) = delete;

    HANDLE get() const { return handle_; }
    explicit operator bool() const { return handle_ != empty_; }

  private:
    HANDLE handle_;
    HANDLE empty_;
};

}  // namespace corvane::win32
