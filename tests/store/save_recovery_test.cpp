#include "store/save_recovery.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "store/discovery.h"
#include "store/profile_file.h"
#include "store/save.h"
#include "store/save_record.h"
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

class SaveRecoveryTest : public ::testing::Test {
  protected:
    SaveRecoveryTest() {
        for (const char* folder : {"a-remote", "b-remote"}) {
            WriteFile(Devices() / folder / "device.xml", DeviceXml(folder, {"Play", "Stop"}));
        }
    }

    fs::path Devices() const { return base_.Path() / "Devices"; }
    fs::path Profiles(const std::string& folder) const { return Devices() / folder / "profiles"; }

    // Two devices with the given numbers of profiles, each profile captioned and given one
    // action, both told apart by `tag`.
    static TArrayOfCVDevice Configuration(const std::string& tag, std::size_t a, std::size_t b) {
        TArrayOfCVDevice devices;
        for (const auto& [folder, count] : {std::pair{"a-remote", a}, std::pair{"b-remote", b}}) {
            TCVDevice device = DeviceWithButtons({1, 2});
            device.FolderName = folder;
            for (std::size_t n = 0; n < count; ++n) {
                TCVProfile& profile = AppendEmptyProfile(device);
                SeedProfileButtons(device, profile);
                profile.Caption = tag + " " + folder + " " + std::to_string(n);
                profile.Buttons[1].PressedActions.push_back(
                    {0, "Set", "variable-set|saved|" + profile.Caption, 0, ""});
            }
            devices.push_back(std::move(device));
        }
        return devices;
    }

    void Save(const TArrayOfCVDevice& devices, std::function<void()> afterStep = {}) {
        WriteEditedProfiles(base_.Path(), devices,
                            SaveOptions{.flushToDisk = false, .afterStep = std::move(afterStep)});
    }

    // What the next start finds: recovery, then loading; the captions and the actions of
    // every profile, device by device.
    std::vector<std::vector<std::string>> Start() {
        FinishInterruptedSave(base_.Path(), log_);
        return Contents(LoadCatalogue(base_.Path(), log_));
    }

    static std::vector<std::vector<std::string>> Contents(const TArrayOfCVDevice& devices) {
        std::vector<std::vector<std::string>> contents;
        for (const TCVDevice& device : devices) {
            std::vector<std::string>& profiles = contents.emplace_back();
            for (const TCVProfile& profile : device.Profiles) {
                profiles.push_back(profile.Caption);
                for (const TCVAction& action : profile.Buttons[1].PressedActions) {
                    profiles.push_back(std::string(action.Command));
                }
            }
        }
        return contents;
    }

    // Every name of the Devices tree that is a temporary or a record of a save.
    std::vector<std::string> Leftovers() const {
        std::vector<std::string> found;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(Devices())) {
            const std::string name = entry.path().filename().string();
            if (name.ends_with(".tmp") || name.ends_with(".corvane-tmp") ||
                name.starts_with(".corvane-save")) {
                found.push_back(entry.path().string());
            }
        }
        return found;
    }

    TemporaryFolder base_;
    std::ostringstream messages_;
    Log log_{messages_};
};

#ifndef _WIN32
// The save is cut short, as by a kill, after each of its steps in turn: in a child
// process that ends at once, leaving the disk as it is. Up to the record the next start
// finds the old configuration, from the record on the new one; never a mix, never a
// temporary.
TEST_F(SaveRecoveryTest, ASaveCutShortAfterAnyStepGivesTheWholeOldOrTheWholeNew) {
    const TArrayOfCVDevice old = Configuration("old", 3, 2);
    // a-remote loses its last profile, which is set aside; b-remote gains one.
    const TArrayOfCVDevice edited = Configuration("new", 2, 3);
    constexpr int kTemporaries = 5;
    constexpr int kSteps = kTemporaries + 1 + kTemporaries + 1 + 1;  // record, set-aside, removal
    for (int cut = 0; cut <= kSteps; ++cut) {
        SCOPED_TRACE("cut after step " + std::to_string(cut));
        fs::remove_all(Devices() / "a-remote" / "profiles");
        fs::remove_all(Devices() / "b-remote" / "profiles");
        Save(old);
        const auto oldContents = Start();

        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int steps = 0;
            Save(edited, [&steps, cut] {
                if (++steps == cut) {
                    ::_exit(0);
                }
            });
            ::_exit(cut == 0 ? 0 : 1);  // 1: the save had fewer steps
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_EQ(WEXITSTATUS(status), 0);

        const auto contents = Start();
        const bool cutBeforeTheRecord = cut > 0 && cut <= kTemporaries;
        EXPECT_EQ(contents, cutBeforeTheRecord ? oldContents : Contents(edited));
        EXPECT_EQ(Leftovers(), std::vector<std::string>{});
        // A removed profile comes back only as its backup.
        EXPECT_EQ(FolderNames(Profiles("a-remote")),
                  cutBeforeTheRecord ? (std::vector<std::string>{"0.xml", "1.xml", "2.xml"})
                                     : (std::vector<std::string>{"0.xml", "1.xml", "2.xml.bak"}));
        // Another start finds nothing left to do.
        const std::string said = messages_.str();
        EXPECT_EQ(Start(), contents);
        EXPECT_EQ(messages_.str(), said);
    }
}
#endif

