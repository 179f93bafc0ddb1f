#include "pipe_name.h"

#include <windows.h>

#include <vector>

#include "platform/path_text.h"
#include "platform/windows/system_message.h"

namespace corvane::pipe {
namespace {

// What Windows takes at most for the whole name, "\\.\pipe\" included.
constexpr std::size_t kMaxPipeNameLength = 256;

}  // namespace

std::optional<std::wstring> DevicePipeName(std::wstring_view user,
                                           const std::filesystem::path& deviceFolder,
                                           std::string& error) {
    const std::wstring deviceName = deviceFolder.filename().wstring();
    if (deviceName.empty() || deviceName == L"." || deviceName == L"..") {
        error = "cannot tell the device folder's name from " + PathText(deviceFolder);
        return std::nullopt;
    }
    if (user.empty()) {
        error = "cannot name the pipe: the user name is empty";
        return std::nullopt;
    }
    std::wstring name = L"\\\\.\\pipe\\corvane-";
    name.append(user);
    name += L'-';
    name += deviceName;
    if (name.size() > kMaxPipeNameLength) {
        error = "cannot name the pipe: " + PathText(std::filesystem::path(name)) +
                " is longer than " + std::to_string(kMaxPipeNameLength) + " characters";
        return std::nullopt;
    }
    return name;
}

std::optional<std::wstring> CurrentUserName(std::string& error) {
    std::vector<wchar_t> buffer(257);  // UNLEN + 1
    DWORD length = static_cast<DWORD>(buffer.size());
    if (!GetUserNameW(buffer.data(), &length)) {
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) {
            error = "cannot tell the user's name: " + SystemErrorText(GetLastError());
            return std::nullopt;
        }
        buffer.resize(length);
        if (!GetUserNameW(buffer.data(), &length)) {
            error = "cannot tell the user's name: " + SystemErrorText(GetLastError());
            return std::nullopt;
        }
    }
    // The length counts the terminating NUL.
    return std::wstring(buffer.data(), length > 0 ? length - 1 : 0);
}

}  // namespace corvane::pipe
