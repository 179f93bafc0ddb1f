#include "platform/file_replacement.h"

#include <windows.h>

#include <algorithm>

namespace corvane {
namespace {

std::error_code LastError() {
    return {static_cast<int>(GetLastError()), std::system_category()};
}

// WriteFile takes a 32-bit count; larger contents go in pieces of this size.
constexpr std::size_t kMaxWriteBytes = 0x40000000U;

}  // namespace

std::optional<NewFileFailure> WriteNewFile(const std::filesystem::path& file,
                                           std::string_view contents, bool flushToDisk) {
    // CREATE_NEW fails when the name exists, whatever it is.
    HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return NewFileFailure{NewFileStep::create, LastError()};
    }
    const char* data = contents.data();
    std::size_t left = contents.size();
    while (left > 0) {
        DWORD written = 0;
        const auto wanted = static_cast<DWORD>(std::min(left, kMaxWriteBytes));
        const bool wrote = WriteFile(handle, data, wanted, &written, nullptr) != 0;
        if (!wrote || written == 0) {
            const std::error_code error =
                wrote ? std::make_error_code(std::errc::io_error) : LastError();
            CloseHandle(handle);
            return NewFileFailure{NewFileStep::write, error};
        }
        data += written;
        left -= written;
    }
    if (flushToDisk && FlushFileBuffers(handle) == 0) {
        const std::error_code error = LastError();
        CloseHandle(handle);
        return NewFileFailure{NewFileStep::flush, error};
    }
    if (CloseHandle(handle) == 0) {
        return NewFileFailure{NewFileStep::write, LastError()};
    }
    return std::nullopt;
}

std::error_code RenameOver(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) ==
        0) {
        return LastError();
    }
    return {};
}

// Windows has no call that syncs a folder's entries; MoveFileExW with
// MOVEFILE_WRITE_THROUGH has put the rename on the disk already.
std::error_code SyncFolderEntries(const std::filesystem::path& /*folder*/) {
    return {};
}

}  // namespace corvane
