#include "store/save.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <map>
#include <sstream>
#include <stop_token>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "store/discovery.h"
#include "store/profile_file.h"
#include "store/store_error.h"
#include "store_test_support.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

using testing::DeviceWithButtons;
using testing::DeviceXml;
using testing::FolderNames;
using testing::ReadBytes;
using testing::TemporaryFolder;
using testing::WriteFile;

// Tests need not wait for the disk.
const SaveOptions kFast{.flushToDisk = false};

class SaveTest : public ::testing::Test {
  protected:
    fs::path Devices() const { return base_.Path() / "Devices"; }
    fs::path Profiles(const std::string& folder) const { return Devices() / folder / "profiles"; }

    // A device as discovery makes it, with its folder and description on disk and the
    // given number of profiles, each with one action on its first button.
    TCVDevice MakeDevice(const std::string& folder, std::size_t profiles) const {
        WriteFile(Devices() / folder / "device.xml", DeviceXml(folder, {"Play", "Stop"}));
        TCVDevice device = DeviceWithButtons({1, 2});
        device.Name = folder;
        device.FolderName = folder;
        for (std::size_t n = 0; n < profiles; ++n) {
            TCVProfile& profile = AppendEmptyProfile(device);
            SeedProfileButtons(device, profile);
            profile.Caption = "Profile " + std::to_string(n) + " <&>";
            profile.Buttons[0].Filtered = n % 2 == 1;
            profile.Buttons[0].PressedActions.push_back(
                {0, "Set", "variable-set|profile|" + std::to_string(n), 0, "1616variables.bmp"});
        }
        return device;
    }

    SaveSummary Save(const TArrayOfCVDevice& editing) {
        return SaveEditedConfiguration(
            base_.Path(), editing, ReplaceCatalogueIn(catalogue_), [this] { ++pushes_; }, kFast);
    }

    // Expects a StoreError from saving that names the file, with the catalogue untouched.
    void ExpectFailedSave(const TArrayOfCVDevice& editing, const fs::path& file,
                          const std::string& reason) {
        const TArrayOfCVDevice before = catalogue_;
        try {
            Save(editing);
            ADD_FAILURE() << "saved";
        } catch (const StoreError& e) {
            EXPECT_EQ(e.File(), file) << e.what();
            EXPECT_NE(e.Reason().find(reason), std::string::npos) << e.what();
        }
        EXPECT_EQ(catalogue_, before);
        EXPECT_EQ(pushes_, 0);
    }

    TemporaryFolder base_;
    TArrayOfCVDevice catalogue_;
    int pushes_ = 0;
};

TEST_F(SaveTest, WithNoDeviceNothingIsWrittenOrChanged) {
    catalogue_.push_back(DeviceWithButtons({1}));
    const TArrayOfCVDevice before = catalogue_;
    const SaveSummary summary = Save({});
    EXPECT_TRUE(summary.written.empty());
    EXPECT_EQ(catalogue_, before);
    EXPECT_EQ(pushes_, 0);
    EXPECT_FALSE(fs::exists(Devices()));
}

