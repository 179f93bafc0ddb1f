#include "store/paths.h"

#include <algorithm>

namespace corvane {

namespace fs = std::filesystem;

std::string FolderPrefix(const fs::path& file) {
    std::string text = PathText(file);
    // Windows separates folders with either slash, and a drive's colon ends a prefix.
    const std::size_t end =
        fs::path::preferred_separator == '\\' ? text.find_last_of("\\/:") : text.rfind('/');
    text.resize(end == std::string::npos ? 0 : end + 1);
    return text;
}

std::string JoinDeviceRelative(std::string_view folderPrefix, std::string_view relative) {
    std::string joined;
    joined.reserve(folderPrefix.size() + relative.size());
    joined.append(folderPrefix);
    joined.append(relative);
    if constexpr (fs::path::preferred_separator == '/') {
        std::replace(joined.begin() + static_cast<std::ptrdiff_t>(folderPrefix.size()),
                     joined.end(), '\\', '/');
    }
    return joined;
}

fs::path DevicesFolder(const fs::path& base) {
    return base / TextPath(kDevicesFolderName);
}

fs::path DeviceFolder(const fs::path& base, std::string_view folderName) {
    return DeviceFolderIn(DevicesFolder(base), folderName);
}

fs::path ProfilesFolder(const fs::path& base, std::string_view folderName) {
    return ProfilesFolderIn(DevicesFolder(base), folderName);
}

fs::path DeviceFolderIn(const fs::path& devices, std::string_view folderName) {
    return devices / TextPath(folderName);
}

fs::path ProfilesFolderIn(const fs::path& devices, std::string_view folderName) {
    return DeviceFolderIn(devices, folderName) / TextPath(kProfilesFolderName);
}

fs::path ProfileFilePathIn(const fs::path& devices, std::string_view folderName,
                           std::size_t position) {
    return ProfilesFolderIn(devices, folderName) / TextPath(ProfileFileName(position));
}

std::string ProfileFileName(std::size_t position) {
    return std::to_string(position) + std::string(kProfileFileExtension);
}

fs::path ProfileFilePath(const fs::path& base, std::string_view folderName, std::size_t position) {
    return ProfileFilePathIn(DevicesFolder(base), folderName, position);
}

bool IsProfileFileName(std::string_view name) {
    return name.ends_with(kProfileFileExtension);
}

}  // namespace corvane
