#include "actions/process/process_table.h"

#include <charconv>
#include <fstream>
#include <system_error>

namespace corvane {
namespace {

// A folder name of the proc file system that is a process id, or nothing.
std::optional<std::uint32_t> ParseProcessId(const std::string& name) {
    std::uint32_t id = 0;
    const char* end = name.data() + name.size();
    const auto [stop, error] = std::from_chars(name.data(), end, id);
    if (name.empty() || error != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return id;
}

}  // namespace

ProcessTable::ProcessTable(std::filesystem::path procRoot) : procRoot_(std::move(procRoot)) {}

std::filesystem::path ProcessTable::ProcessFolder(std::uint32_t processId) const {
    return procRoot_ / std::to_string(processId);
}

std::string ProcessTable::ProcessFileName(std::uint32_t processId, bool fullPath) const {
    std::error_code error;
    const std::filesystem::path executable =
        std::filesystem::read_symlink(ProcessFolder(processId) / "exe", error);
    if (error || executable.empty()) {
        return {};
    }
    return fullPath ? executable.string() : executable.filename().string();
}

std::string ProcessTable::ProcessName(std::uint32_t processId, bool fullPath) const {
    std::string name = ProcessFileName(processId, fullPath);
    if (!name.empty()) {
        return name;
    }
    std::ifstream comm(ProcessFolder(processId) / "comm");
    std::getline(comm, name);
    return comm ? name : std::string{};
}

std::optional<std::vector<ProcessEntry>> ProcessTable::ListProcesses(bool fullPaths) const {
    std::error_code error;
    std::filesystem::directory_iterator entry(procRoot_, error);
    if (error) {
        return std::nullopt;
    }
    std::vector<ProcessEntry> processes;
    // Processes come and go while the folder is read; stepping with an error code
    // keeps a vanished entry from ending the listing with an exception.
    for (; !error && entry != std::filesystem::directory_iterator{}; entry.increment(error)) {
        if (const auto id = ParseProcessId(entry->path().filename().string())) {
            processes.push_back({ProcessName(*id, fullPaths), *id});
        }
    }
    return processes;
}

}  // namespace corvane
