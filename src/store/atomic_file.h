#pragma once

#include <filesystem>
#include <string_view>
#include <system_error>

namespace corvane {

// Replacing files so that a crash, a full disk or a failed write never leaves one
// truncated or empty: the new contents go to a temporary file beside it,
// "<file>.tmp", which is then renamed over the file. Nothing here creates folders.
// Failures throw StoreError naming the file and the reason.

// Writes the contents to TemporaryFileFor(file), created afresh (whatever held that name
// before is removed first, so a link there is never followed), flushed and, with
// flushToDisk, synced to the disk. On failure the temporary file is removed.
void WriteTemporaryFile(const std::filesystem::path& file, std::string_view contents,
                        bool flushToDisk);
// The same under the given temporary name, for callers with names of their own.
void WriteTemporaryFile(const std::filesystem::path& file, const std::filesystem::path& temporary,
                        std::string_view contents, bool flushToDisk);

// Renames TemporaryFileFor(file) over the file. On failure the temporary file is
// removed and the file is left as it was.
void MoveTemporaryIntoPlace(const std::filesystem::path& file);

// Removes TemporaryFileFor(file) if it is there; never fails.
void DiscardTemporaryFile(const std::filesystem::path& file);

// WriteTemporaryFile, then MoveTemporaryIntoPlace; with flushToDisk the folder is also
// synced, so that the new name survives a power failure (a failure there throws, with
// the file already replaced).
void ReplaceFileAtomically(const std::filesystem::path& file, std::string_view contents,
                           bool flushToDisk);

// Syncs the folder's entries to the disk, so that files renamed or created in it are
// found there after a power failure. Where the system cannot sync a folder, does
// nothing and succeeds.
std::error_code SyncFolder(const std::filesystem::path& folder);

// True when the file is a regular file (not a link) whose bytes are exactly the
// contents. Reads nothing when the sizes differ; false when it cannot be read.
bool FileHolds(const std::filesystem::path& file, std::string_view contents);

// The temporary name used by WriteTemporaryFile.
std::filesystem::path TemporaryFileFor(const std::filesystem::path& file);

}  // namespace corvane
