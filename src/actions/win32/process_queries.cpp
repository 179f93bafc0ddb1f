#include "actions/win32/process_queries.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "actions/win32/owned_handle.h"
#include "actions/win32/process_naming.h"
#include "platform/windows/code_page.h"

namespace corvane::win32 {
namespace {

// PROCESS_QUERY_INFORMATION | PROCESS_VM_READ: what reading the main module needs.
constexpr DWORD kProcessReadAccess = 0x0410;
// The process-id list holds 1025 ids.
constexpr std::size_t kMaxListedProcessIds = 1025;
constexpr DWORD kTh32csSnapProcess = 2;

#if !defined(_WIN64)
static_assert(sizeof(PROCESSENTRY32) == 296, "the 8-bit snapshot entry of 32-bit Windows");
#endif

// Text of a fixed 8-bit buffer up to its first NUL, as UTF-8.
std::string BufferText(const char* buffer, std::size_t size) {
    return AnsiToUtf8(std::string_view(buffer, strnlen(buffer, size)));
}

}  // namespace

std::string ProcessQueries::ProcessFileName(std::uint32_t processId, bool fullPath) {
    const ProcessStatusFunctions::ProcessStatus& psapi = functions_.Psapi();
    const auto readName = fullPath ? psapi.GetModuleFileNameExA : psapi.GetModuleBaseNameA;
    if (readName == nullptr) {
        return {};
    }
    const OwnedHandle process(OpenProcess(kProcessReadAccess, FALSE, processId), nullptr);
    if (!process) {
        return {};
    }
    std::array<char, MAX_PATH> buffer{};
    const DWORD length =
        readName(process.get(), nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) {
        return {};
    }
    return BufferText(buffer.data(), buffer.size());
}

std::optional<std::vector<ProcessEntry>> ProcessQueries::ListProcesses(bool fullPaths) {
    if (windows_ == WindowsClass::WinNT3 || windows_ == WindowsClass::WinNT4) {
        return ListByProcessIds(fullPaths);
    }
    return ListBySnapshot(fullPaths);
}

std::optional<std::vector<ProcessEntry>> ProcessQueries::ListByProcessIds(bool fullPaths) {
    const ProcessStatusFunctions::ProcessStatus& psapi = functions_.Psapi();
    if (psapi.EnumProcesses == nullptr) {
        return std::nullopt;
    }
    std::array<DWORD, kMaxListedProcessIds> ids{};
    DWORD bytes = 0;
    if (psapi.EnumProcesses(ids.data(), static_cast<DWORD>(sizeof(ids)), &bytes) == FALSE) {
        return std::nullopt;
    }
    const std::size_t count = std::min<std::size_t>(bytes / sizeof(DWORD), ids.size());
    const ProcessNameReader read = [this, fullPaths](std::uint32_t id) {
        return ProcessFileName(id, fullPaths);
    };
    std::vector<ProcessEntry> list;
    for (std::size_t index = 0; index < count; ++index) {
        std::string name = NameFromIdList(windows_, ids[index], read);
        if (!name.empty()) {
            list.push_back({std::move(name), ids[index]});
        }
    }
    return list;
}

std::optional<std::vector<ProcessEntry>> ProcessQueries::ListBySnapshot(bool fullPaths) {
    const ProcessStatusFunctions::Snapshot& toolhelp = functions_.Toolhelp();
    if (toolhelp.CreateToolhelp32Snapshot == nullptr || toolhelp.Process32First == nullptr ||
        toolhelp.Process32Next == nullptr) {
        return std::nullopt;
    }
    const OwnedHandle snapshot(toolhelp.CreateToolhelp32Snapshot(kTh32csSnapProcess, 0),
                               INVALID_HANDLE_VALUE);
    if (!snapshot) {
        return std::nullopt;
    }
    const ProcessNameReader read = [this, fullPaths](std::uint32_t id) {
        return ProcessFileName(id, fullPaths);
    };
    std::vector<ProcessEntry> list;
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL more = toolhelp.Process32First(snapshot.get(), &entry); more != FALSE;
         more = toolhelp.Process32Next(snapshot.get(), &entry)) {
        const std::string exeField = BufferText(entry.szExeFile, sizeof(entry.szExeFile));
        list.push_back({NameFromSnapshot(windows_, entry.th32ProcessID, exeField, fullPaths, read),
                        entry.th32ProcessID});
    }
    return list;
}

std::string ProcessQueries::WindowProcessFileName(HWND window) {
    if (IsWindow(window) == FALSE) {
        return {};
    }
    // A failed read leaves an id that matches no process.
    DWORD processId = 0xFFFFFFFF;
    GetWindowThreadProcessId(window, &processId);
    const std::optional<std::vector<ProcessEntry>> list = ListProcesses(true);
    if (!list) {
        return {};
    }
    for (const ProcessEntry& entry : *list) {
        if (entry.ProcessId == processId) {
            return entry.Name;
        }
    }
    return {};
}

}  // namespace corvane::win32
