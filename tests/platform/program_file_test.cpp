#include "platform/program_file.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

namespace fs = std::filesystem;

TEST(ProgramFileTest, IsTheRunningExecutableWhateverArgv0Says) {
    for (const char* argv0 : {static_cast<const char*>(nullptr), "elsewhere/other-program"}) {
        const fs::path file = RunningProgramFile(argv0);
        EXPECT_TRUE(file.is_absolute()) << file;
        EXPECT_TRUE(fs::is_regular_file(file)) << file;
        EXPECT_EQ(file.stem(), "platform_tests") << file;
    }
}

}  // namespace
}  // namespace corvane
