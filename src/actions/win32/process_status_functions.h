#pragma once

#include <windows.h>
// <tlhelp32.h> needs <windows.h> first.
#include <tlhelp32.h>

#include <mutex>

namespace corvane::win32 {

// The process functions that not every Windows has: EnumProcesses,
// GetModuleBaseNameA and GetModuleFileNameExA of the process-status library
// "PSAPI.dll", and the process snapshot of kernel32. Each group is bound by name on
// its first use, once, from whichever thread asks first; a missing library or
// export leaves its functions null, and the call that needs one fails.
class ProcessStatusFunctions {
  public:
    using EnumProcessesFunction = BOOL(WINAPI*)(DWORD* processIds, DWORD bytes, DWORD* needed);
    using ModuleNameFunction = DWORD(WINAPI*)(HANDLE process, HMODULE module, LPSTR name,
                                              DWORD size);
    using CreateSnapshotFunction = HANDLE(WINAPI*)(DWORD flags, DWORD processId);
    using ProcessWalkFunction = BOOL(WINAPI*)(HANDLE snapshot, PROCESSENTRY32* entry);

    struct ProcessStatus {
        EnumProcessesFunction EnumProcesses = nullptr;
        ModuleNameFunction GetModuleBaseNameA = nullptr;
        ModuleNameFunction GetModuleFileNameExA = nullptr;
    };
    struct Snapshot {
        CreateSnapshotFunction CreateToolhelp32Snapshot = nullptr;
        ProcessWalkFunction Process32First = nullptr;
        ProcessWalkFunction Process32Next = nullptr;
    };

    ProcessStatusFunctions() = default;
    ~ProcessStatusFunctions();
    ProcessStatusFunctions(const ProcessStatusFunctions&) = delete;
    ProcessStatusFunctions& operator=(const ProcessStatusFunctions&) = delete;

    const ProcessStatus& Psapi();
    const Snapshot& Toolhelp();

  private:
    std::once_flag psapiBound_;
    HMODULE psapiLibrary_ = nullptr;
    ProcessStatus psapi_;

    std::once_flag toolhelpBound_;
    HMODULE kernelLibrary_ = nullptr;
    Snapshot toolhelp_;
};

}  // namespace corvane::win32