TEST_F(SaveTest, ElevenProfilesAreSavedAsZeroToTenAndComeBackInOrder) {
    TArrayOfCVDevice editing{MakeDevice("remote", 11)};
    fs::create_directories(Profiles("remote"));
    editing[0].CurrentProfile = 7;

    const SaveSummary summary = Save(editing);
    std::vector<std::string> expected;
    for (int n = 0; n <= 10; ++n) {
        expected.push_back(std::to_string(n) + ".xml");
        EXPECT_EQ(summary.written[static_cast<std::size_t>(n)],
                  Profiles("remote") / expected.back());
    }
    EXPECT_EQ(FolderNames(Profiles("remote")), expected);
    EXPECT_EQ(ReadBytes(Profiles("remote") / "10.xml"), ProfileDocument(editing[0].Profiles[10]));

    // The catalogue is an independent copy, CurrentProfile included; one push.
    EXPECT_EQ(catalogue_, editing);
    EXPECT_EQ(catalogue_[0].CurrentProfile, 7);
    EXPECT_EQ(pushes_, 1);
    editing[0].Profiles[0].Buttons[0].PressedActions.clear();
    editing[0].Profiles[0].Caption = "Edited after the save";
    EXPECT_EQ(catalogue_[0].Profiles[0].Caption, "Profile 0 <&>");
    EXPECT_EQ(catalogue_[0].Profiles[0].Buttons[0].PressedActions.size(), 1U);

    // What the next start loads is what was saved, in the same order.
    std::ostringstream errors;
    Log log{errors};
    TArrayOfCVDevice loaded = LoadCatalogue(base_.Path(), log);
    EXPECT_EQ(errors.str(), "");
    ASSERT_EQ(loaded.size(), 1U);
    catalogue_[0].CurrentProfile = 0;
    loaded[0].ButtonTemplate = catalogue_[0].ButtonTemplate;  // read from device.xml
    loaded[0].Name = catalogue_[0].Name;
    loaded[0].Manufacturer = catalogue_[0].Manufacturer;
    loaded[0].Image = catalogue_[0].Image;
    loaded[0].ClientName = catalogue_[0].ClientName;
    for (TCVProfile& profile : loaded[0].Profiles) {
        for (std::size_t b = 0; b < profile.Buttons.size(); ++b) {
            profile.Buttons[b].Caption = catalogue_[0].ButtonTemplate[b].Caption;
            profile.Buttons[b].Image = catalogue_[0].ButtonTemplate[b].Image;
        }
    }
    EXPECT_EQ(loaded, catalogue_);
}

TEST_F(SaveTest, AMissingProfilesFolderIsCreated) {
    // A device without profile files was given "Default" at start-up.
    TArrayOfCVDevice editing{MakeDevice("remote", 1)};
    editing[0].Profiles[0].Caption = "Default";
    ASSERT_FALSE(fs::exists(Profiles("remote")));
    Save(editing);
    EXPECT_EQ(FolderNames(Profiles("remote")), std::vector<std::string>{"0.xml"});
    EXPECT_EQ(catalogue_, editing);
}

TEST_F(SaveTest, OtherProfileFilesAreSetAsideSoTheyDoNotComeBack) {
    TArrayOfCVDevice editing{MakeDevice("remote", 2)};
    WriteFile(Profiles("remote") / "a.xml", "first loaded from a.xml");
    WriteFile(Profiles("remote") / "1.xml", "replaced");
    WriteFile(Profiles("remote") / "2.xml", "a removed profile");
    WriteFile(Profiles("remote") / "2.xml.bak", "an older backup, replaced");
    WriteFile(Profiles("remote") / "2.xml.1.bak", "a numbered backup of old, removed");
    WriteFile(Profiles("remote") / "2.xml.12.bak", "another one, removed");
    WriteFile(Profiles("remote") / "2.xml.x.bak", "not a numbered backup, kept");
    WriteFile(Profiles("remote") / "00.xml", "not the name of a saved profile");
    WriteFile(Profiles("remote") / "notes.txt", "not a profile");

    const SaveSummary summary = Save(editing);
    EXPECT_EQ(FolderNames(Profiles("remote")),
              (std::vector<std::string>{"0.xml", "00.xml.bak", "1.xml", "2.xml.bak", "2.xml.x.bak",
                                        "a.xml.bak", "notes.txt"}));
    EXPECT_EQ(ReadBytes(Profiles("remote") / "2.xml.bak"), "a removed profile");
    EXPECT_EQ(ReadBytes(Profiles("remote") / "a.xml.bak"), "first loaded from a.xml");
    ASSERT_EQ(summary.setAside.size(), 3U);
    EXPECT_EQ(summary.setAside[0].first, Profiles("remote") / "00.xml");
    EXPECT_EQ(summary.setAside[0].second, Profiles("remote") / "00.xml.bak");
    EXPECT_EQ(summary.warnings, std::vector<std::string>{});

    std::ostringstream errors;

    Log log{errors};
    EXPECT_EQ(LoadCatalogue(base_.Path(), log)[0].Profiles.size(), 2U);
}

