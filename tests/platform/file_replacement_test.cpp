#include "platform/file_replacement.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "support/temporary_folder.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using testing::TemporaryFolder;

std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

TEST(FileReplacementTest, WritesANewFileWithExactlyTheContents) {
    const TemporaryFolder folder;
    const std::string contents("line one\r\nline two\n\0 and a NUL", 30);
    for (const bool flushToDisk : {false, true}) {
        const fs::path file = folder.Path() / (flushToDisk ? "flushed" : "written");
        EXPECT_FALSE(WriteNewFile(file, contents, flushToDisk).has_value());
        EXPECT_EQ(Contents(file), contents);
    }
    EXPECT_FALSE(WriteNewFile(folder.Path() / "empty", "", true).has_value());
    EXPECT_EQ(fs::file_size(folder.Path() / "empty"), 0U);
}

TEST(FileReplacementTest, NeverWritesThroughANameThatIsTaken) {
    const TemporaryFolder folder;
    const fs::path file = folder.Path() / "taken";
    std::ofstream(file) << "old";
    const fs::path subfolder = folder.Path() / "folder";
    fs::create_directory(subfolder);
    for (const fs::path& taken : {file, subfolder}) {
        const auto failure = WriteNewFile(taken, "new", false);
        ASSERT_TRUE(failure.has_value()) << taken;
        EXPECT_EQ(failure->step, NewFileStep::create) << taken;
        EXPECT_TRUE(failure->error) << taken;
    }
    EXPECT_EQ(Contents(file), "old");
    EXPECT_TRUE(WriteNewFile(folder.Path() / "missing" / "file", "new", false).has_value());
}

TEST(FileReplacementTest, RenameOverReplacesTheFileOrLeavesItAsItWas) {
    const TemporaryFolder folder;
    const fs::path file = folder.Path() / "file";
    const fs::path temporary = folder.Path() / "file.tmp";
    std::ofstream(file) << "old";
    std::ofstream(temporary) << "new";
    EXPECT_FALSE(RenameOver(temporary, file));
    EXPECT_EQ(Contents(file), "new");
    EXPECT_FALSE(fs::exists(temporary));

    EXPECT_TRUE(RenameOver(temporary, file)) << "there is no temporary file any more";
    EXPECT_EQ(Contents(file), "new");
    // Into a place that does not exist.
    std::ofstream(temporary) << "newer";
    EXPECT_TRUE(RenameOver(temporary, folder.Path() / "missing" / "file"));
    EXPECT_EQ(Contents(temporary), "newer");
}

TEST(FileReplacementTest, SyncsAFolderItCanOpen) {
    const TemporaryFolder folder;
    EXPECT_FALSE(SyncFolderEntries(folder.Path()));
}

}  // namespace
}  // namespace corvane
