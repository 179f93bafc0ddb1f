#include "key_reporter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/win32/injected_key_marker.h"
#include "button_ids.h"

namespace corvane::keyboard {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr std::uint32_t kVolumeUp = 0xAF;
constexpr std::uint32_t kKeyA = 'A';
constexpr std::uint16_t kPlayPause = 0xCD;
constexpr std::uint16_t kMute = 0xE2;

// The chosen receiver shows Windows a keyboard and a consumer-control device; the
// main keyboard is another device.
constexpr DeviceHandle kRemoteKeys = 0x101;
constexpr DeviceHandle kRemoteMedia = 0x102;
constexpr DeviceHandle kMainKeyboard = 0x201;

const DeviceArrival kRemoteKeysArrival{kRemoteKeys, 0x1784, 0x0008,
                                       "\\\\?\\HID#VID_1784&PID_0008&MI_00#1#{k}"};
const DeviceArrival kRemoteMediaArrival{kRemoteMedia, 0x1784, 0x0008,
                                        "\\\\?\\HID#VID_1784&PID_0008&MI_01&Col01#1#{c}"};
const DeviceArrival kMainArrival{kMainKeyboard, 0x046D, 0xC31C,
                                 "\\\\?\\HID#VID_046D&PID_C31C#1#{k}"};

class KeyReporterTest : public ::testing::Test {
  protected:
    KeyReporterTest() {
        EXPECT_TRUE(reporter_.Arrive(kRemoteKeysArrival));
        EXPECT_TRUE(reporter_.Arrive(kRemoteMediaArrival));
        EXPECT_FALSE(reporter_.Arrive(kMainArrival));
    }

    static DeviceChoice Choice() {
        DeviceChoice choice;
        choice.vendor = 0x1784;
        choice.product = 0x0008;
        return choice;
    }

    // Hook calls and Raw Input keys at time `time` (milliseconds).
    void Hook(std::uint32_t key, bool down, bool withheld, std::uint32_t time = 0) {
        reporter_.Hook({key, 0, down, false, 0, time}, withheld, texts_);
    }
    void Raw(DeviceHandle device, std::uint32_t key, bool down, std::uint32_t time = 0) {
        reporter_.Raw({device, key, 0, down, 0, time}, texts_);
    }
    void Report(DeviceHandle device, std::vector<std::uint16_t> usages) {
        reporter_.Consumer({device, std::move(usages)}, texts_);
    }
    std::vector<std::string> Texts() { return std::exchange(texts_, {}); }

