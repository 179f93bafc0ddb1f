#pragma once

#include <string>

namespace corvane {

// An opaque handle of a loaded shared library; null when none is loaded.
using LibraryHandle = void*;

// Loads the shared library at path, binding all its symbols at once and keeping them
// out of the global namespace. Null when it cannot be loaded. Only a regular file (or
// a link to one) is opened: a directory, a FIFO or a device behind a plug-in name
// fails at once instead of being read, which for a FIFO would never end.
LibraryHandle OpenLibrary(const std::string& path);

// Why the last OpenLibrary on this thread failed, for a message.
std::string LastLibraryError();

// The address of the export name of a loaded library; null when it has none.
void* FindExport(LibraryHandle library, const char* name);

// Releases a library that OpenLibrary loaded.
void CloseLibrary(LibraryHandle library);

}  // namespace corvane
