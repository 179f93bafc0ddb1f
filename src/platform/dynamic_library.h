#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace corvane {

// A loaded dynamic library (driver or plug-in), closed with its owner unless it is to
// stay loaded. Only a regular file (or a link to one) is opened: a folder, a FIFO or a
// device behind a library's name fails at once instead of being read, which for a
// FIFO would never end. Its symbols are bound at once and kept out of the global
// namespace, so two libraries with exports of the same name never see each other's.
class DynamicLibrary {
  public:
    // The loaded library, or null with the loader's message (naming the path) in
    // error.
    static std::unique_ptr<DynamicLibrary> Open(const std::filesystem::path& path,
                                                std::string& error);

    ~DynamicLibrary();
    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;

    // The path it was loaded from.
    const std::filesystem::path& Path() const { return path_; }

    // The export of that name, or null when the library has none (or is kept loaded
    // until exit). Looked up anew on every call.
    void* Symbol(const char* name) const;

    // The export converted to the function pointer type it is declared with.
    template <typename Function>
    Function Export(const char* name) const {
        return reinterpret_cast<Function>(Symbol(name));
    }

    // Leaves the library loaded until the process ends, for one whose threads may
    // still run: destroying this object then no longer unloads it. No export can be
    // reached through this object afterwards.
    void KeepLoadedUntilExit() { handle_ = nullptr; }

  private:
    DynamicLibrary(void* handle, std::filesystem::path path)
        : handle_(handle), path_(std::move(path)) {}
    void* handle_;  // the system's handle; null once kept loaded until exit
    std::filesystem::path path_;
};

// The file name ending of this system's dynamic libraries: ".so", ".dll".
std::string_view DynamicLibraryEnding();

// Whether a file name ends with DynamicLibraryEnding, compared as the system compares
// file names: exactly on Linux, ignoring the case of ASCII letters on Windows (where
// "X.DLL" is a library as well). What marks a file of the Plugins folder as a plug-in.
bool HasDynamicLibraryEnding(std::string_view fileName);

}  // namespace corvane
