#pragma once

#include <string_view>

namespace corvane {

// Opens a program, document, folder or URL as PlanLaunch decides, with the PATH of
// the environment at the time of the call, and starts it detached (StartDetached).
// Needs no display. True when something was started; failures start nothing and are
// otherwise silent.
bool LaunchProgram(std::string_view file, std::string_view parameters, std::string_view folder);

}  // namespace corvane
