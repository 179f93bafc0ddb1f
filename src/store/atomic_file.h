#pragma once

#include <filesystem>
#include <string_view>

namespace corvane {

// Replaces the file's contents so that a crash, a full disk or a failed write never
// leaves it truncated or empty: the contents go to "<file>.tmp" in the same folder,
// which is flushed (with flushToDisk also synced to the disk) and then renamed over the
// file. On failure the temporary file is removed, the file is left as it was, and a
// StoreError naming the file and the reason is thrown. Creates no folders.
void ReplaceFileAtomically(const std::filesystem::path& file, std::string_view contents,
                           bool flushToDisk);

// The temporary name used by ReplaceFileAtomically.
std::filesystem::path TemporaryFileFor(const std::filesystem::path& file);

}  // namespace corvane
