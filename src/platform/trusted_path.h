#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace corvane {

// Whether a library or folder can be trusted not to have been put there, or changed,
// by another user: as ssh does with its own files, the entry and every folder above it
// up to and including baseFolder must be owned by root or by the user running
// Corvane, and writable by no one else (neither its group nor others). A link is
// followed: the file it leads to is checked with the folders above it, and so are the
// folders holding the link itself, since whoever can write those can change the link.
// When the entry does not lie inside baseFolder (a device description that names its
// library through ".."), every folder above it up to the root is checked. A folder
// with the sticky bit (/tmp) counts as writable by others like any other: a library or
// a configuration folder has no business in one.
//
// Returns why the entry is refused, naming the path at fault, or empty when it is
// trusted. On Windows, where access is granted by access control lists rather than
// by owner and mode, this check is not made and everything is accepted.
std::string CheckTrustedPath(const std::filesystem::path& entry,
                             const std::filesystem::path& baseFolder);

// CheckTrustedPath for a library found in one of several base folders (the installed
// and the user's Devices folders): the base folder is the first of baseFolders that
// holds it, else, for a library named from outside all of them, its own folder.
std::string CheckTrustedLibrary(const std::filesystem::path& library,
                                const std::vector<std::filesystem::path>& baseFolders);

// The same check for one of the user's own folders that a variable names (the
// configuration and data homes): the folder alone, or, while it does not exist yet,
// the nearest folder above it that does, in which it would be created.
std::string CheckTrustedFolder(const std::filesystem::path& folder);

}  // namespace corvane
