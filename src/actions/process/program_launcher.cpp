#include "actions/process/program_launcher.h"

#include <cstdlib>

#include "actions/process/detached_start.h"
#include "actions/process/launch_plan.h"

namespace corvane {
namespace {

// Used when the environment has no PATH.
constexpr std::string_view kDefaultSearchPath = "/usr/local/bin:/usr/bin:/bin";

}  // namespace

bool LaunchProgram(std::string_view file, std::string_view parameters, std::string_view folder) {
    const char* searchPath = std::getenv("PATH");
    const std::optional<LaunchPlan> plan = PlanLaunch(
        file, parameters, folder, searchPath != nullptr ? searchPath : kDefaultSearchPath);
    return plan && StartDetached(*plan);
}

}  // namespace corvane
