#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "actions/win32/windows_version.h"

namespace corvane::win32 {

inline constexpr std::string_view kSystemIdleProcessName = "System Idle Process";
inline constexpr std::string_view kNt4SystemProcessName = "System Process";

// Reads the executable of a running process (full path or file name, as the listing
// asks); empty when the process cannot be opened or read.
using ProcessNameReader = std::function<std::string(std::uint32_t processId)>;

// The file-name part of a path: the text after its last "\" or ":".
std::string_view FileNamePart(std::string_view path);

// The name of a process found in the list of process ids (NT 3 and NT 4). Process 0
// and, on NT 4, process 2 have fixed names and are never opened; every other process
// is read. Empty: the process is left out of the list.
std::string NameFromIdList(WindowsClass windows, std::uint32_t processId,
                           const ProcessNameReader& read);

// The name of a process found in a process snapshot. exeField is the snapshot's own
// executable text. Process 0 has a fixed name and is never opened. Windows 2000 and
// later read the process and fall back on exeField when that gives nothing; older
// systems take exeField, cut to its file name unless full paths are asked for. The
// entry is listed even when the name is empty.
std::string NameFromSnapshot(WindowsClass windows, std::uint32_t processId,
                             std::string_view exeField, bool fullPaths,
                             const ProcessNameReader& read);

}  // namespace corvane::win32
