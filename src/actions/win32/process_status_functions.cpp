#include "actions/win32/process_status_functions.h"

#include "actions/win32/bound_function.h"

namespace corvane::win32 {

ProcessStatusFunctions::~ProcessStatusFunctions() {
    if (psapiLibrary_ != nullptr) {
        FreeLibrary(psapiLibrary_);
    }
    if (kernelLibrary_ != nullptr) {
        FreeLibrary(kernelLibrary_);
    }
}

const ProcessStatusFunctions::ProcessStatus& ProcessStatusFunctions::Psapi() {
    std::call_once(psapiBound_, [this] {
        psapiLibrary_ = LoadLibraryA("PSAPI.dll");
        if (psapiLibrary_ == nullptr) {
            return;
        }
        psapi_.EnumProcesses = BindFunction<EnumProcessesFunction>(psapiLibrary_, "EnumProcesses");
        psapi_.GetModuleBaseNameA =
            BindFunction<ModuleNameFunction>(psapiLibrary_, "GetModuleBaseNameA");
        psapi_.GetModuleFileNameExA =
            BindFunction<ModuleNameFunction>(psapiLibrary_, "GetModuleFileNameExA");
    });
    return psapi_;
}

const ProcessStatusFunctions::Snapshot& ProcessStatusFunctions::Toolhelp() {
    std::call_once(toolhelpBound_, [this] {
        kernelLibrary_ = LoadLibraryA("kernel32.dll");
        if (kernelLibrary_ == nullptr) {
            return;
        }
        toolhelp_.CreateToolhelp32Snapshot =
            BindFunction<CreateSnapshotFunction>(kernelLibrary_, "CreateToolhelp32Snapshot");
        // The exports without a suffix take the 8-bit PROCESSENTRY32.
        toolhelp_.Process32First =
            BindFunction<ProcessWalkFunction>(kernelLibrary_, "Process32First");
        toolhelp_.Process32Next =
            BindFunction<ProcessWalkFunction>(kernelLibrary_, "Process32Next");
    });
    return toolhelp_;
}

}  // namespace corvane::win32
