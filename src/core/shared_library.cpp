#include "core/shared_library.h"

#include "plugins/dynamic_library.h"

namespace corvane {

std::unique_ptr<SharedLibrary> SharedLibrary::Open(const std::filesystem::path& path,
                                                   std::string& error) {
    LibraryHandle handle = OpenLibrary(path.string());
    if (handle == nullptr) {
        error = LastLibraryError();
        return nullptr;
    }
    return std::unique_ptr<SharedLibrary>(new SharedLibrary(handle, path));
}

SharedLibrary::~SharedLibrary() {
    CloseLibrary(handle_);
}

void* SharedLibrary::Symbol(const char* name) const {
    return FindExport(handle_, name);
}

}  // namespace corvane
