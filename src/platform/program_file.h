#pragma once

#include <filesystem>

namespace corvane {

// The running executable's full path, whose folder is the program folder. Linux: the
// target of /proc/self/exe. Windows: GetModuleFileNameW of the executable. Where the
// system cannot tell, argv0 made absolute.
std::filesystem::path RunningProgramFile(const char* argv0);

}  // namespace corvane