    KeyReporter reporter_{Choice(),
                          {KeyButton(kVolumeUp), KeyButton(kKeyA), ConsumerButton(kPlayPause),
                           ConsumerButton(kMute)}};
    std::vector<std::string> texts_;
};

TEST_F(KeyReporterTest, AHeldKeyIsPressedRepeatedAndReleased) {
    Raw(kRemoteKeys, kVolumeUp, true);
    Raw(kRemoteKeys, kVolumeUp, true);
    Raw(kRemoteKeys, kVolumeUp, true);
    Raw(kRemoteKeys, kVolumeUp, false);
    Raw(kRemoteKeys, kVolumeUp, false);  // a release of a key that is up
    EXPECT_THAT(Texts(), ElementsAre("set|175", "repeat|175", "repeat|175", "unset|175"));
}

TEST_F(KeyReporterTest, OnlyListedKeysOfTheChosenDevicesAreReported) {
    Raw(kMainKeyboard, kVolumeUp, true);
    Raw(kMainKeyboard, kVolumeUp, false);
    Raw(kRemoteKeys, 'B', true);
    Raw(kRemoteKeys, 'B', false);
    Raw(0, kKeyA, true);  // a key sent by a program has no device
    Raw(0, kKeyA, false);
    EXPECT_THAT(Texts(), IsEmpty());
}

// Each of these sequences is one press and release of Volume Up on the remote, the
// hook passing or withholding it, in the orders Windows and Wine deliver.
TEST_F(KeyReporterTest, PairsHookCallsWithRawInputInEitherOrderReportingOnce) {
    struct Step {
        char source;  // 'h' hook call, 'r' Raw Input of the remote
        bool down;
    };
    struct Case {
        const char* name;
        bool withheld;
        std::vector<Step> steps;
    };
    const std::vector<Case> cases = {
        {"hook first, passed", false, {{'h', true}, {'r', true}, {'h', false}, {'r', false}}},
        {"raw first, passed", false, {{'r', true}, {'h', true}, {'r', false}, {'h', false}}},
        {"raw first, withheld", true, {{'r', true}, {'h', true}, {'r', false}, {'h', false}}},
        {"hook first, withheld, late raw",
         true,
         {{'h', true}, {'r', true}, {'h', false}, {'r', false}}},
        {"withheld, no raw", true, {{'h', true}, {'h', false}}},
        {"no hook", false, {{'r', true}, {'r', false}}},
        {"burst, raw ahead", true, {{'r', true}, {'r', false}, {'h', true}, {'h', false}}},
        {"burst, hook ahead", false, {{'h', true}, {'h', false}, {'r', true}, {'r', false}}},
        {"late hook", false, {{'r', true}, {'r', false}, {'h', true}, {'h', false}}},
    };
    for (const Case& c : cases) {
        KeyReporter reporter(Choice(), {KeyButton(kVolumeUp)});
        reporter.Arrive(kRemoteKeysArrival);
        std::vector<std::string> texts;
        for (const Step& step : c.steps) {
            if (step.source == 'h') {
                reporter.Hook({kVolumeUp, 0, step.down, false, 0, 10}, c.withheld, texts);
            } else {
                reporter.Raw({kRemoteKeys, kVolumeUp, 0, step.down, 0, 10}, texts);
            }
        }
        EXPECT_THAT(texts, ElementsAre("set|175", "unset|175")) << c.name;
    }
}

// A withheld key whose Raw Input came first from another keyboard is that
// keyboard's: withheld and not reported. One whose Raw Input has not come yet cannot
// wait for it, and is reported.
TEST_F(KeyReporterTest, AWithheldKeyOfAnotherKeyboardIsReportedOnlyWhenItsRawInputIsLate) {
    Raw(kMainKeyboard, kVolumeUp, true, 100);
    Hook(kVolumeUp, true, true, 100);
    Raw(kMainKeyboard, kVolumeUp, false, 150);
    Hook(kVolumeUp, false, true, 150);
    EXPECT_THAT(Texts(), IsEmpty());

    Hook(kVolumeUp, true, true, 200);
    Raw(kMainKeyboard, kVolumeUp, true, 200);
    Hook(kVolumeUp, false, true, 250);
    Raw(kMainKeyboard, kVolumeUp, false, 250);
    EXPECT_THAT(Texts(), ElementsAre("set|175", "unset|175"));
}

// A Raw Input key whose hook call never came does not pair with a hook call of a
// later press: beyond the pairing window it is forgotten.
TEST_F(KeyReporterTest, ForgetsPartnersOlderThanThePairingWindow) {
    Raw(kMainKeyboard, kVolumeUp, true, 1000);  // its hook call is missed
    Raw(kMainKeyboard, kVolumeUp, false, 1050);
    Hook(kVolumeUp, true, true, 1000 + KeyReporter::kPairingWindowMs + 100);
    Hook(kVolumeUp, false, true, 1000 + KeyReporter::kPairingWindowMs + 150);
    EXPECT_THAT(Texts(), ElementsAre("set|175", "unset|175"));

    // The same across the wrap of the millisecond counter, and a partner within the
    // window across it.
    Raw(kMainKeyboard, kKeyA, true, 0xFFFFFF00);
    Hook(kKeyA, true, true, 0x00000010);
    Hook(kKeyA, false, true, 0x00000020);
    Raw(kMainKeyboard, kKeyA, false, 0x00000020);
    EXPECT_THAT(Texts(), IsEmpty());
    Raw(kMainKeyboard, kKeyA, true, 0xFFFFF000);
    Hook(kKeyA, true, true, 0x00000400);
    Hook(kKeyA, false, true, 0x00000410);
    EXPECT_THAT(Texts(), ElementsAre("set|65", "unset|65"));
}

// Windows calls the hook for each key before Raw Input tells of it, so a withheld
// key, reported from its hook call, would overtake the keys before it.
TEST_F(KeyReporterTest, ReportsInTheOrderOfTheHookCalls) {
    Hook(kKeyA, true, false, 10);
    Hook(kKeyA, false, false, 20);
    Hook(kVolumeUp, true, true, 30);
    Hook(kVolumeUp, false, true, 40);
    EXPECT_THAT(Texts(), IsEmpty());
    Raw(kRemoteKeys, kKeyA, true, 10);
    EXPECT_THAT(Texts(), ElementsAre("set|65"));
    Report(kRemoteMedia, {kMute});  // after the hook calls, so after their reports
    EXPECT_THAT(Texts(), IsEmpty());
    Raw(kRemoteKeys, kKeyA, false, 20);
    EXPECT_THAT(Texts(), ElementsAre("unset|65", "set|175", "unset|175", "set|65762"));

    // A hook call whose Raw Input never comes holds the reports after it only for the
    // pairing window.
    Hook('B', true, false, 100);
    Hook(kVolumeUp, true, true, 110);
    EXPECT_THAT(Texts(), IsEmpty());
    Hook(kVolumeUp, false, true, 100 + KeyReporter::kPairingWindowMs + 1);
    EXPECT_THAT(Texts(), ElementsAre("set|175", "unset|175"));
}

TEST_F(KeyReporterTest, CorvanesOwnKeysAreNeverReported) {
    const auto marker = win32::kCorvaneInjectedKeyMarker;
    for (const bool down : {true, false}) {
        reporter_.Hook({kVolumeUp, 0, down, true, marker, 0}, false, texts_);
        reporter_.Raw({kRemoteKeys, kVolumeUp, 0, down, marker, 0}, texts_);
    }
    EXPECT_THAT(Texts(), IsEmpty());
    // Keys another program injects are keys like any other.
    for (const bool down : {true, false}) {
        reporter_.Hook({kVolumeUp, 0, down, true, 0x1234, 0}, true, texts_);
    }
    EXPECT_THAT(Texts(), ElementsAre("set|175", "unset|175"));
}

TEST_F(KeyReporterTest, ConsumerReportsPressRepeatAndReleaseTheirUsages) {
    Report(kRemoteMedia, {kPlayPause});
    Report(kRemoteMedia, {kPlayPause});               // sent again while held
    Report(kRemoteMedia, {kPlayPause, kMute, 0xE9});  // Volume Up is not a button
    Report(kRemoteMedia, {0});
    Report(kMainKeyboard, {kMute});  // not the chosen device
    Report(kMainKeyboard, {});
    EXPECT_THAT(Texts(), ElementsAre("set|65741", "repeat|65741", "repeat|65741", "set|65762",
                                     "unset|65741", "unset|65762"));
}

TEST_F(KeyReporterTest, UnpluggingReleasesTheButtonsHeldOnThatDeviceOnly) {
    Raw(kRemoteKeys, kVolumeUp, true);
    Report(kRemoteMedia, {kMute});
    Hook(kKeyA, true, true);  // reported by the hook: no device known
    EXPECT_THAT(Texts(), ElementsAre("set|175", "set|65762", "set|65"));

    reporter_.Remove({kRemoteMedia}, texts_);
    EXPECT_THAT(Texts(), ElementsAre("unset|65762"));
    reporter_.Remove({kRemoteKeys}, texts_);
    EXPECT_THAT(Texts(), ElementsAre("unset|175"));
    EXPECT_FALSE(reporter_.AnyChosen());

    Raw(kRemoteKeys, kVolumeUp, true);  // a handle that is gone
    Report(kRemoteMedia, {kMute});
    EXPECT_THAT(Texts(), IsEmpty());
    Hook(kKeyA, false, true);
    EXPECT_THAT(Texts(), ElementsAre("unset|65"));

    // Plugged in again, under a new handle.
    DeviceArrival again = kRemoteMediaArrival;
    again.device = 0x301;
    EXPECT_TRUE(reporter_.Arrive(again));
    Report(0x301, {kMute});
    EXPECT_THAT(Texts(), ElementsAre("set|65762"));
}

TEST(SidedVirtualKeyTest, TellsTheSidesOfShiftControlAndAlt) {
    struct Case {
        std::uint32_t virtualKey;
        std::uint32_t makeCode;
        bool e0;
        std::uint32_t sided;
    };
    const Case cases[] = {
        {0x10, 0x2A, false, 0xA0}, {0x10, 0x36, false, 0xA1}, {0x11, 0x1D, false, 0xA2},
        {0x11, 0x1D, true, 0xA3},  {0x12, 0x38, false, 0xA4}, {0x12, 0x38, true, 0xA5},
        {0xAF, 0x30, true, 0xAF},  {'A', 0x1E, false, 'A'},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SidedVirtualKey(c.virtualKey, c.makeCode, c.e0), c.sided) << c.virtualKey;
    }
}

}  // namespace
}  // namespace corvane::keyboard
