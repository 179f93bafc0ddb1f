#pragma once

#include <filesystem>

namespace corvane {

// The library to load for a device whose device.xml names clientName. That file when
// it exists; otherwise, when its name ends with the other system's library ending
// (".dll" on Linux, ".so" on Windows, in any case of letters), the file of the same
// stem with this system's ending when that exists, so that one device.xml serves both
// systems: "pipe.dll" loads pipe.so beside it on Linux, "pipe.so" loads pipe.dll on
// Windows. clientName itself in every other case.
std::filesystem::path DriverLibraryPath(const std::filesystem::path& clientName);

}  // namespace corvane
