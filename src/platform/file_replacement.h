#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

namespace corvane {

// The system calls behind replacing a file safely: write the new contents under a
// temporary name, then rename that over the file.

// The step of WriteNewFile that failed.
enum class NewFileStep { create, write, flush };

struct NewFileFailure {
    NewFileStep step;
    std::error_code error;
};

// Creates the file afresh (it fails when anything has that name, so a link there is
// never followed), writes the contents, with flushToDisk makes the system write them to
// the disk, and closes it. On failure the file may be left behind, partly written.
// Nothing when it succeeded.
std::optional<NewFileFailure> WriteNewFile(const std::filesystem::path& file,
                                           std::string_view contents, bool flushToDisk);

// Renames from over to in one step: to is replaced, never missing. On Windows the
// rename is on the disk when this returns.
std::error_code RenameOver(const std::filesystem::path& from, const std::filesystem::path& to);

// Writes the folder's entries to the disk, so that files renamed or created in it are
// found there after a power failure. Where the system cannot sync a folder (Windows,
// some file systems), does nothing and succeeds.
std::error_code SyncFolderEntries(const std::filesystem::path& folder);

}  // namespace corvane
