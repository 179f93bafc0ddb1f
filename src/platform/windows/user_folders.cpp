#include "platform/user_folders.h"

#include <windows.h>

#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>

#include "platform/path_text.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

// The variable's value as a path when it is an absolute one (with its drive), else
// empty.
fs::path AbsoluteVariable(const EnvironmentLookup& environment, const char* name) {
    const char* value = environment(name);
    if (value == nullptr) {
        return {};
    }
    fs::path path = TextPath(value);
    return path.is_absolute() ? path : fs::path();
}

// The value of one variable in UTF-16, read with the wide call so that no character
// is lost to the ANSI code page; nothing when it is unset.
bool ReadVariable(const std::wstring& name, std::wstring& value) {
    value.assign(256, L'\0');
    for (;;) {
        SetLastError(ERROR_SUCCESS);
        const DWORD length =
            GetEnvironmentVariableW(name.c_str(), value.data(), static_cast<DWORD>(value.size()));
        if (length == 0) {
            value.clear();
            return GetLastError() != ERROR_ENVVAR_NOT_FOUND;
        }
        if (length < value.size()) {
            value.resize(length);
            return true;
        }
        value.assign(length, L'\0');  // length counts the terminating NUL then
    }
}

// The application data folders. Access on Windows is granted by access control
// lists, which are not read here: no folder is refused.
UserFolders LookUpFolders(const EnvironmentLookup& environment) {
    UserFolders folders{AbsoluteVariable(environment, "APPDATA"),
                        AbsoluteVariable(environment, "LOCALAPPDATA")};
    if (folders.configHome.empty() || folders.dataHome.empty()) {
        const fs::path profile = AbsoluteVariable(environment, "USERPROFILE");
        if (!profile.empty()) {
            if (folders.configHome.empty()) {
                folders.configHome = profile / "AppData" / "Roaming";
            }
            if (folders.dataHome.empty()) {
                folders.dataHome = profile / "AppData" / "Local";
            }
        }
    }
    return folders;
}

}  // namespace

EnvironmentLookup ProcessEnvironment() {
    struct Answers {
        std::mutex mutex;
        std::deque<std::string> values;  // a deque never moves what it holds
    };
    auto answers = std::make_shared<Answers>();
    return [answers](const char* name) -> const char* {
        std::wstring value;
        if (!ReadVariable(TextPath(name).wstring(), value)) {
            return nullptr;
        }
        const std::lock_guard lock(answers->mutex);
        answers->values.push_back(PathText(fs::path(value)));
        return answers->values.back().c_str();
    };
}

UserFolders FindUserFolders(const EnvironmentLookup& environment, const FolderTrustCheck& /*trust*/,
                            Log& /*log*/) {
    return LookUpFolders(environment);
}

std::optional<fs::path> PrepareRuntimeFolder(const EnvironmentLookup& environment,
                                             std::string& error) {
    const fs::path dataHome = LookUpFolders(environment).dataHome;
    if (dataHome.empty()) {
        error = "there is no local application data folder for Corvane's private files";
        return std::nullopt;
    }
    const fs::path folder = dataHome / kUserFolderName / "run";
    std::error_code failure;
    fs::create_directories(folder, failure);
    if (failure) {
        error = "cannot create the folder " + PathText(folder) + ": " + failure.message();
        return std::nullopt;
    }
    return folder;
}

}  // namespace corvane
