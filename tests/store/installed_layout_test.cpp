// Devices and profiles of an installed copy: the installed Devices folder read as
// defaults, the user's laid over it by folder name, every save going to the user's.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/configuration_folders.h"
#include "platform/path_text.h"
#include "store/discovery.h"
#include "store/profile_file.h"
#include "store/save.h"
#include "store/save_record.h"
#include "store/store_error.h"
#include "store/xml_input.h"
#include "store_test_support.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

using testing::DeviceXml;
using testing::FolderNames;
using testing::ReadBytes;
using testing::TemporaryFolder;
using testing::WriteFile;
using testing::WriteSparseFile;

const SaveOptions kFast{.flushToDisk = false};

std::string ProfileXml(const std::string& caption) {
    return "<corvaneconfiguration><profile caption=\"" + caption +
           "\"><buttons/></profile></corvaneconfiguration>";
}

std::vector<std::string> Captions(const TCVDevice& device) {
    std::vector<std::string> captions;
    for (const TCVProfile& profile : device.Profiles) {
        captions.push_back(profile.Caption);
    }
    return captions;
}

// Every file of a tree with its bytes, to show that nothing in it changed.
std::map<std::string, std::string> TreeContents(const fs::path& root) {
    std::map<std::string, std::string> contents;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        const std::string name = fs::relative(entry.path(), root).string();
        contents[name] = entry.is_regular_file() ? ReadBytes(entry.path()) : "<folder>";
    }
    return contents;
}

class InstalledLayoutTest : public ::testing::Test {
  protected:
    InstalledLayoutTest() {
        folders_.installedDevices = root_.Path() / "usr/lib/corvane/Devices";
        folders_.installedPlugins = root_.Path() / "usr/lib/corvane/Plugins";
        folders_.userDevices = root_.Path() / "home/.config/corvane/Devices";
        folders_.userPlugins = root_.Path() / "home/.local/share/corvane/Plugins";
        folders_.savedDevices = folders_.userDevices;
    }
    ~InstalledLayoutTest() override { MakeInstalledWritable(); }

    fs::path Installed(const std::string& folder) const {
        return folders_.installedDevices / folder;
    }
    fs::path User(const std::string& folder) const { return folders_.userDevices / folder; }

    // Takes the write permission from the installed tree. Root writes all the same, so
    // each test also compares the tree's contents before and after.
    void MakeInstalledReadOnly() {
        installedBefore_ = TreeContents(root_.Path() / "usr");
        for (const fs::directory_entry& entry :
             fs::recursive_directory_iterator(root_.Path() / "usr")) {
            fs::permissions(
                entry.path(),
                fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                fs::perm_options::remove | fs::perm_options::nofollow);
        }
    }
    void MakeInstalledWritable() {
        std::error_code ignored;
        for (fs::recursive_directory_iterator entry(root_.Path(), ignored), end;
             !ignored && entry != end; entry.increment(ignored)) {
            fs::permissions(entry->path(), fs::perms::owner_write,
                            fs::perm_options::add | fs::perm_options::nofollow, ignored);
        }
    }
    void ExpectInstalledUnchanged() const {
        EXPECT_EQ(TreeContents(root_.Path() / "usr"), installedBefore_);
    }

    TArrayOfCVDevice Load() { return LoadCatalogue(folders_, log_); }
    SaveSummary Save(const TArrayOfCVDevice& editing) {
        return SaveEditedConfiguration(folders_, editing, ReplaceCatalogueIn(catalogue_), {},
                                       kFast);
    }
    std::string Errors() const { return errors_.str(); }

    TemporaryFolder root_;
    ConfigurationFolders folders_;
    std::map<std::string, std::string> installedBefore_;
    TArrayOfCVDevice catalogue_;
    std::ostringstream errors_;
    Log log_{errors_};
};

