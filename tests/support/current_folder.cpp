#include "support/current_folder.h"

#include <system_error>

namespace corvane::testing {

CurrentFolderGuard::CurrentFolderGuard(const std::filesystem::path& folder)
    : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
}

CurrentFolderGuard::~CurrentFolderGuard() {
    // A destructor must not throw; a previous folder that went meanwhile stays left.
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
}

}  // namespace corvane::testing
