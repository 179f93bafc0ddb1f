#include "actions/win32/windows_version.h"

#include <windows.h>

#include "actions/win32/bound_function.h"

namespace corvane::win32 {

WindowsClass ClassifyWindows(const WindowsVersion& version) {
    if (version.PlatformId != kPlatformWin32Nt) {
        return WindowsClass::Other;
    }
    if (version.Major == 3) {
        const bool knownMinor = version.Minor == 1 || version.Minor == 5 || version.Minor == 51;
        return knownMinor ? WindowsClass::WinNT3 : WindowsClass::Other;
    }
    if (version.Major == 4) {
        return WindowsClass::WinNT4;
    }
    return version.Major >= 5 ? WindowsClass::Win2000OrLater : WindowsClass::Other;
}

WindowsVersion ReportedWindowsVersion() {
    using RtlGetVersionFunction = LONG(WINAPI*)(OSVERSIONINFOW*);
    if (HMODULE ntdll = GetModuleHandleA("ntdll.dll")) {
        if (auto rtlGetVersion = BindFunction<RtlGetVersionFunction>(ntdll, "RtlGetVersion")) {
            OSVERSIONINFOW info{};
            info.dwOSVersionInfoSize = sizeof(info);
            if (rtlGetVersion(&info) == 0) {
                return {info.dwPlatformId, info.dwMajorVersion, info.dwMinorVersion};
            }
        }
    }
    OSVERSIONINFOA info{};
    info.dwOSVersionInfoSize = sizeof(info);
    if (GetVersionExA(&info) == FALSE) {
        return {};
    }
    return {info.dwPlatformId, info.dwMajorVersion, info.dwMinorVersion};
}

}  // namespace corvane::win32
