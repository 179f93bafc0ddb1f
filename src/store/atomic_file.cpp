#include "store/atomic_file.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>

#include "platform/file_replacement.h"
#include "store/paths.h"
#include "store/store_error.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void Fail(const fs::path& file, const fs::path& temporary, const std::string& what,
                       const std::error_code& error) {
    std::error_code ignored;
    fs::remove(temporary, ignored);
    throw StoreError(file, what + " (" + error.message() + ")");
}

}  // namespace

fs::path TemporaryFileFor(const fs::path& file) {
    fs::path temporary = file;
    temporary += ".tmp";
    return temporary;
}

void WriteTemporaryFile(const fs::path& file, std::string_view contents, bool flushToDisk) {
    WriteTemporaryFile(file, TemporaryFileFor(file), contents, flushToDisk);
}

void WriteTemporaryFile(const fs::path& file, const fs::path& temporary, std::string_view contents,
                        bool flushToDisk) {
    // A temporary file left by a crash (or anything else under that name) goes first,
    // so that the new one is created afresh and a link there is never followed.
    std::error_code removal;
    fs::remove(temporary, removal);

    const std::optional<NewFileFailure> failure = WriteNewFile(temporary, contents, flushToDisk);
    if (!failure) {
        return;
    }
    switch (failure->step) {
        case NewFileStep::create:
            throw StoreError(file, "cannot be written: the temporary file \"" +
                                       PathText(temporary) + "\" cannot be created (" +
                                       failure->error.message() + ")");
        case NewFileStep::write:
            Fail(file, temporary, "cannot be written", failure->error);
        case NewFileStep::flush:
            Fail(file, temporary, "cannot be written to the disk", failure->error);
    }
    Fail(file, temporary, "cannot be written", failure->error);
}

void MoveTemporaryIntoPlace(const fs::path& file) {
    const fs::path temporary = TemporaryFileFor(file);
    if (const std::error_code error = RenameOver(temporary, file)) {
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
    return SyncFolderEntries(folder.empty() ? fs::path(".") : folder);
}

bool FileHolds(const fs::path& file, std::string_view contents) {
    std::error_code error;
    if (!fs::is_regular_file(fs::symlink_status(file, error)) ||
        fs::file_size(file, error) != contents.size() || error) {
        return false;
    }
    // On the stack: saving compares every profile file, and a buffer allocated for each
    // would cost more than the comparison.
    constexpr std::size_t kChunkBytes = 32 * 1024;
    std::ifstream in(file, std::ios::binary);
    std::array<char, kChunkBytes> chunk{};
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
