#include "support/temporary_folder.h"

#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

namespace corvane::testing {

namespace fs = std::filesystem;

TemporaryFolder::TemporaryFolder(std::string_view prefix, const fs::path& parent) {
    std::random_device random;
    const fs::path folder = parent.empty() ? fs::temp_directory_path() : parent;
    // create_directory is false when the name is taken: another name is tried.
    for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
        const fs::path candidate =
            folder / (std::string(prefix) + std::to_string(random()) + std::to_string(random()));
        if (fs::create_directory(candidate)) {
            path_ = candidate;
        }
    }
    if (path_.empty()) {
        throw std::runtime_error("cannot create a folder in " + folder.string());
    }
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::replace);
#ifndef _WIN32
    path_ = fs::canonical(path_);
#endif
}

TemporaryFolder::~TemporaryFolder() {
    // A test may have taken the owner's rights on the folder itself away.
    std::error_code ignored;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path_, ignored);
}

fs::path TemporaryFolder::Write(const fs::path& relative, std::string_view bytes) const {
    const fs::path file = path_ / relative;
    WriteFile(file, bytes);
    return file;
}

void WriteFile(const fs::path& file, std::string_view bytes) {
    if (file.has_parent_path()) {
        fs::create_directories(file.parent_path());
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

fs::path MakeExecutable(const fs::path& file) {
    fs::permissions(file, fs::perms::owner_exec, fs::perm_options::add);
    return file;
}

}  // namespace corvane::testing