TEST_F(SaveTest, AddingAndRemovingProfilesLeavesOneBackupPerName) {
    TArrayOfCVDevice three{MakeDevice("remote", 3)};
    TArrayOfCVDevice two = three;
    two[0].Profiles.pop_back();
    for (int cycle = 0; cycle < 100; ++cycle) {
        three[0].Profiles[2].Caption = "Added in cycle " + std::to_string(cycle);
        Save(three);
        Save(two);
    }
    EXPECT_EQ(FolderNames(Profiles("remote")),
              (std::vector<std::string>{"0.xml", "1.xml", "2.xml.bak"}));
    EXPECT_EQ(ReadBytes(Profiles("remote") / "2.xml.bak"), ProfileDocument(three[0].Profiles[2]));
}

TEST_F(SaveTest, AFileThatCannotBeSetAsideIsAWarningAndTheSaveStands) {
    catalogue_.push_back(DeviceWithButtons({1}));
    TArrayOfCVDevice editing{MakeDevice("remote", 1)};
    WriteFile(Profiles("remote") / "a.xml", "cannot be set aside");
    WriteFile(Profiles("remote") / "a.xml.bak" / "file", "a folder where the backup goes");
    WriteFile(Profiles("remote") / "b.xml", "set aside");

    const SaveSummary summary = Save(editing);
    ASSERT_EQ(summary.warnings.size(), 1U);
    EXPECT_EQ(
        summary.warnings[0].rfind(
            (Profiles("remote") / "a.xml").string() + ": cannot be renamed to \"a.xml.bak\" (", 0),
        0U)
        << summary.warnings[0];
    EXPECT_EQ(summary.written, std::vector<fs::path>{Profiles("remote") / "0.xml"});
    EXPECT_EQ(FolderNames(Profiles("remote")),
              (std::vector<std::string>{"0.xml", "a.xml", "a.xml.bak", "b.xml.bak"}));
    // Every profile is in place, so the catalogue follows the disk.
    EXPECT_EQ(catalogue_, editing);
    EXPECT_EQ(pushes_, 1);
}

// Told apart by their inodes, which Linux has.
#ifndef _WIN32
TEST_F(SaveTest, AFileThatHoldsTheBytesAlreadyIsLeftAlone) {
    TArrayOfCVDevice editing{MakeDevice("remote", 3)};
    Save(editing);
    const auto inode = [&](const char* name) {
        struct stat info {};
        EXPECT_EQ(::stat((Profiles("remote") / name).c_str(), &info), 0);
        return info.st_ino;
    };
    const auto before0 = inode("0.xml");
    const auto before1 = inode("1.xml");
    const auto before2 = inode("2.xml");

    editing[0].Profiles[1].Caption = "Renamed";
    const SaveSummary summary = Save(editing);
    EXPECT_EQ(summary.written, std::vector<fs::path>{Profiles("remote") / "1.xml"});
    EXPECT_EQ(summary.unchanged,
              (std::vector<fs::path>{Profiles("remote") / "0.xml", Profiles("remote") / "2.xml"}));
    EXPECT_EQ(inode("0.xml"), before0);
    EXPECT_EQ(inode("2.xml"), before2);
    EXPECT_NE(inode("1.xml"), before1);
    EXPECT_EQ(ReadBytes(Profiles("remote") / "1.xml"), ProfileDocument(editing[0].Profiles[1]));

    // A file that differs, even by a byte at its end, is written again.
    WriteFile(Profiles("remote") / "2.xml", ProfileDocument(editing[0].Profiles[2]) + " ");
    EXPECT_EQ(Save(editing).written, std::vector<fs::path>{Profiles("remote") / "2.xml"});
    EXPECT_EQ(ReadBytes(Profiles("remote") / "2.xml"), ProfileDocument(editing[0].Profiles[2]));
    EXPECT_EQ(catalogue_, editing);
}
#endif