// A rename that fails (a folder holds the profile file's name): when it is the first,
// the save is undone; when files were renamed before it, the record stays and the next
// start, once the name is free, completes the save.
TEST_F(SaveRecoveryTest, ARenameThatFailsLeavesTheWholeOldOrTheRecordToFinishTheSave) {
    for (const std::string blocked : {"0.xml", "1.xml"}) {
        SCOPED_TRACE(blocked);
        fs::remove_all(Profiles("a-remote"));
        fs::remove_all(Profiles("b-remote"));
        Save(Configuration("old", 2, 1));
        fs::remove(Profiles("a-remote") / blocked);
        WriteFile(Profiles("a-remote") / blocked / "inside", "not a profile file");

        const TArrayOfCVDevice edited = Configuration("new", 2, 1);
        try {
            Save(edited);
            ADD_FAILURE() << "saved";
        } catch (const StoreError& e) {
            EXPECT_EQ(e.File(), Profiles("a-remote") / blocked);
            EXPECT_EQ(e.Reason().find("the rest of the save is done at the next start") !=
                          std::string::npos,
                      blocked == "1.xml")
                << e.what();
        }
        EXPECT_EQ(fs::exists(Devices() / ".corvane-save"), blocked == "1.xml");
        fs::remove_all(Profiles("a-remote") / blocked);
        const auto contents = Start();
        EXPECT_EQ(Leftovers(), std::vector<std::string>{});
        if (blocked == "1.xml") {
            EXPECT_EQ(contents, Contents(edited));
        } else {
            EXPECT_EQ(FolderNames(Profiles("a-remote")), std::vector<std::string>{"1.xml"});
            EXPECT_EQ(ReadBytes(Profiles("b-remote") / "0.xml"),
                      ProfileDocument(Configuration("old", 2, 1)[1].Profiles[0]));
        }
    }
}

TEST_F(SaveRecoveryTest, WithoutARecordOnlyTheTemporariesOfSavesAreRemoved) {
    Save(Configuration("old", 2, 1));
    const auto old = Start();
    const std::vector<std::string> kept = {"0.xml",     "00.xml.tmp", "0.xml.tmp.bak", "1.xml",
                                           "a.xml.tmp", "notes.tmp",  "x.corvane-tmp"};
    for (const char* name :
         {"0.xml.tmp.bak", "00.xml.tmp", "a.xml.tmp", "notes.tmp", "x.corvane-tmp",
          "0.xml.corvane-tmp", "5.xml.corvane-tmp", "1.xml.tmp"}) {
        WriteFile(Profiles("a-remote") / name, "a new profile never put in place");
    }
    WriteFile(Devices() / ".corvane-save.tmp", "a record never put in place");

    EXPECT_EQ(Start(), old);
    EXPECT_EQ(FolderNames(Profiles("a-remote")), kept);
    EXPECT_FALSE(fs::exists(Devices() / ".corvane-save.tmp"));
    EXPECT_NE(messages_.str().find("removed 3 temporary files"), std::string::npos)
        << messages_.str();
}

TEST_F(SaveRecoveryTest, ARecordThatCannotBeReadIsKeptAsideAndChangesNothing) {
    Save(Configuration("old", 2, 1));
    const auto old = Start();
    WriteFile(Profiles("a-remote") / "0.xml.corvane-tmp", "not put in place");
    WriteFile(Devices() / ".corvane-save",
              "corvane-save 1\nreplace\ta-remote\t0.xml\nset-aside\t..\t1.xml\nend\n");

    EXPECT_EQ(Start(), old);
    EXPECT_EQ(FolderNames(Profiles("a-remote")), (std::vector<std::string>{"0.xml", "1.xml"}));
    EXPECT_FALSE(fs::exists(Devices() / ".corvane-save"));
    EXPECT_TRUE(fs::exists(Devices() / ".corvane-save.unreadable"));
    EXPECT_NE(messages_.str().find("line 3 of the record"), std::string::npos) << messages_.str();
}

TEST_F(SaveRecoveryTest, NoDevicesFolderIsNothingToDo) {
    fs::remove_all(Devices());
    FinishInterruptedSave(base_.Path(), log_);
    EXPECT_EQ(messages_.str(), "");
    EXPECT_FALSE(fs::exists(Devices()));
}

}  // namespace
}  // namespace corvane
