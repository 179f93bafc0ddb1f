#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace corvane::testing {

// A fresh folder under the system's temporary folder, removed with everything in it.
class LircTempFolder {
  public:
    LircTempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "corvane-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("mkdtemp failed");
        }
        path_ = pattern;
    }
    ~LircTempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    LircTempFolder(const LircTempFolder&) = delete;
    LircTempFolder& operator=(const LircTempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // Writes text to the file `name` in the folder; its path.
    std::filesystem::path Write(const std::string& name, const std::string& text) const {
        const std::filesystem::path file = path_ / name;
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

  private:
    std::filesystem::path path_;
};

}  // namespace corvane::testing