// The configuration window's round: a loaded catalogue, an editing copy of it with one
// action changed, the save. Only that profile's file is written; the loaded catalogue,
// whose texts the copy shares, keeps its own.
TEST_F(SaveTest, OneActionEditedInACopyOfALoadedCatalogueRewritesOnlyItsFile) {
    Save({MakeDevice("remote", 3)});
    std::ostringstream errors;
    Log log{errors};
    const TArrayOfCVDevice loaded = LoadCatalogue(base_.Path(), log);
    ASSERT_EQ(loaded.size(), 1U);
    Save(loaded);  // with the button captions of device.xml
    const std::string before2 = ReadBytes(Profiles("remote") / "2.xml");

    TArrayOfCVDevice editing;
    CopyDeviceArray(loaded, editing);
    TCVAction& action = editing[0].Profiles[1].Buttons[0].PressedActions.at(0);
    action.Command = "variable-set|profile|edited";
    const SaveSummary summary = Save(editing);

    EXPECT_EQ(summary.written, std::vector<fs::path>{Profiles("remote") / "1.xml"});
    EXPECT_EQ(loaded[0].Profiles[1].Buttons[0].PressedActions[0].Command, "variable-set|profile|1");
    EXPECT_EQ(catalogue_, editing);
    EXPECT_EQ(ReadBytes(Profiles("remote") / "2.xml"), before2);
    EXPECT_EQ(LoadCatalogue(base_.Path(), log)[0].Profiles, editing[0].Profiles);
    EXPECT_EQ(errors.str(), "");
}

TEST_F(SaveTest, AnUnusableProfilesEntryFailsBeforeAnythingIsWritten) {
    struct Case {
        std::string name;
        std::function<void(const fs::path& profiles)> make;
        std::string reason;
    };
    const fs::path elsewhere = base_.Path() / "elsewhere";
    const std::vector<Case> cases = {
        {"a file",
         [](const fs::path& profiles) { WriteFile(profiles, "where the folder should be"); },
         "is not a folder"},
        {"a link to a folder",
         [&](const fs::path& profiles) { fs::create_directory_symlink(elsewhere, profiles); },
         "is a symbolic link, not a folder of the device"},
        {"a broken link",
         [&](const fs::path& profiles) {
             fs::create_directory_symlink(base_.Path() / "nowhere", profiles);
         },
         "is a symbolic link"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!testing::kSymbolicLinks && c.name.find("link") != std::string::npos) {
            continue;
        }
        fs::remove_all(Devices());
        fs::remove_all(elsewhere);
        WriteFile(elsewhere / "mine.xml", "not a profile of the device");
        catalogue_ = {DeviceWithButtons({1})};
        TArrayOfCVDevice editing{MakeDevice("1-fine", 2), MakeDevice("2-blocked", 2),
                                 MakeDevice("3-missing", 1)};
        WriteFile(Profiles("1-fine") / "0.xml", "old");
        c.make(Profiles("2-blocked"));

        ExpectFailedSave(editing, Profiles("2-blocked"), c.reason);
        // Nothing is written, created or set aside, before the entry or after it.
        EXPECT_EQ(FolderNames(Profiles("1-fine")), std::vector<std::string>{"0.xml"});
        EXPECT_EQ(ReadBytes(Profiles("1-fine") / "0.xml"), "old");
        EXPECT_FALSE(fs::exists(Profiles("3-missing")));
        EXPECT_EQ(FolderNames(elsewhere), std::vector<std::string>{"mine.xml"});
    }
}

