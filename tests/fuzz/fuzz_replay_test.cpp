#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "entries/fuzz_entries.h"

namespace corvane::fuzz {
namespace {

namespace fs = std::filesystem;

struct FuzzTarget {
    const char* name;  // of its corpus folder, its kept inputs' folder and its program
    int (*entry)(const std::uint8_t*, std::size_t);
};

// How test listings name a target.
void PrintTo(const FuzzTarget& target, std::ostream* out) {
    *out << target.name;
}

constexpr FuzzTarget kTargets[] = {
    {"device_description", FuzzDeviceDescription},
    {"profile_file", FuzzProfileFile},
    {"event_script", FuzzEventScript},
    {"shell_words", FuzzShellWords},
    {"rectangle_text", FuzzRectangleText},
    {"command_text", FuzzCommandText},
};

// The files of the folder, by name; none when there is no such folder.
std::vector<fs::path> FilesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    if (!fs::is_directory(folder)) {
        return files;
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FuzzReplayTest : public ::testing::TestWithParam<FuzzTarget> {};

TEST_P(FuzzReplayTest, RunsEverySeedAndEveryKeptInput) {
    const FuzzTarget& target = GetParam();
    std::vector<fs::path> inputs = FilesIn(fs::path(CORVANE_FUZZ_CORPUS_DIR) / target.name);
    ASSERT_FALSE(inputs.empty()) << "no seed corpus for " << target.name;
    const std::vector<fs::path> kept = FilesIn(fs::path(CORVANE_FUZZ_KEPT_DIR) / target.name);
    inputs.insert(inputs.end(), kept.begin(), kept.end());
    for (const fs::path& input : inputs) {
        // Named first: an input that breaks a property aborts the whole program.
        std::cout << "replaying " << input.string() << std::endl;
        const std::string bytes = ReadBytes(input);
        EXPECT_EQ(target.entry(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
                  0)
            << input;
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplayTest, ::testing::ValuesIn(kTargets),
                         [](const ::testing::TestParamInfo<FuzzTarget>& target) {
                             return std::string(target.param.name);
                         });

TEST(FuzzReplayFolders, EveryFolderOfKeptInputsBelongsToATarget) {
    const fs::path kept(CORVANE_FUZZ_KEPT_DIR);
    if (!fs::is_directory(kept)) {
        return;
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(kept)) {
        if (!entry.is_directory()) {
            continue;
        }
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(std::any_of(std::begin(kTargets), std::end(kTargets),
                                [&](const FuzzTarget& target) { return name == target.name; }))
            << entry.path() << " is not named after a fuzz target, so nothing replays it";
    }
}

}  // namespace
}  // namespace corvane::fuzz
