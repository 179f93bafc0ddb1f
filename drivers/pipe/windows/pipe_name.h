#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace corvane::pipe {

// The name of the pipe of the device whose driver was loaded from deviceFolder, for
// the user of that name: \\.\pipe\corvane-<user>-<name of deviceFolder>. Another
// user, or another copy of Corvane that this user runs from another folder, arrives
// at the same name only for a device folder of the same name; the pipe is then made
// by one of them only (EventPipe refuses a name that is taken). Nothing, with the
// reason in error, when the folder has no usable name or the name would be longer
// than Windows allows.
std::optional<std::wstring> DevicePipeName(std::wstring_view user,
                                           const std::filesystem::path& deviceFolder,
                                           std::string& error);

// The name of the user running this process (GetUserNameW), as %USERNAME% shows it.
// Nothing, with the reason in error, when Windows does not tell it.
std::optional<std::wstring> CurrentUserName(std::string& error);

}  // namespace corvane::pipe
