#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// The record that makes a save whole across all its files. A save writes every new
// profile file under a temporary name first; only then does it write this record, synced
// to the disk, listing what is left to do: the temporaries to rename over their profile
// files and the old profile files to set aside. Then it does those renames and removes
// the record. A save cut short (a crash, a kill, a power failure) before the record is in
// place has changed no profile file, and its temporaries are removed at the next start;
// once the record is in place, the next start carries it out to its end. Either way the
// user finds the whole old or the whole new configuration.
//
// The record lies in the Devices folder being saved, under a name that is not "*.xml",
// so readers of the profiles folders never take it for a profile.

struct SaveRecord {
    // A file of one device's profiles folder: <devices>/<folder>/profiles/<name>.
    struct Entry {
        std::string folder;  // the device folder name
        std::string name;    // the file name in its profiles folder
        friend bool operator==(const Entry&, const Entry&) = default;
    };
    std::vector<Entry> replaced;  // SaveTemporaryFor(<name>) is renamed over <name>
    std::vector<Entry> setAside;  // <name> is renamed SetAsideFileFor(<name>)

    bool Empty() const { return replaced.empty() && setAside.empty(); }
    friend bool operator==(const SaveRecord&, const SaveRecord&) = default;
};

inline constexpr std::string_view kSaveRecordName = ".corvane-save";

// <devices>/.corvane-save
std::filesystem::path SaveRecordFile(const std::filesystem::path& devices);

// The name under which a save writes a profile file before renaming it into place:
// "<file>.corvane-tmp".
std::filesystem::path SaveTemporaryFor(const std::filesystem::path& file);

// True for the temporaries that saves leave when cut short: "<n>.xml.corvane-tmp", and
// "<n>.xml.tmp" of earlier versions, n a profile position. Only these are removed at
// start, so no file of the user's is taken for one.
bool IsSaveTemporaryName(std::string_view name);

// The record as text. Names are escaped, so any byte of a folder name comes back.
std::string SaveRecordText(const SaveRecord& record);

// Reads a record written by SaveRecordText. False, with the reason in `failure`, when
// the text is not a whole record, or when an entry names anything a save never writes:
// a folder name that is not a single name, a replaced file that is not "<n>.xml", a
// set-aside file that is not "*.xml". So a record, whoever wrote it, can only rename
// within the profiles folders.
bool ParseSaveRecord(std::string_view text, SaveRecord& record, std::string& failure);

// Writes the record atomically (a temporary, synced with flushToDisk, renamed into place,
// the folder synced). Throws StoreError naming the record and the reason.
void WriteSaveRecord(const std::filesystem::path& devices, const SaveRecord& record,
                     bool flushToDisk);

}  // namespace corvane
