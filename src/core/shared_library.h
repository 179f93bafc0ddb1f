#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

namespace corvane {

// A driver library, loaded like a plug-in (a regular file only, symbols resolved at
// once and kept local) and closed with its owner, unless it is to stay loaded.
class SharedLibrary {
  public:
    // The loaded library, or null with the loader's message in error.
    static std::unique_ptr<SharedLibrary> Open(const std::filesystem::path& path,
                                               std::string& error);

    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // The path it was loaded from.
    const std::filesystem::path& Path() const { return path_; }

    // The export of that name, or null when the library has none. Looked up anew
    // on every call.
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
    SharedLibrary(void* handle, std::filesystem::path path)
        : handle_(handle), path_(std::move(path)) {}
    void* handle_;
    std::filesystem::path path_;
};

}  // namespace corvane
