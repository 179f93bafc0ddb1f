#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace corvane::pipe {

// The folder that holds the pipe of the device whose driver was loaded from
// deviceFolder.
//
// With a runtime folder (the value of XDG_RUNTIME_DIR), that is
// <runtimeFolder>/corvane/<name of deviceFolder>: private to the user who runs
// Corvane, writable even when the device folder belongs to root, and apart for every
// user of one installed copy. Its two folders are created with mode 0700 when they
// are missing; each must be a real folder (not a link) owned by this user.
//
// Without one (null, empty or relative, which is no valid runtime folder), the
// device folder itself.
//
// Nothing, with the reason in error, when the folder cannot be made or used.
std::optional<std::filesystem::path> PreparePipeFolder(const std::filesystem::path& deviceFolder,
                                                       const char* runtimeFolder,
                                                       std::string& error);

}  // namespace corvane::pipe
