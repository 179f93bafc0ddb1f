#include "platform/program_file.h"

#include <system_error>

namespace corvane {

namespace fs = std::filesystem;

fs::path RunningProgramFile(const char* argv0) {
    std::error_code error;
    fs::path file = fs::read_symlink("/proc/self/exe", error);
    if (error || file.empty()) {
        file = fs::absolute(argv0 != nullptr ? fs::path(argv0) : fs::path(), error);
    }
    return file;
}

}  // namespace corvane
