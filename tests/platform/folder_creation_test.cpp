#include "platform/folder_creation.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temporary_folder.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using testing::TemporaryFolder;

TEST(FolderCreationTest, CreatesOneFolderWhoseParentExists) {
    const TemporaryFolder folder;
    for (const FolderAccess access : {FolderAccess::shared, FolderAccess::privateToUser}) {
        const fs::path created =
            folder.Path() / (access == FolderAccess::shared ? "shared" : "private");
        EXPECT_FALSE(CreateFolder(created, access));
        EXPECT_TRUE(fs::is_directory(created));
        EXPECT_TRUE(CreateFolder(created, access)) << "it is there already";
    }
    std::ofstream(folder.Path() / "file") << "";
    EXPECT_TRUE(CreateFolder(folder.Path() / "file", FolderAccess::shared));
    EXPECT_TRUE(CreateFolder(folder.Path() / "missing" / "below", FolderAccess::shared));
    EXPECT_FALSE(fs::exists(folder.Path() / "missing"));
}

#ifndef _WIN32
TEST(FolderCreationTest, APrivateFolderIsTheUsersAlone) {
    const TemporaryFolder folder;
    ASSERT_FALSE(CreateFolder(folder.Path() / "private", FolderAccess::privateToUser));
    EXPECT_EQ(fs::status(folder.Path() / "private").permissions() & fs::perms::all,
              fs::perms::owner_all);
}
#endif

}  // namespace
}  // namespace corvane
