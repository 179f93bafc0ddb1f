#include "actions/win32/process_naming.h"

namespace corvane::win32 {

std::string_view FileNamePart(std::string_view path) {
    const std::size_t separator = path.find_last_of("\\:");
    return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

std::string NameFromIdList(WindowsClass windows, std::uint32_t processId,
                           const ProcessNameReader& read) {
    if (processId == 0) {
        return std::string(kSystemIdleProcessName);
    }
    if (processId == 2 && windows == WindowsClass::WinNT4) {
        return std::string(kNt4SystemProcessName);
    }
    return read(processId);
}

std::string NameFromSnapshot(WindowsClass windows, std::uint32_t processId,
                             std::string_view exeField, bool fullPaths,
                             const ProcessNameReader& read) {
    if (processId == 0) {
        return std::string(kSystemIdleProcessName);
    }
    if (windows == WindowsClass::Win2000OrLater) {
        std::string name = read(processId);
        return name.empty() ? std::string(exeField) : name;
    }
    return std::string(fullPaths ? exeField : FileNamePart(exeField));
}

}  // namespace corvane::win32
