#pragma once

#include <filesystem>

namespace corvane::drivers {

// The folder of the shared library that holds `symbol`: for a driver library, its
// device's folder, where its device.xml is. Empty when it cannot be told.
std::filesystem::path LibraryFolderOf(const void* symbol);

}  // namespace corvane::drivers