TEST_F(InstalledLayoutTest, TheUsersDeviceFoldersReplaceTheInstalledOnesByName) {
    // a: installed only. b: the user's profiles over the installed description.
    // c: a description of the user's own. d: only the user's. e: neither has device.xml.
    WriteFile(Installed("a/device.xml"), DeviceXml("Installed A", {"Play"}));
    WriteFile(Installed("a/profiles/0.xml"), ProfileXml("installed a"));
    WriteFile(Installed("b/device.xml"), DeviceXml("Installed B", {"Play"}));
    WriteFile(Installed("b/profiles/0.xml"), ProfileXml("installed b"));
    WriteFile(User("b/profiles/0.xml"), ProfileXml("user b 0"));
    WriteFile(User("b/profiles/1.xml"), ProfileXml("user b 1"));
    WriteFile(Installed("c/device.xml"), DeviceXml("Installed C", {"Play"}));
    WriteFile(User("c/device.xml"), DeviceXml("User C", {"Play", "Stop"}));
    WriteFile(User("d/device.xml"), DeviceXml("User D", {"Play"}));
    WriteFile(User("d/profiles/0.xml"), ProfileXml("user d"));
    WriteFile(Installed("e/profiles/0.xml"), ProfileXml("no device"));
    WriteFile(User("e/profiles/0.xml"), ProfileXml("no device"));
    MakeInstalledReadOnly();

    const TArrayOfCVDevice catalogue = Load();
    ASSERT_EQ(catalogue.size(), 4U);
    struct Expected {
        std::string folder;
        std::string name;
        fs::path driver;
        std::vector<std::string> captions;
    };
    const std::vector<Expected> expected = {
        {"a", "Installed A", Installed("a/driver.so"), {"installed a"}},
        {"b", "Installed B", Installed("b/driver.so"), {"user b 0", "user b 1"}},
        {"c", "User C", User("c/driver.so"), {"Default"}},
        {"d", "User D", User("d/driver.so"), {"user d"}},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].folder);
        EXPECT_EQ(catalogue[i].FolderName, expected[i].folder);
        EXPECT_EQ(catalogue[i].Name, expected[i].name);
        EXPECT_EQ(TextPath(catalogue[i].ClientName), expected[i].driver);  // any separator
        EXPECT_EQ(Captions(catalogue[i]), expected[i].captions);
    }
    EXPECT_EQ(catalogue[2].ButtonTemplate.size(), 2U);  // the user's description of c
    EXPECT_EQ(Errors(), "");
    ExpectInstalledUnchanged();
}

TEST_F(InstalledLayoutTest, TheFirstSaveMakesTheUsersFoldersAndTheNextStartReadsThem) {
    WriteFile(Installed("remote/device.xml"), DeviceXml("Remote", {"Play", "Stop"}));
    WriteFile(Installed("remote/profiles/0.xml"), ProfileXml("Navigation"));
    WriteFile(Installed("remote/profiles/1.xml"), ProfileXml("Media"));
    MakeInstalledReadOnly();

    TArrayOfCVDevice editing = Load();
    ASSERT_EQ(editing.size(), 1U);
    ASSERT_FALSE(fs::exists(root_.Path() / "home"));
    editing[0].Profiles[1].Caption = "Films";
    editing[0].Profiles.push_back(editing[0].Profiles[0]);
    editing[0].Profiles[2].Caption = "Music";

    const SaveSummary summary = Save(editing);
    EXPECT_EQ(summary.written.size(), 3U);
    EXPECT_EQ(FolderNames(User("remote/profiles")),
              (std::vector<std::string>{"0.xml", "1.xml", "2.xml"}));
    EXPECT_FALSE(fs::exists(User("remote/device.xml")));
#ifndef _WIN32
    // The folders above the device folder are the user's alone.
    for (const fs::path& folder : {root_.Path() / "home/.config/corvane", folders_.userDevices}) {
        struct stat info {};
        ASSERT_EQ(::stat(folder.c_str(), &info), 0) << folder;
        EXPECT_EQ(info.st_mode & 07777, S_IRWXU) << folder;
    }
#endif
    EXPECT_EQ(catalogue_, editing);
    ExpectInstalledUnchanged();

    const TArrayOfCVDevice reloaded = Load();
    ASSERT_EQ(reloaded.size(), 1U);
    EXPECT_EQ(Captions(reloaded[0]), (std::vector<std::string>{"Navigation", "Films", "Music"}));
    EXPECT_EQ(TextPath(reloaded[0].ClientName), Installed("remote/driver.so"));
    EXPECT_EQ(Errors(), "");
}

