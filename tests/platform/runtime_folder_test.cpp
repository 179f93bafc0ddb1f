#include <gmock/gmock.h>
#include <gtest/gtest.h>

#ifndef _WIN32
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/user_folders.h"
#include "support/temporary_folder.h"

namespace corvane {
namespace {

#ifndef _WIN32

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// A home, a runtime folder (0700) and a cache folder of the test's own.
class RuntimeFolderTest : public ::testing::Test {
  protected:
    RuntimeFolderTest() {
        fs::create_directories(Home());
        fs::create_directories(Runtime());
        chmod(folder_.Path().c_str(), 0755);
        chmod(Home().c_str(), 0755);
        chmod(Runtime().c_str(), 0700);
    }

    std::optional<fs::path> Prepare(const std::map<std::string, std::string>& variables) {
        error_.clear();
        return PrepareRuntimeFolder(
            [&variables](const char* name) -> const char* {
                const auto found = variables.find(name);
                return found == variables.end() ? nullptr : found->second.c_str();
            },
            error_);
    }

    // Mode and owner of a folder Corvane made: its own, private.
    static void ExpectPrivateFolder(const fs::path& folder) {
        struct stat status {};
        ASSERT_EQ(lstat(folder.c_str(), &status), 0) << folder;
        EXPECT_TRUE(S_ISDIR(status.st_mode)) << folder;
        EXPECT_EQ(status.st_mode & 0777, 0700U) << folder;
        EXPECT_EQ(status.st_uid, geteuid()) << folder;
    }

    fs::path Home() const { return folder_.Path() / "home"; }
    fs::path Runtime() const { return folder_.Path() / "run"; }

    testing::TemporaryFolder folder_;
    std::string error_;
};

TEST_F(RuntimeFolderTest, TakesTheRuntimeFolderOnlyWhenItIsPrivateElseTheCache) {
    fs::create_directory(folder_.Path() / "shared");
    chmod((folder_.Path() / "shared").c_str(), 0777);
    fs::create_directory(folder_.Path() / "open");
    chmod((folder_.Path() / "open").c_str(), 0755);
    fs::create_directory_symlink(Runtime(), folder_.Path() / "link");
    const fs::path homeCache = Home() / ".cache" / "corvane";
    const fs::path ownCache = folder_.Path() / "cache" / "corvane";
    const struct {
        const char* name;
        std::map<std::string, std::string> variables;
        fs::path expected;
    } cases[] = {
        {"private runtime folder",
         {{"XDG_RUNTIME_DIR", Runtime()}, {"HOME", Home()}},
         Runtime() / "corvane"},
        {"no runtime folder", {{"HOME", Home()}}, homeCache},
        {"relative runtime folder", {{"XDG_RUNTIME_DIR", "run"}, {"HOME", Home()}}, homeCache},
        {"runtime folder anyone may write",
         {{"XDG_RUNTIME_DIR", folder_.Path() / "shared"}, {"HOME", Home()}},
         homeCache},
        {"runtime folder others may read",
         {{"XDG_RUNTIME_DIR", folder_.Path() / "open"}, {"HOME", Home()}},
         homeCache},
        {"runtime folder through a link",
         {{"XDG_RUNTIME_DIR", folder_.Path() / "link"}, {"HOME", Home()}},
         homeCache},
        {"cache variable",
         {{"XDG_CACHE_HOME", folder_.Path() / "cache"}, {"HOME", Home()}},
         ownCache},
        {"cache variable anyone may write",
         {{"XDG_CACHE_HOME", folder_.Path() / "shared"}, {"HOME", Home()}},
         homeCache},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Prepare(c.variables), c.expected) << error_;
        ExpectPrivateFolder(c.expected);
    }
    ExpectPrivateFolder(Home() / ".cache");
    EXPECT_FALSE(fs::exists(folder_.Path() / "shared" / "corvane"));
}

TEST_F(RuntimeFolderTest, RefusesACorvaneEntryThatIsNotItsOwnPrivateFolder) {
    const fs::path entry = Runtime() / "corvane";
    const struct {
        const char* name;
        std::function<void()> make;
    } cases[] = {
        {"a file", [&] { std::ofstream(entry) << "x"; }},
        {"a link to a folder", [&] { fs::create_directory_symlink(folder_.Path(), entry); }},
        {"a folder anyone may write",
         [&] {
             fs::create_directory(entry);
             chmod(entry.c_str(), 0777);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(entry);
        c.make();
        EXPECT_EQ(Prepare({{"XDG_RUNTIME_DIR", Runtime()}, {"HOME", Home()}}), std::nullopt);
        EXPECT_THAT(error_, HasSubstr("refusing to use " + entry.string()));
    }
}

TEST_F(RuntimeFolderTest, NeverTakesAnotherUsersRuntimeFolder) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "only root can give a folder to another user";
    }
    const passwd* nobody = getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    ASSERT_EQ(chown(Runtime().c_str(), nobody->pw_uid, static_cast<gid_t>(-1)), 0);
    EXPECT_EQ(Prepare({{"XDG_RUNTIME_DIR", Runtime()}, {"HOME", Home()}}),
              Home() / ".cache" / "corvane");
    EXPECT_FALSE(fs::exists(Runtime() / "corvane"));
}

#endif

}  // namespace
}  // namespace corvane
