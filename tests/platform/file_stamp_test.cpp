#include "platform/file_stamp.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "support/temporary_folder.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using testing::TemporaryFolder;

// What std::filesystem tells of a file, which the stamp must equal.
FileStamp StampThroughTheLibrary(const fs::path& file) {
    return {fs::file_size(file), fs::last_write_time(file)};
}

TEST(FileStampTest, TellsTheSizeAndTimeThatTheFileLibraryTells) {
    const TemporaryFolder folder;
    const fs::path file = folder.Write("file", "twelve bytes");
    const fs::path old = folder.Write("old", std::string(5000, 'x'));
    fs::last_write_time(old, fs::file_time_type::clock::now() - std::chrono::hours(30));
    for (const fs::path& path : {file, old}) {
        const std::optional<FileStamp> stamp = StampFile(path);
        ASSERT_TRUE(stamp.has_value()) << path;
        EXPECT_EQ(*stamp, StampThroughTheLibrary(path)) << path;
    }
    EXPECT_EQ(StampFile(file)->size, 12U);
    EXPECT_NE(StampFile(file), StampFile(old));
}

TEST(FileStampTest, OnlyARegularFileHasAStamp) {
    const TemporaryFolder folder;
    const fs::path file = folder.Write("file", "bytes");
    fs::create_directory(folder.Path() / "folder");
    EXPECT_EQ(StampFile(folder.Path() / "folder"), std::nullopt);
    EXPECT_EQ(StampFile(folder.Path() / "missing"), std::nullopt);
#ifndef _WIN32
    // A link is followed; a broken one has no stamp.
    fs::create_symlink(file, folder.Path() / "link");
    fs::create_symlink(folder.Path() / "missing", folder.Path() / "broken");
    EXPECT_EQ(StampFile(folder.Path() / "link"), StampFile(file));
    EXPECT_EQ(StampFile(folder.Path() / "broken"), std::nullopt);
#endif
}

}  // namespace
}  // namespace corvane
