#include "pipe_location.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include "pipe/temp_folder.h"

namespace corvane::pipe {
namespace {

namespace fs = std::filesystem;
using testing::PipeTempFolder;

mode_t ModeOf(const fs::path& path) {
    struct stat status {};
    return lstat(path.c_str(), &status) == 0 ? status.st_mode : 0;
}

TEST(PipeLocationTest, WithoutARuntimeFolderThePipeStaysInTheDeviceFolder) {
    PipeTempFolder temp;
    const fs::path device = temp.path() / "Devices/demo-remote";
    for (const char* runtime : {static_cast<const char*>(nullptr), "", "run/user"}) {
        SCOPED_TRACE(runtime == nullptr ? "unset" : runtime);
        std::string error;
        EXPECT_EQ(PreparePipeFolder(device, runtime, error), device);
        EXPECT_EQ(error, "");
    }
}

TEST(PipeLocationTest, MakesPrivateFoldersInTheRuntimeFolder) {
    PipeTempFolder temp;
    const fs::path runtime = temp.path() / "run";
    fs::create_directory(runtime);
    // A restrictive mask must not matter, nor a permissive one.
    const mode_t mask = umask(0);

    std::string error;
    const std::optional<fs::path> folder =
        PreparePipeFolder("/usr/lib/corvane/Devices/demo-remote", runtime.c_str(), error);
    umask(mask);

    ASSERT_EQ(folder, runtime / "corvane/demo-remote") << error;
    EXPECT_EQ(ModeOf(runtime / "corvane"), S_IFDIR | 0700);
    EXPECT_EQ(ModeOf(*folder), S_IFDIR | 0700);

    // A second start finds them and uses them again.
    EXPECT_EQ(PreparePipeFolder("/opt/Devices/demo-remote", runtime.c_str(), error), folder);
}

TEST(PipeLocationTest, RefusesFoldersThatAreNotRealFoldersOfThisUser) {
    const struct {
        const char* name;
        std::function<void(const fs::path& runtime)> make;
        const char* refused;
    } cases[] = {
        {"corvane is a link to a folder",
         [](const fs::path& runtime) {
             fs::create_directory(runtime / "elsewhere");
             fs::create_directory_symlink(runtime / "elsewhere", runtime / "corvane");
         },
         "corvane"},
        {"the device folder is a link",
         [](const fs::path& runtime) {
             fs::create_directories(runtime / "corvane/elsewhere");
             fs::create_directory_symlink(runtime / "corvane/elsewhere",
                                          runtime / "corvane/demo-remote");
         },
         "corvane/demo-remote"},
        {"the device folder is a file",
         [](const fs::path& runtime) {
             fs::create_directories(runtime / "corvane");
             std::ofstream(runtime / "corvane/demo-remote") << "x";
         },
         "corvane/demo-remote"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PipeTempFolder temp;
        c.make(temp.path());
        std::string error;
        EXPECT_EQ(PreparePipeFolder("/opt/Devices/demo-remote", temp.path().c_str(), error),
                  std::nullopt);
        EXPECT_EQ(error, "refusing to use " + (temp.path() / c.refused).string() +
                             ": it is not a folder owned by this user");
    }
}

TEST(PipeLocationTest, RefusesAFolderOfAnotherUser) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "only root can give a folder to another user";
    }
    PipeTempFolder temp;
    fs::create_directory(temp.path() / "corvane");
    ASSERT_EQ(chown((temp.path() / "corvane").c_str(), 12345, 12345), 0);
    std::string error;
    EXPECT_EQ(PreparePipeFolder("/opt/Devices/demo-remote", temp.path().c_str(), error),
              std::nullopt);
    EXPECT_EQ(error, "refusing to use " + (temp.path() / "corvane").string() +
                         ": it is not a folder owned by this user");
}

TEST(PipeLocationTest, AMissingRuntimeFolderIsAnError) {
    PipeTempFolder temp;
    std::string error;
    EXPECT_EQ(PreparePipeFolder("/opt/Devices/demo-remote", (temp.path() / "gone").c_str(), error),
              std::nullopt);
    EXPECT_EQ(error, "cannot create the folder " + (temp.path() / "gone/corvane").string() +
                         ": No such file or directory");
}

}  // namespace
}  // namespace corvane::pipe
