#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>

namespace corvane {

struct FileCloser {
    void operator()(std::FILE* file) const noexcept { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// The file opened for reading bytes; null with errno set when it cannot be opened
// (EISDIR for a folder that the system refuses to open).
FileHandle OpenFileForReading(const std::filesystem::path& file);

// The size of an open file, or -1 with errno set when it cannot be told; a folder
// (which Linux lets one open) gives -1 with errno EISDIR.
long long OpenFileSize(std::FILE* file);

}  // namespace corvane
