#include "platform/trusted_path.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <system_error>

#include "platform/path_text.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

std::string SystemError(int error) {
    return std::generic_category().message(error);
}

// The absolute, lexically normal form of a path, without a trailing separator, so
// that its parents can be walked up one by one and compared.
fs::path Normal(const fs::path& path) {
    std::error_code ignored;
    fs::path normal = fs::absolute(path, ignored).lexically_normal();
    if (normal.has_relative_path() && normal.filename().empty()) {
        normal = normal.parent_path();
    }
    return normal;
}

// The path with every link and ".." resolved, or empty with the reason in error.
fs::path Resolved(const fs::path& path, std::string& error) {
    const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr),
                                                               &std::free);
    if (!resolved) {
        error = PathText(path) + " cannot be resolved: " + SystemError(errno);
        return {};
    }
    return fs::path(resolved.get());
}

// Whether entry is folder or lies below it, compared name by name.
bool Contains(const fs::path& folder, const fs::path& entry) {
    auto inEntry = entry.begin();
    for (const fs::path& name : folder) {
        if (inEntry == entry.end() || *inEntry != name) {
            return false;
        }
        ++inEntry;
    }
    return true;
}

// Why one entry, as a link leads to it, is refused: not root's or this user's, or
// writable by its group or by others. Empty when it passes.
std::string CheckOwnerAndMode(const fs::path& path, const struct stat& status) {
    if (status.st_uid != 0 && status.st_uid != ::geteuid()) {
        return PathText(path) + " belongs to another user (user id " +
               std::to_string(status.st_uid) + ")";
    }
    if ((status.st_mode & S_IWOTH) != 0) {
        return PathText(path) + " can be written by every user";
    }
    if ((status.st_mode & S_IWGRP) != 0) {
        return PathText(path) + " can be written by its group";
    }
    return {};
}

std::string CheckOwnerAndMode(const fs::path& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        return PathText(path) + " cannot be inspected: " + SystemError(errno);
    }
    return CheckOwnerAndMode(path, status);
}

// The entry and each folder above it, up to and including base when the entry lies
// inside it, else up to the root.
std::string CheckChain(const fs::path& entry, const fs::path& base) {
    const bool inside = Contains(base, entry);
    for (fs::path current = entry;; current = current.parent_path()) {
        if (std::string reason = CheckOwnerAndMode(current); !reason.empty()) {
            return reason;
        }
        if ((inside && current == base) || current.parent_path() == current ||
            current.parent_path().empty()) {
            return {};
        }
    }
}

}  // namespace

std::string CheckTrustedPath(const fs::path& entry, const fs::path& baseFolder) {
    const fs::path named = Normal(entry);
    const fs::path base = Normal(baseFolder);
    // The folders the entry is named through: whoever may write one of them could
    // replace a link in it, or the entry itself.
    if (std::string reason = CheckChain(named, base); !reason.empty()) {
        return reason;
    }
    // The folders of what a link leads to.
    std::string error;
    const fs::path resolved = Resolved(named, error);
    if (resolved.empty()) {
        return error;
    }
    if (resolved == named) {
        return {};
    }
    fs::path resolvedBase = Resolved(base, error);
    if (resolvedBase.empty()) {
        resolvedBase = base;
    }
    return CheckChain(resolved, resolvedBase);
}

std::string CheckTrustedLibrary(const fs::path& library, const std::vector<fs::path>& baseFolders) {
    const fs::path named = Normal(library);
    for (const fs::path& base : baseFolders) {
        if (Contains(Normal(base), named)) {
            return CheckTrustedPath(named, base);
        }
    }
    return CheckTrustedPath(named, named.parent_path());
}

std::string CheckTrustedFolder(const fs::path& folder) {
    fs::path existing = Normal(folder);
    struct stat status {};
    while (::stat(existing.c_str(), &status) != 0) {
        if (errno != ENOENT || existing.parent_path() == existing) {
            return PathText(existing) + " cannot be inspected: " + SystemError(errno);
        }
        existing = existing.parent_path();
    }
    if (!S_ISDIR(status.st_mode)) {
        return PathText(existing) + " is not a folder";
    }
    return CheckOwnerAndMode(existing, status);
}

}  // namespace corvane
