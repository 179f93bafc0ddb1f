#include "actions/process/program_launcher.h"

#include <cstdlib>
#include <optional>

#include "actions/process/detached_start.h"
#include "actions/process/launch_plan.h"
#include "platform/log.h"

namespace corvane {
namespace {

// Used when the environment has no PATH.
constexpr std::string_view kDefaultSearchPath = "/usr/local/bin:/usr/bin:/bin";

}  // namespace

bool LaunchProgram(std::string_view file, std::string_view parameters, std::string_view folder,
                   std::string& failure) {
    const char* searchPath = std::getenv("PATH");
    const std::optional<LaunchPlan> plan = PlanLaunch(
        file, parameters, folder, searchPath != nullptr ? searchPath : kDefaultSearchPath, failure);
    return plan && StartDetached(*plan, failure);
}

bool LaunchProgram(std::string_view file, std::string_view parameters, std::string_view folder,
                   Log& log) {
    std::string failure;
    if (LaunchProgram(file, parameters, folder, failure)) {
        return true;
    }
    // A name is written up to a NUL it may hold, which would not belong in a log line.
    log.Write("cannot open \"" + std::string(file.substr(0, file.find('\0'))) + "\": " + failure);
    return false;
}

}  // namespace corvane