TEST_F(SaveTest, ADeviceFolderNamedTwiceFailsBeforeAnythingIsWritten) {
    struct Case {
        std::string name;
        std::string second;  // the folder name of the second device
    };
    for (const Case& c : std::vector<Case>{{"the same name", "remote"}, {"a link", "alias"}}) {
        SCOPED_TRACE(c.name);
        if (!testing::kSymbolicLinks && c.second != "remote") {
            continue;
        }
        fs::remove_all(Devices());
        TArrayOfCVDevice editing{MakeDevice("remote", 2)};
        WriteFile(Profiles("remote") / "0.xml", "old 0");
        WriteFile(Profiles("remote") / "5.xml", "old 5");
        if (c.second != "remote") {
            fs::create_directory_symlink(Devices() / "remote", Devices() / c.second);
        }
        TCVDevice twin = editing[0];
        twin.FolderName = c.second;
        twin.Profiles[0].Caption = "Edited through the second name";
        editing.push_back(twin);

        ExpectFailedSave(editing, Devices() / c.second, "is the same folder as \"remote\"");
        EXPECT_EQ(FolderNames(Profiles("remote")), (std::vector<std::string>{"0.xml", "5.xml"}));
        EXPECT_EQ(ReadBytes(Profiles("remote") / "0.xml"), "old 0");
    }
}

#ifndef _WIN32  // MinGW's file library makes no symbolic links
TEST_F(SaveTest, AnEditMadeThroughALinkedDeviceFolderIsSavedOnce) {
    WriteFile(Devices() / "demo-remote" / "device.xml", DeviceXml("Demo", {"Play", "Stop"}));
    fs::create_directory_symlink(Devices() / "demo-remote", Devices() / "alias");
    std::ostringstream errors;
    Log log{errors};
    TArrayOfCVDevice editing = LoadCatalogue(base_.Path(), log);
    ASSERT_EQ(editing.size(), 1U);
    EXPECT_EQ(editing[0].FolderName, "alias");  // the first name in natural order

    editing[0].Profiles[0].Buttons[1].PressedActions.push_back({0, "", "variable-set|a|1", 0, ""});
    Save(editing);
    const TArrayOfCVDevice reloaded = LoadCatalogue(base_.Path(), log);
    ASSERT_EQ(reloaded.size(), 1U);
    EXPECT_EQ(reloaded[0].Profiles, editing[0].Profiles);
}
#endif

// Permissions and the file size limit are Linux's.
#ifndef _WIN32
TEST_F(SaveTest, AReadOnlyProfilesFolderFailsWithTheCatalogueUnchanged) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "permissions do not stop root from writing";
    }
    TArrayOfCVDevice editing{MakeDevice("remote", 2)};
    WriteFile(Profiles("remote") / "0.xml", "old");
    fs::permissions(Profiles("remote"), fs::perms::owner_read | fs::perms::owner_exec);
    ExpectFailedSave(editing, Profiles("remote") / "0.xml", "Permission denied");
    fs::permissions(Profiles("remote"), fs::perms::owner_all);
    EXPECT_EQ(FolderNames(Profiles("remote")), std::vector<std::string>{"0.xml"});
    EXPECT_EQ(ReadBytes(Profiles("remote") / "0.xml"), "old");
}

// A write that fails halfway, as on a full disk: the size limit of the process makes
// write() fail with EFBIG, also for root.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limited = previous_;
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }

  private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

TEST_F(SaveTest, AWriteThatFailsAtTheThirdOfFourFilesLeavesEveryOldFileAsItWas) {
    catalogue_.push_back(DeviceWithButtons({1}));
    TArrayOfCVDevice editing{MakeDevice("1-remote", 2), MakeDevice("2-remote", 2)};
    // Only the third file is too large for the limit below.
    for (int n = 0; n < 200; ++n) {
        editing[1].Profiles[0].Buttons[1].RepeatedActions.push_back(
            {0, "Long", "variable-increment|counter|" + std::to_string(n), 0, ""});
    }
    const std::vector<fs::path> files = {
        Profiles("1-remote") / "0.xml", Profiles("1-remote") / "1.xml",
        Profiles("2-remote") / "0.xml", Profiles("2-remote") / "1.xml"};
    for (const fs::path& file : files) {
        WriteFile(file, "old " + file.string());
    }
    WriteFile(Profiles("2-remote") / "a.xml", "not set aside after a failure");
    {
        const FileSizeLimit limit(4096);
        ExpectFailedSave(editing, files[2], "cannot be written");
    }
    for (const fs::path& file : files) {
        EXPECT_EQ(ReadBytes(file), "old " + file.string());
    }
    EXPECT_EQ(FolderNames(Profiles("1-remote")), (std::vector<std::string>{"0.xml", "1.xml"}));
    EXPECT_EQ(FolderNames(Profiles("2-remote")),
              (std::vector<std::string>{"0.xml", "1.xml", "a.xml"}));

    // Once there is room, the same save goes through.
    Save(editing);
    EXPECT_EQ(ReadBytes(files[2]), ProfileDocument(editing[1].Profiles[0]));
}

