#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>
#include <unordered_map>

#include "platform/file_stamp.h"
#include "store/device_model.h"

namespace corvane {

// What saves wrote to each profile file, or found it held already: the profile, and the
// file's size and modification time just after. A later save whose profile is equal to
// the one remembered, and whose file still has that size and modification time, knows
// without building the document that the file holds its bytes. Any doubt (a file not
// remembered, changed by another program, or that cannot be looked at) means building
// the document and comparing bytes, as without this memory. A file modified shortly
// before it was remembered is in doubt too: another write within the same tick of the
// file system's clock (up to two seconds on some) could leave the same size and time.
//
// Safe to use from several threads; a save is expected to hold it alone, one at a time.
class SavedProfileFiles {
  public:
    // Whether the file holds the document of the profile, as far as this memory tells.
    bool Holds(const std::filesystem::path& file, const TCVProfile& profile) const;

    // Notes that the file holds the document of the profile now. A file that cannot be
    // looked at is forgotten instead.
    void Remember(const std::filesystem::path& file, const TCVProfile& profile);

    // Forgets every file, after a save that failed part of the way.
    void Clear();

  private:
    using Stamp = FileStamp;
    struct Entry {
        TCVProfile profile;  // a copy: it shares its buttons with the saved profile
        Stamp stamp;
        bool recent = false;  // modified too shortly before it was remembered to tell
    };
    static bool StampOf(const std::filesystem::path& file, Stamp& stamp);

    mutable std::mutex mutex_;
    std::unordered_map<std::string, Entry> entries_;  // by the file's path
};

}  // namespace corvane
