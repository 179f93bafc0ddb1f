#include "store/distinct_folders.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "store_test_support.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

using testing::TemporaryFolder;

// Two names given in turn to one DistinctFolders, relative to a folder holding the
// folders "a" and "b" (and "link", a symbolic link to "a", where links can be made).
struct FolderPair {
    const char* name;
    const char* first;
    const char* second;
    bool same;
    bool needsLinks = false;
};

// Names the case in test names and messages, rather than its bytes.
void PrintTo(const FolderPair& pair, std::ostream* out) {
    *out << pair.name;
}

class DistinctFoldersTest : public ::testing::TestWithParam<FolderPair> {
  protected:
    void SetUp() override {
        fs::create_directories(root_.Path() / "a");
        fs::create_directories(root_.Path() / "b");
        if (testing::kSymbolicLinks) {
            fs::create_directory_symlink(root_.Path() / "a", root_.Path() / "link");
        }
    }

    fs::path In(const std::string& relative) const { return root_.Path() / relative; }

  private:
    TemporaryFolder root_;
};

TEST_P(DistinctFoldersTest, TellsWhetherTheSecondNameIsTheFirstFolder) {
    const FolderPair& pair = GetParam();
    if (pair.needsLinks && !testing::kSymbolicLinks) {
        GTEST_SKIP() << "no symbolic links here";
    }
    DistinctFolders folders;
    EXPECT_EQ(folders.Add(In(pair.first)), std::nullopt);
    EXPECT_EQ(folders.Add(In(pair.second)),
              pair.same ? std::optional<std::size_t>(0) : std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Names, DistinctFoldersTest,
    ::testing::Values(FolderPair{"SamePath", "a", "a", true},
                      FolderPair{"TrailingSeparator", "a", "a/", true},
                      FolderPair{"DotDot", "a", "b/../a", true},
                      FolderPair{"SymbolicLink", "a", "link", true, true},
                      FolderPair{"LinkFirst", "link", "a", true, true},
                      FolderPair{"DifferentFolders", "a", "b", false},
                      FolderPair{"MissingSpeltTheSame", "missing", "missing", true},
                      FolderPair{"MissingAndExisting", "missing", "a", false},
                      FolderPair{"TwoMissing", "missing", "other", false},
                      FolderPair{"MissingOtherSpelling", "missing", "missing/", false}),
    [](const ::testing::TestParamInfo<FolderPair>& pair) { return std::string(pair.param.name); });

// Positions count only the folders added, and each name finds the first folder it leads
// to however many came between.
TEST(DistinctFoldersManyTest, ReturnsThePositionOfTheEarlierFolder) {
    TemporaryFolder root;
    DistinctFolders folders;
    for (int i = 0; i < 50; ++i) {
        fs::create_directories(root.Path() / std::to_string(i));
        ASSERT_EQ(folders.Add(root.Path() / std::to_string(i)), std::nullopt) << i;
        ASSERT_EQ(folders.Add(root.Path() / std::to_string(i)), std::optional<std::size_t>(i));
    }
    EXPECT_EQ(folders.Add(root.Path() / "17" / ".." / "3"), std::optional<std::size_t>(3));
    EXPECT_EQ(folders.Add(root.Path() / "missing"), std::nullopt);
    EXPECT_EQ(folders.Add(root.Path() / "49/"), std::optional<std::size_t>(49));
    EXPECT_EQ(folders.Add(root.Path() / "missing"), std::optional<std::size_t>(50));
}

}  // namespace
}  // namespace corvane
