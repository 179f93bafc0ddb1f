#pragma once

#include <cstdint>

namespace corvane::win32 {

// The version of Windows as the system reports it.
struct WindowsVersion {
    std::uint32_t PlatformId = 0;  // 2: the NT platform
    std::uint32_t Major = 0;
    std::uint32_t Minor = 0;
};

// The classes of Windows that decide how processes are listed.
enum class WindowsClass {
    WinNT3,          // NT 3.1, 3.5 and 3.51
    WinNT4,          // NT 4.0
    Win2000OrLater,  // NT 5.0 and later
    Other,           // Windows 95, 98, Me, and NT 3 versions of another minor number
};

inline constexpr std::uint32_t kPlatformWin32Nt = 2;

WindowsClass ClassifyWindows(const WindowsVersion& version);

// The version of the running system, read from ntdll's RtlGetVersion, which tells the
// truth also to programs without a compatibility manifest (GetVersionEx answers them
// with an older version); GetVersionExA only where ntdll lacks it.
WindowsVersion ReportedWindowsVersion();

}  // namespace corvane::win32
