// What the reader tells about its connection to lircd and how long it waits between
// attempts, for the sequences of attempts a real or a misbehaving peer gives.
#include "link_status.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvane::lirc {
namespace {

using ::testing::ElementsAreArray;

// One step of the reader: an attempt that fails, a connection that is made, brings
// a line, lasts, or ends, or the wait before the next attempt.
enum class Step { Unreachable, Connected, Line, Lasted, Ended, Wait };

struct LinkCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::string> record;  // the messages told and "wait <ms>" for each wait
};

std::vector<std::string> Record(const std::vector<Step>& steps) {
    LinkStatus link("lircd at /run/lirc");
    std::vector<std::string> record;
    const auto keep = [&record](const std::string& message) {
        if (!message.empty()) {
            record.push_back(message);
        }
    };
    for (const Step step : steps) {
        switch (step) {
            case Step::Unreachable:
                keep(link.Unreachable("No such file or directory"));
                break;
            case Step::Connected:
                link.Connected();
                break;
            case Step::Line:
                keep(link.LineArrived());
                break;
            case Step::Lasted:
                keep(link.Lasted());
                break;
            case Step::Ended:
                keep(link.Ended("lircd closed it"));
                break;
            case Step::Wait:
                record.push_back("wait " + std::to_string(link.NextDelay().count()));
                break;
        }
    }
    return record;
}

class LinkStatusTest : public ::testing::TestWithParam<LinkCase> {};

TEST_P(LinkStatusTest, TellsEachChangeOnceAndWaitsLongerWhileNothingComes) {
    EXPECT_THAT(Record(GetParam().steps), ElementsAreArray(GetParam().record));
}

const std::string kLost =
    "lost the connection to lircd at /run/lirc (lircd closed it); waiting for it to come back";
const std::string kFlapping =
    "cannot keep a connection to lircd at /run/lirc (lircd closed it); waiting for it";

INSTANTIATE_TEST_SUITE_P(
    Cases, LinkStatusTest,
    ::testing::Values(
        LinkCase{
            "APeerThatClosesAtOnceIsToldOnceAndTriedEverMoreSlowly",
            {Step::Connected, Step::Ended,     Step::Wait,      Step::Connected, Step::Ended,
             Step::Wait,      Step::Connected, Step::Ended,     Step::Wait,      Step::Unreachable,
             Step::Wait,      Step::Connected, Step::Ended,     Step::Wait,      Step::Connected,
             Step::Ended,     Step::Wait,      Step::Connected, Step::Ended,     Step::Wait},
            {kFlapping, "wait 100", "wait 200", "wait 400", "wait 800", "wait 1600", "wait 3200",
             "wait 5000"}},
        LinkCase{"AConnectionIsToldWhenItBringsALineOrLasts",
                 {Step::Unreachable, Step::Wait, Step::Unreachable, Step::Wait, Step::Connected,
                  Step::Lasted, Step::Line, Step::Lasted, Step::Ended, Step::Wait, Step::Connected,
                  Step::Line, Step::Line},
                 {"cannot reach lircd at /run/lirc (No such file or directory); waiting for it",
                  "wait 100", "wait 200", "connected to lircd at /run/lirc", kLost, "wait 100",
                  "connected to lircd at /run/lirc again"}},
        LinkCase{"AFlappingPeerAfterALostConnectionIsPartOfTheSameOutage",
                 {Step::Connected, Step::Line, Step::Ended, Step::Wait, Step::Connected,
                  Step::Ended, Step::Wait, Step::Connected, Step::Ended, Step::Wait,
                  Step::Connected, Step::Lasted, Step::Ended, Step::Wait},
                 {"connected to lircd at /run/lirc", kLost, "wait 100", "wait 200", "wait 400",
                  "connected to lircd at /run/lirc again", kLost, "wait 800"}},
        LinkCase{"OnlyALineStartsTheDelayAgain",
                 {Step::Unreachable, Step::Wait, Step::Wait, Step::Connected, Step::Lasted,
                  Step::Ended, Step::Wait, Step::Connected, Step::Line, Step::Ended, Step::Wait},
                 {"cannot reach lircd at /run/lirc (No such file or directory); waiting for it",
                  "wait 100", "wait 200", "connected to lircd at /run/lirc", kLost, "wait 400",
                  "connected to lircd at /run/lirc again", kLost, "wait 100"}}),
    [](const ::testing::TestParamInfo<LinkCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace corvane::lirc
