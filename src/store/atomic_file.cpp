#include "store/atomic_file.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <string>
#include <system_error>

#include "store/paths.h"
#include "store/store_error.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace corvane {
namespace {

namespace fs = std::filesystem;

std::string ErrnoText(int error) {
    return std::generic_category().message(error);
}

[[noreturn]] void Fail(const fs::path& file, const fs::path& temporary, const std::string& what,
                       int error) {
    std::error_code ignored;
    fs::remove(temporary, ignored);
    throw StoreError(file, what + " (" + ErrnoText(error) + ")");
}

#ifdef _WIN32
int OpenNew(const fs::path& path) {
    return _wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
}
long long WriteSome(int fd, const char* data, std::size_t size) {
    const unsigned chunk = size > 0x40000000U ? 0x40000000U : static_cast<unsigned>(size);
    return _write(fd, data, chunk);
}
int SyncToDisk(int fd) {
    return _commit(fd);
}
int CloseFile(int fd) {
    return _close(fd);
}
bool RenameOver(const fs::path& from, const fs::path& to, int& error) {
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return true;
    }
    error = EIO;
    return false;
}
// MoveFileExW with MOVEFILE_WRITE_THROUGH has put the rename on the disk already.
int SyncFolderEntries(const fs::path& /*folder*/) {
    return 0;
}
#else
int OpenNew(const fs::path& path) {
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}
long long WriteSome(int fd, const char* data, std::size_t size) {
    return ::write(fd, data, size);
}
int SyncToDisk(int fd) {
    return ::fsync(fd);
}
int CloseFile(int fd) {
    return ::close(fd);
}
bool RenameOver(const fs::path& from, const fs::path& to, int& error) {
    if (::rename(from.c_str(), to.c_str()) == 0) {
        return true;
    }
    error = errno;
    return false;
}
int SyncFolderEntries(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    int error = 0;
    // EINVAL: the file system keeps no folder data of its own to sync.
    if (::fsync(fd) != 0 && errno != EINVAL) {
        error = errno;
    }
    ::close(fd);
    return error;
}
#endif

}  // namespace

fs::path TemporaryFileFor(const fs::path& file) {
    fs::path temporary = file;
    temporary += ".tmp";
    return temporary;
}

void WriteTemporaryFile(const fs::path& file, std::string_view contents, bool flushToDisk) {
    const fs::path temporary = TemporaryFileFor(file);
    // A temporary file left by a crash (or anything else under that name) goes first,
    // so that the new one is created afresh and a link there is never followed.
    std::error_code removal;
    fs::remove(temporary, removal);

    const int fd = OpenNew(temporary);
    if (fd < 0) {
        const int error = errno;
        throw StoreError(file, "cannot be written: the temporary file \"" + PathText(temporary) +
                                   "\" cannot be created (" + ErrnoText(error) + ")");
    }
    const char* data = contents.data();
    std::size_t left = contents.size();
    while (left > 0) {
        const long long written = WriteSome(fd, data, left);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            const int error = written < 0 ? errno : EIO;
            CloseFile(fd);
            Fail(file, temporary, "cannot be written", error);
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    if (flushToDisk && SyncToDisk(fd) != 0) {
        const int error = errno;
        CloseFile(fd);
        Fail(file, temporary, "cannot be written to the disk", error);
    }
    if (CloseFile(fd) != 0) {
        Fail(file, temporary, "cannot be written", errno);
    }
}

void MoveTemporaryIntoPlace(const fs::path& file) {
    const fs::path temporary = TemporaryFileFor(file);
    int error = 0;
    if (!RenameOver(temporary, file, error)) {
        Fail(file, temporary, "cannot be replaced", error);
    }
}

void DiscardTemporaryFile(const fs::path& file) {
    std::error_code ignored;
    fs::remove(TemporaryFileFor(file), ignored);
}

void ReplaceFileAtomically(const fs::path& file, std::string_view contents, bool flushToDisk) {
    WriteTemporaryFile(file, contents, flushToDisk);
    MoveTemporaryIntoPlace(file);
    if (flushToDisk) {
        if (const std::error_code error = SyncFolder(file.parent_path())) {
            throw StoreError(file, "was replaced, but its folder cannot be synced to the disk (" +
                                       error.message() + ")");
        }
    }
}

std::error_code SyncFolder(const fs::path& folder) {
    const int error = SyncFolderEntries(folder.empty() ? fs::path(".") : folder);
    return error == 0 ? std::error_code() : std::error_code(error, std::generic_category());
}

bool FileHolds(const fs::path& file, std::string_view contents) {
    std::error_code error;
    if (!fs::is_regular_file(fs::symlink_status(file, error)) ||
        fs::file_size(file, error) != contents.size() || error) {
        return false;
    }
    constexpr std::size_t kChunkBytes = 64 * 1024;
    std::ifstream in(file, std::ios::binary);
    std::string chunk(std::min(kChunkBytes, contents.size()), '\0');
    std::size_t compared = 0;
    while (compared < contents.size()) {
        const std::size_t wanted = std::min(chunk.size(), contents.size() - compared);
        if (!in.read(chunk.data(), static_cast<std::streamsize>(wanted)) ||
            contents.substr(compared, wanted) != std::string_view(chunk.data(), wanted)) {
            return false;
        }
        compared += wanted;
    }
    // Nothing may follow: the file could have grown since its size was told.
    return in.peek() == std::ifstream::traits_type::eof();
}

}  // namespace corvane
