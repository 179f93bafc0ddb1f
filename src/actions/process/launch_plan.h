#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// A program to start: the executable, its argument list and its working folder.
struct LaunchPlan {
    std::string program;                 // absolute path of the executable that is run
    std::vector<std::string> arguments;  // argument 0 (the name as written) first
    std::string folder;                  // absolute working folder; empty keeps the current one

    bool operator==(const LaunchPlan&) const = default;
};

// Decides how to open file, as a desktop's "open" does:
// - a URL ("scheme:..." with a scheme of two or more letters, digits, "+", "-" or
//   ".", starting with a letter) goes to xdg-open;
// - a relative file is looked for in folder when one is given; a relative path with
//   a "/" and no folder is taken from the current folder; an executable regular file
//   found so is run with parameters split into words (SplitShellWords), anything
//   else that exists (a document, a folder) goes to xdg-open as an absolute path;
// - a bare name (no "/") not found in folder is looked up as an executable in the
//   folders of searchPath (the value of PATH; empty entries are skipped), never in
//   the current folder.
// A relative folder, and a relative entry of searchPath, are taken from the current
// folder. Every path of the plan is made absolute here, before the program changes
// into its folder, so that what runs is the file found now.
// Parameters are passed only to executables; xdg-open takes the one target. The
// program runs in folder when one is given. Nothing, with the reason in failure, when
// the file is empty, cannot be found, xdg-open is needed but not on searchPath, a
// quote in parameters is not closed, or the file, parameters or folder hold a NUL
// character (which the started program would never see, nor anything after it).
std::optional<LaunchPlan> PlanLaunch(std::string_view file, std::string_view parameters,
                                     std::string_view folder, std::string_view searchPath,
                                     std::string& failure);

}  // namespace corvane
