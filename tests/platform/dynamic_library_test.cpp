#include "platform/dynamic_library.h"

#include <corvane/plugin.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/path_text.h"
#include "support/temporary_folder.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using testing::TemporaryFolder;

TEST(DynamicLibraryTest, FindsTheExportsOfALoadedLibraryByName) {
    std::string error;
    const auto library = DynamicLibrary::Open(TEST_PLUGIN_ALPHA, error);
    ASSERT_NE(library, nullptr) << error;
    EXPECT_EQ(library->Path(), fs::path(TEST_PLUGIN_ALPHA));
    EXPECT_NE(library->Symbol(CORVANE_EXPORT_CRVNP_START), nullptr);
    EXPECT_NE(library->Export<CRVNP_StartFn>(CORVANE_EXPORT_CRVNP_START), nullptr);
    EXPECT_EQ(library->Symbol("CRVNP_NoSuchExport"), nullptr);
}

TEST(DynamicLibraryTest, AKeptLibraryNoLongerReachesItsExports) {
    std::string error;
    auto library = DynamicLibrary::Open(TEST_PLUGIN_ALPHA, error);
    ASSERT_NE(library, nullptr) << error;
    library->KeepLoadedUntilExit();
    EXPECT_EQ(library->Symbol(CORVANE_EXPORT_CRVNP_START), nullptr);
    library.reset();
}

TEST(DynamicLibraryTest, WhatCannotBeLoadedGivesAMessageNamingIt) {
    const TemporaryFolder folder;
    const fs::path text = folder.Path() / ("text" + std::string(DynamicLibraryEnding()));
    std::ofstream(text) << "not a library";
    const fs::path subfolder = folder.Path() / ("folder" + std::string(DynamicLibraryEnding()));
    fs::create_directory(subfolder);
    const struct {
        fs::path path;
        const char* why;  // part of the message; null when the loader words it
    } cases[] = {
        {folder.Path() / "missing.so", "not a library file"},
        {subfolder, "not a library file"},
        {text, nullptr},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(DynamicLibrary::Open(c.path, error), nullptr) << c.path;
        EXPECT_THAT(error, HasSubstr(PathText(c.path.filename()))) << c.path;
        if (c.why != nullptr) {
            EXPECT_THAT(error, HasSubstr(c.why)) << c.path;
        }
    }
}

TEST(DynamicLibraryTest, TellsLibraryFileNamesByTheirEnding) {
    const std::string ending(DynamicLibraryEnding());
#ifdef _WIN32
    const bool otherCaseCounts = true;  // Windows file names ignore letter case
#else
    const bool otherCaseCounts = false;
#endif
    std::string upper = ending;
    for (char& c : upper) {
        c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    const struct {
        std::string name;
        bool isLibrary;
    } cases[] = {
        {"plugin" + ending, true},           {ending, true},
        {"plugin" + upper, otherCaseCounts}, {"plugin" + ending + ".1", false},
        {ending.substr(1), false},           {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HasDynamicLibraryEnding(c.name), c.isLibrary) << c.name;
    }
}

}  // namespace
}  // namespace corvane
