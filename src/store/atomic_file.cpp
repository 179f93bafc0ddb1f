#include "store/atomic_file.h"

#include <cerrno>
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
#endif

}  // namespace

fs::path TemporaryFileFor(const fs::path& file) {
    fs::path temporary = file;
    temporary += ".tmp";
    return temporary;
}

void ReplaceFileAtomically(const fs::path& file, std::string_view contents, bool flushToDisk) {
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
    int error = 0;
    if (!RenameOver(temporary, file, error)) {
        Fail(file, temporary, "cannot be replaced", error);
    }
}

}  // namespace corvane
