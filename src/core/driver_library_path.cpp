#include "core/driver_library_path.h"

#include <string>
#include <string_view>
#include <system_error>

#include "platform/dynamic_library.h"

namespace corvane {
namespace {

// The library ending of the other system.
std::string_view OtherSystemEnding() {
    return DynamicLibraryEnding() == ".dll" ? ".so" : ".dll";
}

bool SameIgnoringAsciiCase(std::string_view left, std::string_view right) {
    if (left.size() != right.size()) {
        return false;
    }
    for (std::size_t i = 0; i < left.size(); ++i) {
        const auto lower = [](char c) {
            return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        };
        if (lower(left[i]) != lower(right[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::filesystem::path DriverLibraryPath(const std::filesystem::path& clientName) {
    std::error_code ignored;
    if (std::filesystem::exists(clientName, ignored) ||
        !SameIgnoringAsciiCase(clientName.extension().string(), OtherSystemEnding())) {
        return clientName;
    }
    std::filesystem::path ours = clientName;
    ours.replace_extension(std::string(DynamicLibraryEnding()));
    return std::filesystem::exists(ours, ignored) ? ours : clientName;
}

}  // namespace corvane
