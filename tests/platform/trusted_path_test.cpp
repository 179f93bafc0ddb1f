#include "platform/trusted_path.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#ifndef _WIN32
#include <pwd.h>
#include <unistd.h>
#endif

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "platform/user_folders.h"
#include "support/temporary_folder.h"

namespace corvane {
namespace {

#ifndef _WIN32

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The user id of "nobody", to own files of another user; only root can give them.
uid_t Nobody() {
    const passwd* entry = getpwnam("nobody");
    return entry != nullptr ? entry->pw_uid : 65534;
}

// <temp>/Plugins/sub/lib.so, each with the mode it is given.
class TrustedPathTest : public ::testing::Test {
  protected:
    TrustedPathTest() {
        fs::create_directories(Sub());
        std::ofstream(Library()) << "library";
        SetModes(0755, 0755, 0644);
    }

    void SetModes(unsigned base, unsigned sub, unsigned library) {
        chmod(Base().c_str(), base);
        chmod(Sub().c_str(), sub);
        chmod(Library().c_str(), library);
    }

    fs::path Base() const { return folder_.Path() / "Plugins"; }
    fs::path Sub() const { return Base() / "sub"; }
    fs::path Library() const { return Sub() / "lib.so"; }

    testing::TemporaryFolder folder_;
};

TEST_F(TrustedPathTest, RefusesWhatAnotherUserMayWriteUpToTheBaseFolder) {
    const struct {
        const char* name;
        unsigned base, sub, library;
        std::string culprit;  // empty when trusted
        const char* reason;
    } cases[] = {
        {"private", 0700, 0700, 0600, "", ""},
        {"readable by all", 0755, 0755, 0644, "", ""},
        {"library writable by all", 0755, 0755, 0666, Library(), "can be written by every user"},
        {"library writable by its group", 0755, 0755, 0664, Library(),
         "can be written by its group"},
        {"folder between writable by all", 0755, 0777, 0644, Sub(), "can be written by every user"},
        {"base folder writable by all", 0777, 0755, 0644, Base(), "can be written by every user"},
        {"base folder writable by its group", 0775, 0755, 0644, Base(),
         "can be written by its group"},
        {"sticky base folder", 01777, 0755, 0644, Base(), "can be written by every user"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetModes(c.base, c.sub, c.library);
        const std::string reason = CheckTrustedPath(Library(), Base());
        if (c.culprit.empty()) {
            EXPECT_THAT(reason, IsEmpty());
        } else {
            EXPECT_EQ(reason, c.culprit + " " + c.reason);
        }
    }
}

TEST_F(TrustedPathTest, DoesNotLookAboveTheBaseFolder) {
    chmod(folder_.Path().c_str(), 0777);
    EXPECT_THAT(CheckTrustedPath(Library(), Base()), IsEmpty());
    // Named through "..", the library lies outside the base folder: everything above
    // it is checked, here the folder that anyone may write.
    EXPECT_THAT(CheckTrustedPath(Library(), Sub() / "other"),
                HasSubstr(folder_.Path().string() + " can be written by every user"));
}

TEST_F(TrustedPathTest, ChecksBothWhereALinkIsAndWhereItLeads) {
    fs::create_directory(Base() / "real");
    std::ofstream(Base() / "real" / "target.so") << "library";
    fs::create_symlink("../real/target.so", Sub() / "link.so");
    EXPECT_THAT(CheckTrustedPath(Sub() / "link.so", Base()), IsEmpty());

    chmod((Base() / "real").c_str(), 0777);
    EXPECT_EQ(CheckTrustedPath(Sub() / "link.so", Base()),
              (Base() / "real").string() + " can be written by every user");

    chmod((Base() / "real").c_str(), 0755);
    chmod(Sub().c_str(), 0777);
    EXPECT_EQ(CheckTrustedPath(Sub() / "link.so", Base()),
              Sub().string() + " can be written by every user");
}

TEST_F(TrustedPathTest, ALinkOutOfTheBaseFolderIsCheckedUpToTheRoot) {
    // The temporary folder's parent (/tmp) may be written by every user.
    const fs::path outside = folder_.Path() / "outside.so";
    std::ofstream(outside) << "library";
    fs::create_symlink(outside, Base() / "escape.so");
    const std::string reason = CheckTrustedPath(Base() / "escape.so", Base());
    if ((fs::status(fs::temp_directory_path()).permissions() & fs::perms::others_write) !=
        fs::perms::none) {
        EXPECT_THAT(reason, HasSubstr("can be written by every user"));
    }
    EXPECT_THAT(CheckTrustedPath(Base() / "missing.so", Base()), HasSubstr("cannot be"));
}

TEST_F(TrustedPathTest, RefusesWhatAnotherUserOwns) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "only root can give a file to another user";
    }
    ASSERT_EQ(chown(Library().c_str(), Nobody(), static_cast<gid_t>(-1)), 0);
    EXPECT_EQ(
        CheckTrustedPath(Library(), Base()),
        Library().string() + " belongs to another user (user id " + std::to_string(Nobody()) + ")");
    ASSERT_EQ(chown(Library().c_str(), 0, static_cast<gid_t>(-1)), 0);
    ASSERT_EQ(chown(Base().c_str(), Nobody(), static_cast<gid_t>(-1)), 0);
    EXPECT_THAT(CheckTrustedPath(Library(), Base()),
                HasSubstr(Base().string() + " belongs to another user"));
    EXPECT_THAT(CheckTrustedFolder(Base()), HasSubstr(" belongs to another user"));
}

TEST_F(TrustedPathTest, AFolderOrTheFolderItWouldBeMadeInMustBeTheUsersOwn) {
    const struct {
        const char* name;
        fs::path folder;
        unsigned baseMode;
        std::string culprit;  // empty when trusted
        const char* reason;
    } cases[] = {
        {"private folder", Base(), 0700, "", ""},
        {"folder writable by all", Base(), 0777, Base(), "can be written by every user"},
        {"missing below a private folder", Base() / "new" / "corvane", 0700, "", ""},
        {"missing below a folder writable by all", Base() / "new", 0777, Base(),
         "can be written by every user"},
        {"a file", Library(), 0755, Library(), "is not a folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        chmod(Base().c_str(), c.baseMode);
        const std::string reason = CheckTrustedFolder(c.folder);
        if (c.culprit.empty()) {
            EXPECT_THAT(reason, IsEmpty());
        } else {
            EXPECT_EQ(reason, c.culprit + " " + c.reason);
        }
    }
}

TEST_F(TrustedPathTest, AFolderVariableThatIsRefusedGivesWayToTheHomeDefault) {
    chmod(Base().c_str(), 0777);
    const std::map<std::string, std::string> variables{{"HOME", "/home/ann"},
                                                       {"XDG_CONFIG_HOME", Base().string()},
                                                       {"XDG_DATA_HOME", Sub().string()}};
    std::ostringstream messages;
    Log log(messages);
    const UserFolders folders = FindUserFolders(
        [&variables](const char* name) -> const char* {
            const auto found = variables.find(name);
            return found == variables.end() ? nullptr : found->second.c_str();
        },
        CheckTrustedFolder, log);
    EXPECT_EQ(folders.configHome, "/home/ann/.config");
    EXPECT_EQ(folders.dataHome, Sub());
    EXPECT_THAT(messages.str(), HasSubstr("XDG_CONFIG_HOME=" + Base().string() + " is not used: " +
                                          Base().string() + " can be written by every user"));
}

#endif

}  // namespace
}  // namespace corvane
