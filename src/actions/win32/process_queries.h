#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "actions/win32/process_status_functions.h"
#include "actions/win32/windows_version.h"

namespace corvane::win32 {

// A running process, in the order the system listed it. Names are UTF-8.
struct ProcessEntry {
    std::string Name;
    std::uint32_t ProcessId = 0;

    bool operator==(const ProcessEntry&) const = default;
};

// The processes of the system and the executables behind them, asked afresh on every
// call. How processes are listed depends on the class of Windows, decided once by
// the caller from the version the system reports. Safe to use from several threads.
class ProcessQueries {
  public:
    explicit ProcessQueries(WindowsClass windows) : windows_(windows) {}

    // The executable of a process, as full path or file name only; empty when the
    // process cannot be opened or its main module not read.
    std::string ProcessFileName(std::uint32_t processId, bool fullPath);

    // Every running process, with full paths or file names; none when the
    // enumeration itself fails. NT 3 and NT 4 list by process ids (at most 1025, and
    // leave out processes whose name cannot be read), every other system walks a
    // process snapshot.
    std::optional<std::vector<ProcessEntry>> ListProcesses(bool fullPaths);

    // The full path of the executable of the process that owns a window; empty when
    // window is not a window or its process is not listed.
    std::string WindowProcessFileName(HWND window);

  private:
    std::optional<std::vector<ProcessEntry>> ListByProcessIds(bool fullPaths);
    std::optional<std::vector<ProcessEntry>> ListBySnapshot(bool fullPaths);

    const WindowsClass windows_;
    ProcessStatusFunctions functions_;
};

}  // namespace corvane::win32
