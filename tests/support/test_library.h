#pragma once

#include <filesystem>
#include <memory>

#include "platform/dynamic_library.h"

namespace corvane::testing {

// Loads a library built for the tests (a driver, a plug-in) through the same loader the
// program uses. Throws std::runtime_error with the loader's message when it cannot.
std::unique_ptr<DynamicLibrary> LoadTestLibrary(const std::filesystem::path& path);

// Whether the process has the library at path loaded, by anyone; asking loads
// nothing. For tests of when a library is unloaded.
bool IsLibraryLoaded(const std::filesystem::path& path);

}  // namespace corvane::testing
