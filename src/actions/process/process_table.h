#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace corvane {

// One running process: the name of its executable and its id.
struct ProcessEntry {
    std::string Name;
    std::uint32_t ProcessId = 0;

    bool operator==(const ProcessEntry&) const = default;
};

// The processes of the system, read afresh from the proc file system on every call.
// The root is a parameter so that a prepared folder can stand in for /proc.
class ProcessTable {
  public:
    explicit ProcessTable(std::filesystem::path procRoot = "/proc");

    // The executable of a process (the target of its "exe" link) as a full path, or
    // only its file name; empty when it cannot be read (the process is gone, belongs
    // to another user, or is a kernel thread).
    std::string ProcessFileName(std::uint32_t processId, bool fullPath) const;

    // The name the process list gives a process: ProcessFileName, or else the short
    // command name the kernel keeps for it ("comm"); empty when neither can be read.
    std::string ProcessName(std::uint32_t processId, bool fullPath) const;

    // One entry per running process, in the order the proc file system lists them,
    // each named by ProcessName (an entry whose name cannot be read is listed with an
    // empty name). Nothing when the proc file system cannot be listed.
    std::optional<std::vector<ProcessEntry>> ListProcesses(bool fullPaths) const;

  private:
    std::filesystem::path ProcessFolder(std::uint32_t processId) const;

    std::filesystem::path procRoot_;
};

}  // namespace corvane
