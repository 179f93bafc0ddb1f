#pragma once

#include <filesystem>

namespace corvane::testing {

// Makes a folder the process's current folder for the object's lifetime, and the
// previous one current again when it goes.
class CurrentFolderGuard {
  public:
    explicit CurrentFolderGuard(const std::filesystem::path& folder);
    ~CurrentFolderGuard();
    CurrentFolderGuard(const CurrentFolderGuard&) = delete;
    CurrentFolderGuard& operator=(const CurrentFolderGuard&) = delete;

  private:
    std::filesystem::path previous_;
};

}  // namespace corvane::testing