#endif

TEST_F(SaveTest, TheRuntimeCanSupplyItsOwnReplacementStep) {
    TArrayOfCVDevice editing{MakeDevice("remote", 1)};
    std::vector<std::string> steps;
    TArrayOfCVDevice runtimeCatalogue;
    SaveEditedConfiguration(
        base_.Path(), editing,
        [&](TArrayOfCVDevice&& replacement) {
            // By now every file is written.
            steps.push_back("replace " + std::to_string(FolderNames(Profiles("remote")).size()));
            runtimeCatalogue.swap(replacement);
        },
        [&] { steps.push_back("push"); }, kFast);
    EXPECT_EQ(steps, (std::vector<std::string>{"replace 1", "push"}));
    EXPECT_EQ(runtimeCatalogue, editing);
}

TEST_F(SaveTest, SavingSyncedToTheDiskWritesTheSameFiles) {
    TArrayOfCVDevice editing{MakeDevice("remote", 3)};
    SaveEditedConfiguration(base_.Path(), editing, ReplaceCatalogueIn(catalogue_), {}, {});
    EXPECT_EQ(FolderNames(Profiles("remote")),
              (std::vector<std::string>{"0.xml", "1.xml", "2.xml"}));
    EXPECT_EQ(catalogue_, editing);
}

// Saves that remember what they wrote skip the profiles that did not change, yet every
// file that another program changed, removed or replaced since is written again.
TEST_F(SaveTest, RememberedFilesAreSkippedUnlessChangedOnDisk) {
    SavedProfileFiles savedFiles;
    const SaveOptions remembering{.flushToDisk = false, .savedFiles = &savedFiles};
    TArrayOfCVDevice editing{MakeDevice("remote", 3)};
    const auto save = [&] {
        return SaveEditedConfiguration(base_.Path(), editing, ReplaceCatalogueIn(catalogue_), {},
                                       remembering);
    };
    // Saved files are trusted once they are older than the file system's clock can
    // tell apart; here they are made an hour old, and a save remembers them so.
    const auto ageAndSave = [&] {
        for (const fs::directory_entry& entry : fs::directory_iterator(Profiles("remote"))) {
            fs::last_write_time(entry.path(),
                                fs::file_time_type::clock::now() - std::chrono::hours(1));
        }
        EXPECT_EQ(save().unchanged.size(), 3U);
    };
    EXPECT_EQ(save().written.size(), 3U);
    ageAndSave();

    const fs::path file = Profiles("remote") / "1.xml";
    const std::string document = ProfileDocument(editing[0].Profiles[1]);
    struct Change {
        std::string what;
        std::function<void()> make;
    };
    const std::vector<Change> changes = {
        {"other bytes", [&] { WriteFile(file, "<corvaneconfiguration/>"); }},
        {"same size, other bytes", [&] { WriteFile(file, std::string(document.size(), ' ')); }},
        {"removed", [&] { fs::remove(file); }},
    };
    for (const Change& change : changes) {
        ageAndSave();
        change.make();
        const SaveSummary summary = save();
        EXPECT_EQ(summary.written, std::vector<fs::path>{file}) << change.what;
        EXPECT_EQ(ReadBytes(file), document) << change.what;
    }

    ageAndSave();
    editing[0].Profiles[2].Buttons[1].Filtered = true;
    EXPECT_EQ(save().written, std::vector<fs::path>{Profiles("remote") / "2.xml"});
    EXPECT_EQ(ReadBytes(Profiles("remote") / "2.xml"), ProfileDocument(editing[0].Profiles[2]));
    EXPECT_EQ(save().unchanged.size(), 3U);
}

