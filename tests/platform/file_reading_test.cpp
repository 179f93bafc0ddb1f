#include "platform/file_reading.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temporary_folder.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using testing::TemporaryFolder;

TEST(FileReadingTest, OpensAFileAndTellsItsSize) {
    const TemporaryFolder folder;
    const fs::path file = folder.Path() / "file";
    std::ofstream(file, std::ios::binary) << "twelve bytes";
    const FileHandle handle = OpenFileForReading(file);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(OpenFileSize(handle.get()), 12);
    char bytes[4] = {};
    EXPECT_EQ(std::fread(bytes, 1, sizeof bytes, handle.get()), sizeof bytes);
    EXPECT_EQ(std::string(bytes, sizeof bytes), "twel");

    EXPECT_EQ(OpenFileForReading(folder.Path() / "missing"), nullptr);
}

TEST(FileReadingTest, AFolderIsNeverReadAsAFile) {
    const TemporaryFolder folder;
    // Linux opens a folder and then tells it apart; Windows does not open it at all.
    const FileHandle handle = OpenFileForReading(folder.Path());
    if (handle != nullptr) {
        EXPECT_EQ(OpenFileSize(handle.get()), -1);
    }
}

}  // namespace
}  // namespace corvane
