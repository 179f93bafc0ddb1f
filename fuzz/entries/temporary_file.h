#pragma once

#include <filesystem>
#include <string_view>

namespace corvane::fuzz {

// A file of the given contents in the system's temporary folder, under a name no other
// file has, removed again with this object. For readers that take a path.
class TemporaryFile {
  public:
    explicit TemporaryFile(std::string_view contents);
    ~TemporaryFile();

    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace corvane::fuzz