// What the runtime reads in the background before the first save: each file that holds
// its profile's bytes is noted, and nothing else.
TEST_F(SaveTest, ReadingTheProfileFilesNotesThoseThatHoldTheirProfiles) {
    const TArrayOfCVDevice devices{MakeDevice("remote", 3)};
    Save(devices);
    WriteFile(Profiles("remote") / "1.xml", "<corvaneconfiguration/>");
    fs::remove(Profiles("remote") / "2.xml");
    for (const fs::directory_entry& entry : fs::directory_iterator(Profiles("remote"))) {
        fs::last_write_time(entry.path(), fs::file_time_type::clock::now() - std::chrono::hours(1));
    }
    const auto noted = [&](const SavedProfileFiles& savedFiles) {
        std::vector<bool> held;
        for (std::size_t n = 0; n < 3; ++n) {
            held.push_back(savedFiles.Holds(Profiles("remote") / (std::to_string(n) + ".xml"),
                                            devices[0].Profiles[n]));
        }
        return held;
    };

    SavedProfileFiles savedFiles;
    RememberProfileFiles(base_.Path(), devices, savedFiles);
    EXPECT_EQ(noted(savedFiles), (std::vector<bool>{true, false, false}));

    std::stop_source stopped;
    stopped.request_stop();
    SavedProfileFiles none;
    RememberProfileFiles(base_.Path(), devices, none, stopped.get_token());
    EXPECT_EQ(noted(none), (std::vector<bool>{false, false, false}));
}

// Every file below the folder, by its path relative to it, with its bytes.
std::map<std::string, std::string> FilesBelow(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            files[entry.path().lexically_relative(folder).generic_string()] =
                ReadBytes(entry.path());
        }
    }
    return files;
}

// A save after one action changed, in a catalogue of several devices and profiles,
// writes that profile's file alone and leaves the tree exactly as a full save of the
// edited catalogue into an empty folder leaves it, whether the save remembers the files
// of earlier saves or compares them.
TEST_F(SaveTest, ASaveOfOneChangedActionLeavesWhatAFullSaveWrites) {
    for (const bool remembered : {false, true}) {
        SCOPED_TRACE(remembered ? "remembered" : "compared");
        const TemporaryFolder edited;
        const TemporaryFolder full;
        TArrayOfCVDevice editing{MakeDevice("remote", 4), MakeDevice("keyboard", 3),
                                 MakeDevice("mouse", 1)};
        SavedProfileFiles savedFiles;
        const SaveOptions options{.flushToDisk = false,
                                  .savedFiles = remembered ? &savedFiles : nullptr};
        const auto save = [&](const fs::path& base) {
            return SaveEditedConfiguration(base, editing, ReplaceCatalogueIn(catalogue_), {},
                                           options);
        };
        save(edited.Path());
        // Files an hour old, as an earlier session leaves them, so that the remembered
        // ones count.
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(edited.Path())) {
            if (entry.is_regular_file()) {
                fs::last_write_time(entry.path(),
                                    fs::file_time_type::clock::now() - std::chrono::hours(1));
            }
        }
        if (remembered) {
            RememberProfileFiles(edited.Path(), editing, savedFiles);
        }

        editing[1].Profiles[2].Buttons[0].PressedActions.at(0).Caption = "Changed <&>";
        const SaveSummary summary = save(edited.Path());
        save(full.Path());

        const fs::path changed = edited.Path() / "Devices" / "keyboard" / "profiles" / "2.xml";
        EXPECT_EQ(summary.written, std::vector<fs::path>{changed});
        EXPECT_EQ(summary.unchanged.size(), 7U);
        EXPECT_TRUE(summary.setAside.empty());
        EXPECT_EQ(FilesBelow(edited.Path()), FilesBelow(full.Path()));
        EXPECT_EQ(ReadBytes(changed), ProfileDocument(editing[1].Profiles[2]));
    }
}

}  // namespace
}  // namespace corvane
