#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace corvane {

// A driver library, loaded like a plug-in (a regular file only, symbols resolved at
// once and kept local) and closed with its owner.
class SharedLibrary {
  public:
    // The loaded library, or null with the loader's message in error.
    static std::unique_ptr<SharedLibrary> Open(const std::filesystem::path& path,
                                               std::string& error);

    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // The export of that name, or null when the library has none. Looked up anew
    // on every call.
    void* Symbol(const char* name) const;

    // The export converted to the function pointer type it is declared with.
    template <typename Function>
    Function Export(const char* name) const {
        return reinterpret_cast<Function>(Symbol(name));
    }

  private:
    explicit SharedLibrary(void* handle) : handle_(handle) {}
    void* handle_;
};

}  // namespace corvane
