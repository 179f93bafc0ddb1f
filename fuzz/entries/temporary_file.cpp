#include "entries/temporary_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

#include "entries/fuzz_check.h"

namespace corvane::fuzz {
namespace {

void WriteAll(int descriptor, std::string_view contents) {
    while (!contents.empty()) {
        const ssize_t written = ::write(descriptor, contents.data(), contents.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        Require(written > 0, "a temporary file cannot be written");
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
}

}  // namespace

TemporaryFile::TemporaryFile(std::string_view contents) {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    Require(!error, "the temporary folder cannot be found");
    const std::string pattern = (folder / "corvane-fuzz-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int descriptor = ::mkstemp(name.data());
    Require(descriptor >= 0, "a temporary file cannot be created");
    path_ = name.data();
    WriteAll(descriptor, contents);
    ::close(descriptor);
}

TemporaryFile::~TemporaryFile() {
    std::error_code error;
    std::filesystem::remove(path_, error);
}

}  // namespace corvane::fuzz
