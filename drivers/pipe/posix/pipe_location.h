#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "platform/user_folders.h"

namespace corvane::pipe {

// The folder that holds the pipe of one device, kept for this Corvane while the object
// lives: no other Corvane of the user can take it meanwhile.
class PipeFolder {
  public:
    // Takes over lock, an open descriptor of the folder whose lock it holds.
    PipeFolder(std::filesystem::path path, int lock) : path_(std::move(path)), lock_(lock) {}
    ~PipeFolder();
    PipeFolder(const PipeFolder&) = delete;
    PipeFolder& operator=(const PipeFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
    int lock_;
};

// The folder of the pipe of the device whose driver was loaded from deviceFolder:
// <private runtime folder>/<name of deviceFolder>, the runtime folder being that of
// PrepareRuntimeFolder ($XDG_RUNTIME_DIR/corvane when that is the user's own private
// folder, else ~/.cache/corvane). It is private to the user who runs Corvane, writable
// even when the device folder belongs to root, and apart for every user of one
// installed copy. It is made with mode 0700 when missing and must be a real folder
// (not a link) of this user's that no one else may write.
//
// Two copies of Corvane that one user runs from different folders would find the same
// folder for devices of the same folder name, and each event would reach only one of
// them, without a word: the folder is locked while a copy uses it, and the second copy
// is refused with a message instead.
//
// Null, with the reason in error, when the folder cannot be made, used or locked.
std::unique_ptr<PipeFolder> PreparePipeFolder(const std::filesystem::path& deviceFolder,
                                              const EnvironmentLookup& environment,
                                              std::string& error);

}  // namespace corvane::pipe
