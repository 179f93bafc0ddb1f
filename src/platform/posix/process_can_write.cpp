#include <unistd.h>

#include "platform/configuration_folders.h"

namespace corvane {

bool ProcessCanWrite(const std::filesystem::path& folder) {
    return access(folder.c_str(), W_OK) == 0;
}

}  // namespace corvane