TEST_F(InstalledLayoutTest, AnEmptyUserProfilesFolderHidesNoInstalledProfile) {
    // What a first save that failed after making the folders leaves behind.
    WriteFile(Installed("remote/device.xml"), DeviceXml("Remote", {"Play"}));
    WriteFile(Installed("remote/profiles/0.xml"), ProfileXml("Installed"));
    fs::create_directories(User("remote/profiles"));
    WriteFile(User("remote/profiles/0.xml.tmp"), ProfileXml("left over"));

    const TArrayOfCVDevice catalogue = Load();
    ASSERT_EQ(catalogue.size(), 1U);
    EXPECT_EQ(Captions(catalogue[0]), std::vector<std::string>{"Installed"});
}

#ifndef _WIN32  // MinGW's file library makes no symbolic links
TEST_F(InstalledLayoutTest, TheStoresSafeguardsHoldInTheUsersTree) {
    WriteFile(Installed("remote/device.xml"), DeviceXml("Remote", {"Play"}));
    WriteFile(Installed("remote/profiles/0.xml"), ProfileXml("Installed"));
    WriteFile(User("mine/device.xml"), DeviceXml("Mine", {"Play"}));
    // The same user folder under a second name is one device.
    fs::create_directory_symlink(User("mine"), User("yours"));
    // A file over the size limit is refused by its size.
    WriteSparseFile(User("remote/profiles/0.xml"), xml::kMaxXmlFileBytes + 1);
    MakeInstalledReadOnly();

    TArrayOfCVDevice editing = Load();
    ASSERT_EQ(editing.size(), 2U);
    EXPECT_EQ(editing[0].FolderName, "mine");
    EXPECT_EQ(editing[1].FolderName, "remote");
    EXPECT_EQ(Captions(editing[1]), std::vector<std::string>{""});
    const std::string errors = Errors();
    EXPECT_NE(errors.find(User("yours").string() + ": is the same folder as \"mine\""),
              std::string::npos)
        << errors;
    EXPECT_NE(errors.find(User("remote/profiles/0.xml").string() + ": is larger than"),
              std::string::npos)
        << errors;

    // A profiles entry of the user's that is a link, to the installed profiles say, is
    // refused before anything is written.
    fs::remove_all(User("remote"));
    fs::create_directories(User("remote"));
    fs::create_directory_symlink(Installed("remote/profiles"), User("remote/profiles"));
    EXPECT_THROW(Save(editing), StoreError);
    EXPECT_TRUE(fs::exists(User("mine/device.xml")));
    EXPECT_FALSE(fs::exists(User("mine/profiles")));
    EXPECT_TRUE(catalogue_.empty());
    ExpectInstalledUnchanged();

    // Two devices of the editing copy naming one user folder through a link save nothing.
    fs::remove(User("remote/profiles"));
    editing[1].FolderName = "yours";
    EXPECT_THROW(Save(editing), StoreError);
    EXPECT_FALSE(fs::exists(User("mine/profiles/0.xml")));
    ExpectInstalledUnchanged();
}
#endif

TEST_F(InstalledLayoutTest, AWriteThatFailsLeavesTheUsersOldProfilesAsTheyWere) {
    WriteFile(Installed("remote/device.xml"), DeviceXml("Remote", {"Play"}));
    WriteFile(User("remote/profiles/0.xml"), ProfileXml("Old 0"));
    WriteFile(User("remote/profiles/1.xml"), ProfileXml("Old 1"));
    TArrayOfCVDevice editing = Load();
    ASSERT_EQ(editing.size(), 1U);
    editing[0].Profiles[0].Caption = "New 0";
    editing[0].Profiles[1].Caption = "New 1";
    // The second temporary file cannot be made: a folder holds its name.
    fs::create_directories(SaveTemporaryFor(User("remote/profiles/1.xml")) / "inside");

    EXPECT_THROW(Save(editing), StoreError);
    EXPECT_EQ(ReadBytes(User("remote/profiles/0.xml")), ProfileXml("Old 0"));
    EXPECT_EQ(ReadBytes(User("remote/profiles/1.xml")), ProfileXml("Old 1"));
    EXPECT_FALSE(fs::exists(SaveTemporaryFor(User("remote/profiles/0.xml"))));
}

}  // namespace
}  // namespace corvane
