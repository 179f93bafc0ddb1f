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

bool IsExecutableFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error) && ::access(path.c_str(), X_OK) == 0;
}

bool Exists(const fs::path& path) {
    std::error_code error;
    return fs::exists(path, error);
}

// The first executable called name in the folders of searchPath.
std::optional<fs::path> FindOnSearchPath(std::string_view name, std::string_view searchPath) {
    while (true) {
        const std::size_t colon = searchPath.find(':');
        const std::string_view entry = searchPath.substr(0, colon);
        if (!entry.empty()) {
            fs::path candidate = fs::path(entry) / name;
            if (IsExecutableFile(candidate)) {
                return candidate;
            }
        }
        if (colon == std::string_view::npos) {
            return std::nullopt;
        }
        searchPath.remove_prefix(colon + 1);
    }
}

std::optional<LaunchPlan> PlanOpener(std::string target, std::string_view folder,
                                     std::string_view searchPath) {
    const std::optional<fs::path> opener = FindOnSearchPath(kOpener, searchPath);
    if (!opener) {
        return std::nullopt;
    }
    return LaunchPlan{
        opener->string(), {std::string(kOpener), std::move(target)}, std::string(folder)};
}

std::optional<LaunchPlan> PlanProgram(fs::path program, std::string_view file,
                                      std::string_view parameters, std::string_view folder) {
    std::optional<std::vector<std::string>> words = SplitShellWords(parameters);
    if (!words) {
        return std::nullopt;
    }
    LaunchPlan plan{program.string(), {std::string(file)}, std::string(folder)};
    plan.arguments.insert(plan.arguments.end(), std::make_move_iterator(words->begin()),
                          std::make_move_iterator(words->end()));
    return plan;
}

}  // namespace

std::optional<LaunchPlan> PlanLaunch(std::string_view file, std::string_view parameters,
                                     std::string_view folder, std::string_view searchPath) {
    if (file.empty()) {
        return std::nullopt;
    }
    if (IsUrl(file)) {
        return PlanOpener(std::string(file), folder, searchPath);
    }
    // A bare name without a folder is only looked up on the search path, never in
    // the program's own current folder, as a shell does.
    const bool bareName = file.find('/') == std::string_view::npos;
    if (!bareName || !folder.empty()) {
        const fs::path written(file);
        const fs::path candidate =
            written.is_relative() && !folder.empty() ? fs::path(folder) / written : written;
        if (IsExecutableFile(candidate)) {
            return PlanProgram(candidate, file, parameters, folder);
        }
        if (Exists(candidate)) {
            std::error_code error;
            const fs::path absolute = fs::absolute(candidate, error);
            return error ? std::nullopt : PlanOpener(absolute.string(), folder, searchPath);
        }
    }
    if (bareName) {
        if (std::optional<fs::path> program = FindOnSearchPath(file, searchPath)) {
            return PlanProgram(std::move(*program), file, parameters, folder);
        }
    }
    return std::nullopt;
}

}  // namespace corvane
