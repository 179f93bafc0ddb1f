#include "grab_plan.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace corvane::evdev {
namespace {

using std::chrono::milliseconds;
using Action = GrabStep::Action;

constexpr milliseconds kDelay{50};

struct PlanCase {
    const char* name;
    GrabState state;
    Action action;
    int timeoutMs;
};

class GrabPlanTest : public ::testing::TestWithParam<PlanCase> {};

TEST_P(GrabPlanTest, TakesAndGivesBackTheGrabAtTheRightMoment) {
    const GrabStep step = PlanGrab(GetParam().state, kDelay);
    EXPECT_EQ(step.action, GetParam().action);
    EXPECT_EQ(step.timeoutMs, GetParam().timeoutMs);
}

// The fields of GrabState: wanted, grabbed, cloned, since the last filter change,
// keys down under the grab.
INSTANTIATE_TEST_SUITE_P(Cases, GrabPlanTest,
                         ::testing::Values(PlanCase{"AFilteredButtonAsksForTheGrab",
                                                    {true, false, false, milliseconds(0), false},
                                                    Action::Take,
                                                    -1},
                                           PlanCase{"AGrabStillWantedStays",
                                                    {true, true, true, milliseconds(900), true},
                                                    Action::None,
                                                    -1},
                                           PlanCase{"NothingFilteredAndNoGrabIsRest",
                                                    {false, false, false, milliseconds(900), false},
                                                    Action::None,
                                                    -1},
                                           PlanCase{"TheGrabOutlivesAPushThatSetsItsFlagsOneByOne",
                                                    {false, true, true, milliseconds(20), false},
                                                    Action::None,
                                                    30},
                                           PlanCase{"NothingFilteredForAMomentEndsTheGrab",
                                                    {false, true, true, milliseconds(50), false},
                                                    Action::GiveBack,
                                                    -1},
                                           PlanCase{"AKeyPressedUnderTheGrabKeepsItUntilTheKeyIsUp",
                                                    {false, true, true, milliseconds(5000), true},
                                                    Action::None,
                                                    -1},
                                           PlanCase{"ACloneWithoutAGrabGoesOnceNothingIsFiltered",
                                                    {false, false, true, milliseconds(60), true},
                                                    Action::GiveBack,
                                                    -1}),
                         [](const ::testing::TestParamInfo<PlanCase>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
}  // namespace corvane::evdev
