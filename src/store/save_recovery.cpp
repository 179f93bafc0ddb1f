#include "store/save_recovery.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "platform/file_replacement.h"
#include "store/atomic_file.h"
#include "store/paths.h"
#include "store/save.h"
#include "store/save_record.h"
#include "store/set_aside.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

// A folder itself, not a link to one: saving never writes through a linked profiles
// folder, so nothing of a save's is found through one.
bool IsPlainFolder(const fs::path& folder) {
    std::error_code ignored;
    return fs::is_directory(fs::symlink_status(folder, ignored));
}

bool IsPlainFile(const fs::path& file) {
    std::error_code ignored;
    return fs::is_regular_file(fs::symlink_status(file, ignored));
}

// An entry that a save lists to be set aside: anything but a folder.
bool IsThere(const fs::path& file) {
    std::error_code ignored;
    const fs::file_status status = fs::symlink_status(file, ignored);
    return fs::exists(status) && !fs::is_directory(status);
}

void AddOnce(std::vector<fs::path>& folders, const fs::path& folder) {
    if (std::find(folders.begin(), folders.end(), folder) == folders.end()) {
        folders.push_back(folder);
    }
}

void SyncFolders(const std::vector<fs::path>& folders, Log& log) {
    for (const fs::path& folder : folders) {
        if (const std::error_code error = SyncFolder(folder)) {
            log.Write(PathText(folder) + ": cannot be synced to the disk (" + error.message() +
                      ")");
        }
    }
}

// Renames each temporary of the record that is still there over its profile file. False
// when one cannot be renamed: the record must then stay, with its temporaries.
bool ReplaceFiles(const fs::path& devices, const SaveRecord& record, std::vector<fs::path>& touched,
                  std::size_t& replaced, Log& log) {
    bool whole = true;
    for (const SaveRecord::Entry& entry : record.replaced) {
        const fs::path folder = ProfilesFolderIn(devices, entry.folder);
        const fs::path file = folder / TextPath(entry.name);
        const fs::path temporary = SaveTemporaryFor(file);
        if (!IsPlainFolder(folder) || !IsPlainFile(temporary)) {
            continue;  // renamed already
        }
        if (const std::error_code error = RenameOver(temporary, file)) {
            log.Write(PathText(file) + ": cannot be replaced by the file of an interrupted save (" +
                      error.message() + ")");
            whole = false;
            continue;
        }
        ++replaced;
        AddOnce(touched, folder);
    }
    return whole;
}

// Sets aside each file of the record that is still there.
void SetAsideFiles(const fs::path& devices, const SaveRecord& record,
                   std::vector<fs::path>& touched, std::size_t& setAside, Log& log) {
    SaveSummary summary;
    for (const SaveRecord::Entry& entry : record.setAside) {
        const fs::path folder = ProfilesFolderIn(devices, entry.folder);
        if (IsPlainFolder(folder) && IsThere(folder / TextPath(entry.name))) {
            SetAsideProfile(folder, entry.name, summary);
        }
    }
    for (const std::string& warning : summary.warnings) {
        log.Write(warning);
    }
    for (const auto& [file, backup] : summary.setAside) {
        AddOnce(touched, file.parent_path());
    }
    setAside = summary.setAside.size();
}

// Carries out the record; false when it must stay for another try.
bool CarryOut(const fs::path& devices, const fs::path& recordFile, const SaveRecord& record,
              Log& log) {
    std::vector<fs::path> touched;
    std::size_t replaced = 0;
    std::size_t setAside = 0;
    if (!ReplaceFiles(devices, record, touched, replaced, log)) {
        SyncFolders(touched, log);
        log.Write(PathText(recordFile) +
                  ": an interrupted save could not be finished; the next start tries again");
        return false;
    }
    SetAsideFiles(devices, record, touched, setAside, log);
    SyncFolders(touched, log);
    log.Write(PathText(devices) + ": finished a save that was interrupted (" +
              std::to_string(replaced) + " profile files replaced, " + std::to_string(setAside) +
              " set aside)");
    return true;
}

std::string ReadText(const fs::path& file, bool& read) {
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    read = in.is_open() && !in.bad();
    return text;
}

// Deals with the save record, if any. False when the temporaries must stay.
bool FinishRecord(const fs::path& devices, Log& log) {
    const fs::path recordFile = SaveRecordFile(devices);
    std::error_code error;
    const fs::file_status status = fs::symlink_status(recordFile, error);
    if (!fs::exists(status)) {
        return true;
    }
    if (!fs::is_regular_file(status)) {
        log.Write(PathText(recordFile) + ": is not a save record; left as it is");
        return true;
    }
    bool read = false;
    const std::string text = ReadText(recordFile, read);
    if (!read) {
        log.Write(PathText(recordFile) +
                  ": the record of an interrupted save cannot be read; nothing of it is done");
        return false;
    }
    SaveRecord record;
    std::string failure;
    if (!ParseSaveRecord(text, record, failure)) {
        fs::path unreadable = recordFile;
        unreadable += ".unreadable";
        fs::rename(recordFile, unreadable, error);
        log.Write(PathText(recordFile) + ": " + failure + "; nothing of it is done" +
                  (error ? "" : ", and it is kept as \"" + PathText(unreadable.filename()) + "\""));
        return !error;
    }
    if (!CarryOut(devices, recordFile, record, log)) {
        return false;
    }
    if (fs::remove(recordFile, error); error) {
        log.Write(PathText(recordFile) + ": cannot be removed (" + error.message() + ")");
        return false;
    }
    SyncFolders({devices}, log);
    return true;
}

// Removes the save temporaries of every profiles folder, and the record's own.
void RemoveTemporaries(const fs::path& devices, Log& log) {
    std::error_code error;
    fs::remove(TemporaryFileFor(SaveRecordFile(devices)), error);
    for (fs::directory_iterator device(devices, error);
         !error && device != fs::directory_iterator(); device.increment(error)) {
        std::error_code ignored;
        const fs::path profiles = device->path() / TextPath(kProfilesFolderName);
        if (!device->is_directory(ignored) || !IsPlainFolder(profiles)) {
            continue;
        }
        std::vector<fs::path> temporaries;
        std::error_code listing;
        for (fs::directory_iterator entry(profiles, listing);
             !listing && entry != fs::directory_iterator(); entry.increment(listing)) {
            if (IsSaveTemporaryName(PathText(entry->path().filename())) &&
                IsPlainFile(entry->path())) {
                temporaries.push_back(entry->path());
            }
        }
        std::size_t removed = 0;
        for (const fs::path& temporary : temporaries) {
            std::error_code removal;
            if (fs::remove(temporary, removal)) {
                ++removed;
            } else if (removal) {
                log.Write(PathText(temporary) +
                          ": this temporary file of an interrupted save cannot be removed (" +
                          removal.message() + ")");
            }
        }
        if (removed > 0) {
            log.Write(PathText(profiles) + ": removed " + std::to_string(removed) +
                      " temporary files of a save that was interrupted");
        }
    }
}

}  // namespace

void FinishInterruptedSave(const ConfigurationFolders& folders, Log& log) {
    const fs::path& devices = folders.savedDevices;
    std::error_code error;
    if (devices.empty() || !fs::is_directory(devices, error)) {
        return;
    }
    if (FinishRecord(devices, log)) {
        RemoveTemporaries(devices, log);
    }
}

}  // namespace corvane
