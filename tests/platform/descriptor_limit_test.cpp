#include "platform/descriptor_limit.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/resource.h>
#endif

#include <sstream>

#include "platform/log.h"

namespace corvane {
namespace {

#ifndef _WIN32
TEST(DescriptorLimitTest, RaisesTheSoftLimitToTheHardLimitQuietly) {
    rlimit original{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &original), 0);
    if (original.rlim_max < 2) {
        GTEST_SKIP() << "no room below the hard limit";
    }
    const rlimit lowered{original.rlim_max / 2, original.rlim_max};
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &lowered), 0);

    std::ostringstream out;
    Log log(out);
    const bool raised = RaiseDescriptorLimit(log);
    rlimit now{};
    getrlimit(RLIMIT_NOFILE, &now);
    setrlimit(RLIMIT_NOFILE, &original);

    EXPECT_TRUE(raised);
    EXPECT_EQ(now.rlim_cur, original.rlim_max);
    EXPECT_EQ(now.rlim_max, original.rlim_max);
    EXPECT_EQ(out.str(), "");
}
#else
TEST(DescriptorLimitTest, HasNothingToRaiseOnWindows) {
    std::ostringstream out;
    Log log(out);
    EXPECT_TRUE(RaiseDescriptorLimit(log));
    EXPECT_EQ(out.str(), "");
}
#endif

}  // namespace
}  // namespace corvane
