#include "pipe_location.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "support/temporary_folder.h"

namespace corvane::pipe {
namespace {

namespace fs = std::filesystem;
using testing::TemporaryFolder;

mode_t ModeOf(const fs::path& path) {
    struct stat status {};
    return lstat(path.c_str(), &status) == 0 ? status.st_mode : 0;
}

// A temporary folder with a home and a private runtime folder, and the environment
// that names them.
class PipeLocationTest : public ::testing::Test {
  protected:
    PipeLocationTest() {
        fs::create_directories(Home());
        fs::create_directory(Runtime());
        fs::permissions(Runtime(), fs::perms::owner_all);
        variables_ = {{"HOME", Home().string()}, {"XDG_RUNTIME_DIR", Runtime().string()}};
    }

    std::unique_ptr<PipeFolder> Prepare(const fs::path& deviceFolder) {
        error_.clear();
        return PreparePipeFolder(
            deviceFolder,
            [this](const char* name) -> const char* {
                const auto found = variables_.find(name);
                return found == variables_.end() ? nullptr : found->second.c_str();
            },
            error_);
    }

    fs::path Home() const { return temp_.Path() / "home"; }
    fs::path Runtime() const { return temp_.Path() / "run"; }

    TemporaryFolder temp_;
    std::map<std::string, std::string> variables_;
    std::string error_;
};

TEST_F(PipeLocationTest, MakesPrivateFoldersInTheRuntimeFolder) {
    // A restrictive mask must not matter, nor a permissive one.
    const mode_t mask = umask(0);
    std::unique_ptr<PipeFolder> folder = Prepare("/usr/lib/corvane/Devices/demo-remote");
    umask(mask);

    ASSERT_NE(folder, nullptr) << error_;
    EXPECT_EQ(folder->Path(), Runtime() / "corvane/demo-remote");
    EXPECT_EQ(ModeOf(Runtime() / "corvane"), S_IFDIR | 0700);
    EXPECT_EQ(ModeOf(folder->Path()), S_IFDIR | 0700);

    // A later start finds them and uses them again.
    folder.reset();
    folder = Prepare("/usr/lib/corvane/Devices/demo-remote");
    ASSERT_NE(folder, nullptr) << error_;
    EXPECT_EQ(folder->Path(), Runtime() / "corvane/demo-remote");
}

// Another copy of Corvane, run from another folder, would split the events with the
// one that uses the folder already.
TEST_F(PipeLocationTest, RefusesADeviceFolderOfTheSameNameWhileAnotherCopyUsesIt) {
    const std::unique_ptr<PipeFolder> first = Prepare("/home/ann/corvane/Devices/demo-remote");
    ASSERT_NE(first, nullptr) << error_;
    EXPECT_EQ(Prepare("/home/ann/other/Devices/demo-remote"), nullptr);
    EXPECT_EQ(error_, (Runtime() / "corvane/demo-remote").string() +
                          " is in use by another Corvane of this user, run from another folder "
                          "with a device folder of the same name; rename one of the two device "
                          "folders to use both");
    EXPECT_NE(Prepare("/home/ann/other/Devices/other-remote"), nullptr) << error_;
}

TEST_F(PipeLocationTest, WithoutAPrivateRuntimeFolderThePipeGoesIntoTheCacheFolder) {
    fs::create_directory(temp_.Path() / "shared");
    fs::permissions(temp_.Path() / "shared", fs::perms::all);
    const fs::path cache = Home() / ".cache/corvane/demo-remote";
    for (const std::optional<std::string>& runtime :
         {std::optional<std::string>(), std::optional<std::string>(""),
          std::optional<std::string>("run/user"),
          std::optional<std::string>((temp_.Path() / "shared").string()),
          std::optional<std::string>((temp_.Path() / "gone").string())}) {
        SCOPED_TRACE(runtime.value_or("unset"));
        if (runtime) {
            variables_["XDG_RUNTIME_DIR"] = *runtime;
        } else {
            variables_.erase("XDG_RUNTIME_DIR");
        }
        const std::unique_ptr<PipeFolder> folder = Prepare(temp_.Path() / "Devices/demo-remote");
        ASSERT_NE(folder, nullptr) << error_;
        EXPECT_EQ(folder->Path(), cache);
        EXPECT_EQ(ModeOf(cache), S_IFDIR | 0700);
    }
    EXPECT_FALSE(fs::exists(temp_.Path() / "Devices"));
    EXPECT_TRUE(fs::is_empty(temp_.Path() / "shared"));
}

TEST_F(PipeLocationTest, RefusesFoldersThatAreNotRealFoldersOfThisUserThatOnlyTheyMayWrite) {
    const fs::path corvane = Runtime() / "corvane";
    const fs::path device = corvane / "demo-remote";
    const struct {
        const char* name;
        std::function<void()> make;
        fs::path refused;
    } cases[] = {
        {"corvane is a link to a folder",
         [&] {
             fs::create_directory(temp_.Path() / "elsewhere");
             fs::create_directory_symlink(temp_.Path() / "elsewhere", corvane);
         },
         corvane},
        {"the device folder is a link",
         [&] {
             fs::create_directories(temp_.Path() / "elsewhere");
             fs::create_directory(corvane);
             fs::create_directory_symlink(temp_.Path() / "elsewhere", device);
         },
         device},
        {"the device folder is a file",
         [&] {
             fs::create_directory(corvane);
             std::ofstream(device) << "x";
         },
         device},
        {"the device folder may be written by all",
         [&] {
             fs::create_directories(device);
             fs::permissions(device, fs::perms::all);
         },
         device},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(corvane);
        fs::remove_all(temp_.Path() / "elsewhere");
        c.make();
        EXPECT_EQ(Prepare("/opt/Devices/demo-remote"), nullptr);
        EXPECT_EQ(error_, "refusing to use " + c.refused.string() +
                              ": it is not a folder of this user's that only this user can write");
    }
    EXPECT_FALSE(fs::exists(temp_.Path() / "elsewhere/demo-remote"));
}

TEST_F(PipeLocationTest, RefusesAFolderOfAnotherUser) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "only root can give a folder to another user";
    }
    fs::create_directories(Runtime() / "corvane/demo-remote");
    ASSERT_EQ(chown((Runtime() / "corvane/demo-remote").c_str(), 12345, 12345), 0);
    EXPECT_EQ(Prepare("/opt/Devices/demo-remote"), nullptr);
    EXPECT_EQ(error_, "refusing to use " + (Runtime() / "corvane/demo-remote").string() +
                          ": it is not a folder of this user's that only this user can write");
}

}  // namespace
}  // namespace corvane::pipe
