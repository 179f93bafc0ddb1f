#include "store/save.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sstream>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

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
using testing::WriteBytes;

// Tests need not wait for the disk.
const SaveOptions kFast{.flushToDisk = false};

class SaveTest : public ::testing::Test {
  protected:
    fs::path Devices() const { return base_.Path() / "Devices"; }
    fs::path Profiles(const std::string& folder) const { return Devices() / folder / "profiles"; }

    // A device as discovery makes it, with its folder and description on disk and the
    // given number of profiles, each with one action on its first button.
    TCVDevice MakeDevice(const std::string& folder, std::size_t profiles) const {
        WriteBytes(Devices() / folder / "device.xml", DeviceXml(folder, {"Play", "Stop"}));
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

    // The catalogue is an independent deep copy, CurrentProfile included; one push.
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
    WriteBytes(Profiles("remote") / "a.xml", "first loaded from a.xml");
    WriteBytes(Profiles("remote") / "1.xml", "replaced");
    WriteBytes(Profiles("remote") / "2.xml", "a removed profile");
    WriteBytes(Profiles("remote") / "2.xml.bak", "an older backup, kept");
    WriteBytes(Profiles("remote") / "2.xml.1.bak", "another older backup, kept");
    WriteBytes(Profiles("remote") / "00.xml", "not the name of a saved profile");
    WriteBytes(Profiles("remote") / "notes.txt", "not a profile");

    const SaveSummary summary = Save(editing);
    EXPECT_EQ(FolderNames(Profiles("remote")),
              (std::vector<std::string>{"0.xml", "00.xml.bak", "1.xml", "2.xml.1.bak",
                                        "2.xml.2.bak", "2.xml.bak", "a.xml.bak", "notes.txt"}));
    EXPECT_EQ(ReadBytes(Profiles("remote") / "2.xml.2.bak"), "a removed profile");
    EXPECT_EQ(ReadBytes(Profiles("remote") / "2.xml.bak"), "an older backup, kept");
    EXPECT_EQ(ReadBytes(Profiles("remote") / "a.xml.bak"), "first loaded from a.xml");
    ASSERT_EQ(summary.setAside.size(), 3U);
    EXPECT_EQ(summary.setAside[0].first, Profiles("remote") / "00.xml");
    EXPECT_EQ(summary.setAside[0].second, Profiles("remote") / "00.xml.bak");

    std::ostringstream errors;

    Log log{errors};
    EXPECT_EQ(LoadCatalogue(base_.Path(), log)[0].Profiles.size(), 2U);
}

TEST_F(SaveTest, AProfilesFolderThatCannotBeMadeFailsWithTheCatalogueUnchanged) {
    catalogue_.push_back(DeviceWithButtons({1}));
    TArrayOfCVDevice editing{MakeDevice("1-fine", 2), MakeDevice("2-blocked", 2),
                             MakeDevice("3-never", 1)};
    WriteBytes(Profiles("2-blocked"), "a file where the profiles folder should be");

    ExpectFailedSave(editing, Profiles("2-blocked"), "is not a folder");
    // Files before the failure stay written, nothing after it is written, and no
    // temporary file is left anywhere.
    EXPECT_EQ(FolderNames(Profiles("1-fine")), (std::vector<std::string>{"0.xml", "1.xml"}));
    EXPECT_EQ(ReadBytes(Profiles("2-blocked")), "a file where the profiles folder should be");
    EXPECT_FALSE(fs::exists(Profiles("3-never")));
}

TEST_F(SaveTest, AReadOnlyProfilesFolderFailsWithTheCatalogueUnchanged) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "permissions do not stop root from writing";
    }
    TArrayOfCVDevice editing{MakeDevice("remote", 2)};
    WriteBytes(Profiles("remote") / "0.xml", "old");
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

TEST_F(SaveTest, AWriteThatFailsHalfwayLeavesTheOldFileWhole) {
    TArrayOfCVDevice editing{MakeDevice("remote", 2)};
    for (int n = 0; n < 200; ++n) {
        editing[0].Profiles[1].Buttons[1].RepeatedActions.push_back(
            {0, "Long", "variable-increment|counter|" + std::to_string(n), 0, ""});
    }
    WriteBytes(Profiles("remote") / "0.xml", "old 0");
    WriteBytes(Profiles("remote") / "1.xml", "old 1");
    WriteBytes(Profiles("remote") / "a.xml", "not set aside after a failure");
    {
        const FileSizeLimit limit(4096);
        ExpectFailedSave(editing, Profiles("remote") / "1.xml", "cannot be written");
    }
    EXPECT_EQ(FolderNames(Profiles("remote")),
              (std::vector<std::string>{"0.xml", "1.xml", "a.xml"}));
    EXPECT_EQ(ReadBytes(Profiles("remote") / "0.xml"), ProfileDocument(editing[0].Profiles[0]));
    EXPECT_EQ(ReadBytes(Profiles("remote") / "1.xml"), "old 1");
}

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

}  // namespace
}  // namespace corvane
