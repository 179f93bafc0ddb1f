// The shared test support: what every other test's fixtures stand on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>

#include "support/current_folder.h"
#include "support/temporary_folder.h"
#include "support/test_library.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(TemporaryFolderTest, IsAFreshPrivateFolderRemovedWithEverythingInIt) {
    fs::path kept;
    {
        const testing::TemporaryFolder folder("corvane-support-");
        const testing::TemporaryFolder other("corvane-support-");
        kept = folder.Path();
        EXPECT_NE(folder.Path(), other.Path());
        EXPECT_TRUE(fs::is_directory(fs::temp_directory_path() / folder.Path().filename()));
        EXPECT_TRUE(folder.Path().filename().string().starts_with("corvane-support-"));
        ASSERT_TRUE(fs::is_directory(folder.Path()));
        EXPECT_TRUE(fs::is_empty(folder.Path()));
#ifndef _WIN32
        EXPECT_EQ(fs::status(folder.Path()).permissions() & fs::perms::all, fs::perms::owner_all);
#endif
        const fs::path file = folder.Write("a/b/c.txt", std::string("x\0y\n", 4));
        EXPECT_EQ(file, folder.Path() / "a/b/c.txt");
        EXPECT_EQ(ReadText(file), std::string("x\0y\n", 4));
        // A test may take the owner's rights on the folder away; it still goes.
        fs::permissions(folder.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    }
    EXPECT_FALSE(fs::exists(kept)) << kept;
}

TEST(TemporaryFolderTest, IsMadeInTheParentItIsGiven) {
    const testing::TemporaryFolder parent;
    const testing::TemporaryFolder folder("inner-", parent.Path());
    EXPECT_EQ(folder.Path().parent_path(), parent.Path());
    EXPECT_TRUE(folder.Path().filename().string().starts_with("inner-"));
}

TEST(TemporaryFolderTest, WriteFileReplacesAndSaysWhenItCannotWrite) {
    const testing::TemporaryFolder folder;
    const fs::path file = folder.Path() / "file";
    testing::WriteFile(file, "a longer text");
    testing::WriteFile(file, "short");
    EXPECT_EQ(ReadText(file), "short");
    EXPECT_THROW(testing::WriteFile(file / "below a file", "x"), std::exception);
}

TEST(CurrentFolderGuardTest, MakesTheFolderCurrentAndTheOneBeforeAgainAfterwards) {
    const fs::path before = fs::current_path();
    const testing::TemporaryFolder folder;
    {
        const testing::CurrentFolderGuard guard(folder.Path());
        EXPECT_TRUE(fs::equivalent(fs::current_path(), folder.Path()));
    }
    EXPECT_EQ(fs::current_path(), before);
}

TEST(TestLibraryTest, LoadsThroughTheProgramsLoaderAndUnloadsWithTheObject) {
    const fs::path path = fs::absolute(TEST_PLUGIN_ALPHA);
    ASSERT_FALSE(testing::IsLibraryLoaded(path)) << "loaded before the test";
    {
        const std::unique_ptr<DynamicLibrary> library = testing::LoadTestLibrary(path);
        EXPECT_NE(library->Symbol("CRVNP_Start"), nullptr);
        EXPECT_TRUE(testing::IsLibraryLoaded(path));
    }
    EXPECT_FALSE(testing::IsLibraryLoaded(path)) << "asking must not load it";

    const testing::TemporaryFolder folder;
    const fs::path notALibrary = folder.Write("plugin.so", "not a library");
    try {
        testing::LoadTestLibrary(notALibrary);
        ADD_FAILURE() << "a text file was loaded";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(notALibrary.string()), std::string::npos)
            << error.what();
    }
}

}  // namespace
}  // namespace corvane
