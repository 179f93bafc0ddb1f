#pragma once

#include <string>
#include <string_view>

namespace corvane {

class Log;

// Opens a program, document, folder or URL as PlanLaunch decides, with the PATH of
// the environment at the time of the call, and starts it detached (StartDetached).
// Needs no display. True when something was started; otherwise false, with the
// reason in failure, and nothing started.
bool LaunchProgram(std::string_view file, std::string_view parameters, std::string_view folder,
                   std::string& failure);

// The same, telling the log why a launch failed: the file and the reason, never the
// parameters, which may hold what the user would not want written down.
bool LaunchProgram(std::string_view file, std::string_view parameters, std::string_view folder,
                   Log& log);

}  // namespace corvane
