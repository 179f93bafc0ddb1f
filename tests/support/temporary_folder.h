#pragma once

#include <filesystem>
#include <string_view>

namespace corvane::testing {

// A fresh empty folder, below the system's temporary folder unless told another
// parent, private to the user (mode 0700 where the system has modes), removed with
// everything in it when the object goes. On POSIX systems its path is canonical, so that it
// compares equal to the paths the system reports for it (a process's current folder, /proc
// entries).
class TemporaryFolder {
  public:
    // The folder's name starts with the prefix and ends with random digits. It is made
    // in parent, or in the system's temporary folder when parent is empty.
    explicit TemporaryFolder(std::string_view prefix = "corvane-",
                             const std::filesystem::path& parent = {});
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    // Writes the bytes to a file at a path relative to the folder, making the folders
    // above it; the file's path. Throws std::runtime_error when it cannot be written.
    std::filesystem::path Write(const std::filesystem::path& relative,
                                std::string_view bytes) const;

  private:
    std::filesystem::path path_;
};

// Writes the bytes to the file, replacing what it held and making the folders above
// it. Throws std::runtime_error when it cannot be written.
void WriteFile(const std::filesystem::path& file, std::string_view bytes);

// Lets the owner run the file (where the system has modes); the file's path.
std::filesystem::path MakeExecutable(const std::filesystem::path& file);

}  // namespace corvane::testing
