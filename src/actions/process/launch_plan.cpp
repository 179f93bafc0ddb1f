#include "actions/process/launch_plan.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "actions/process/shell_words.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kOpener = "xdg-open";

bool IsSchemeCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '-' || c == '.';
}

bool IsUrl(std::string_view file) {
    const std::size_t colon = file.find(':');
    if (colon == std::string_view::npos || colon < 2) {
        return false;
    }
    const char first = file.front();
    if (!((first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z'))) {
        return false;
    }
    for (const char c : file.substr(0, colon)) {
        if (!IsSchemeCharacter(c)) {
            return false;
        }
    }
    return true;
}

// A text bound for a system call must not hold a NUL, which would cut it short there
// and silently drop what follows.
bool HoldsNul(std::string_view text) {
    return text.find('\0') != std::string_view::npos;
}

bool IsExecutableFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error) && ::access(path.c_str(), X_OK) == 0;
}

bool Exists(const fs::path& path) {
    std::error_code error;
    return fs::exists(path, error);
}

// path taken from the current folder when it is relative; nothing when the current
// folder cannot be told.
std::optional<fs::path> Absolute(const fs::path& path) {
    std::error_code error;
    fs::path absolute = fs::absolute(path, error);
    return error ? std::nullopt : std::optional<fs::path>(std::move(absolute));
}

// The first executable called name in the folders of searchPath, as an absolute path.
std::optional<fs::path> FindOnSearchPath(std::string_view name, std::string_view searchPath) {
    while (true) {
        const std::size_t colon = searchPath.find(':');
        const std::string_view entry = searchPath.substr(0, colon);
        if (!entry.empty()) {
            std::optional<fs::path> candidate = Absolute(fs::path(entry) / name);
            if (candidate && IsExecutableFile(*candidate)) {
                return candidate;
            }
        }
        if (colon == std::string_view::npos) {
            return std::nullopt;
        }
        searchPath.remove_prefix(colon + 1);
    }
}

std::optional<LaunchPlan> PlanOpener(std::string target, const std::string& folder,
                                     std::string_view searchPath, std::string& failure) {
    const std::optional<fs::path> opener = FindOnSearchPath(kOpener, searchPath);
    if (!opener) {
        failure = "xdg-open, which opens documents and addresses, is not on the search path";
        return std::nullopt;
    }
    return LaunchPlan{opener->string(), {std::string(kOpener), std::move(target)}, folder};
}

std::optional<LaunchPlan> PlanProgram(const fs::path& program, std::string_view file,
                                      std::string_view parameters, const std::string& folder,
                                      std::string& failure) {
    std::optional<std::vector<std::string>> words = SplitShellWords(parameters);
    if (!words) {
        failure = "a quote in the parameters is not closed";
        return std::nullopt;
    }
    LaunchPlan plan{program.string(), {std::string(file)}, folder};
    plan.arguments.insert(plan.arguments.end(), std::make_move_iterator(words->begin()),
                          std::make_move_iterator(words->end()));
    return plan;
}

}  // namespace

std::optional<LaunchPlan> PlanLaunch(std::string_view file, std::string_view parameters,
                                     std::string_view folder, std::string_view searchPath,
                                     std::string& failure) {
    if (file.empty()) {
        failure = "no file is named";
        return std::nullopt;
    }
    if (HoldsNul(file) || HoldsNul(parameters) || HoldsNul(folder)) {
        failure = "a name, parameter or folder holds a NUL character";
        return std::nullopt;
    }
    // The program changes into its folder before it runs: every path handed to it is
    // resolved here, against this program's current folder, beforehand.
    std::string absoluteFolder;
    if (!folder.empty()) {
        const std::optional<fs::path> resolved = Absolute(folder);
        if (!resolved) {
            failure = "the current folder cannot be told";
            return std::nullopt;
        }
        absoluteFolder = resolved->string();
    }
    if (IsUrl(file)) {
        return PlanOpener(std::string(file), absoluteFolder, searchPath, failure);
    }
    // A bare name without a folder is only looked up on the search path, never in
    // the program's own current folder, as a shell does.
    const bool bareName = file.find('/') == std::string_view::npos;
    if (!bareName || !absoluteFolder.empty()) {
        const fs::path written(file);
        const std::optional<fs::path> candidate = Absolute(
            written.is_relative() && !absoluteFolder.empty() ? fs::path(absoluteFolder) / written
                                                             : written);
        if (!candidate) {
            failure = "the current folder cannot be told";
            return std::nullopt;
        }
        if (IsExecutableFile(*candidate)) {
            return PlanProgram(*candidate, file, parameters, absoluteFolder, failure);
        }
        if (Exists(*candidate)) {
            return PlanOpener(candidate->string(), absoluteFolder, searchPath, failure);
        }
    }
    if (bareName) {
        if (std::optional<fs::path> program = FindOnSearchPath(file, searchPath)) {
            return PlanProgram(*program, file, parameters, absoluteFolder, failure);
        }
    }
    failure = bareName && !absoluteFolder.empty() ? "not found in the folder or on the search path"
              : bareName                          ? "not found on the search path"
                                                  : "not found";
    return std::nullopt;
}

}  // namespace corvane
