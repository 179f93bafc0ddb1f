#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "actions/mixer/mixer_line_names.h"
#include "actions/mixer/mixer_volume_actions.h"
#include "mixer/fake_mixer_api.h"

namespace corvane {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using testing::FakeControl;
using testing::FakeMixerApi;
using ::testing::IsEmpty;
using testing::List;
using testing::Mute;
using testing::Volume;

// "Speakers" has its own volume and mute and two source lines; "Record" holds its
// sources' mute in a MUX, "Mix" in a MIXER.
FakeMixerApi MakeDevice(FakeControl speakersVolume = Volume({30000, 20000})) {
    FakeMixerApi api;
    api.Destinations = {
        {{"Speakers", 2, {std::move(speakersVolume), Mute({0}, kMixerControlUniform)}},
         {{"Wave", 1, {Volume({30000}), Mute({1}, kMixerControlUniform)}},
          {"Line", 2, {Volume({100, 100})}}}},
        {{"Record", 2, {List(kMixerControlMux, {1, 0})}}, {{"Mic", 1, {}}, {"Line", 2, {}}}},
        {{"Mix", 2, {List(kMixerControlMixer, {1, 0})}}, {{"Mic", 1, {}}, {"Line", 2, {}}}},
    };
    return api;
}

TEST(VolumeActionsTest, ChangesTheLevelAndClampsIt) {
    enum Operation { Increase, Decrease, Set };
    const struct {
        FakeControl volume;
        Operation operation;
        std::int32_t amount;
        std::vector<std::uint32_t> written;
    } cases[] = {
        {Volume({30000, 20000}), Increase, 2048, {27048, 27048}},  // stereo: from the average
        {Volume({30000}, kMixerControlUniform), Increase, 2048, {32048}},
        {Volume({60000, 60000}), Increase, 8192, {65535, 65535}},
        {Volume({5000, 5000}), Decrease, 8192, {0, 0}},
        {Volume({5000, 5000}), Set, 70000, {4464, 4464}},  // low 16 bits of the amount
        {Volume({5000, 5000}), Set, -1, {65535, 65535}},
        {Volume({5000, 5000}), Increase, -1, {65535, 65535}},
        {Volume({65535, 65535}), Decrease, 65536, {65535, 65535}},  // 65536 is a step of 0
        // A volume that cannot be read counts as -1.
        {FakeControl{kMixerControlVolume, 0, {9, 9}, true}, Increase, 2048, {2047, 2047}},
        {FakeControl{kMixerControlVolume, 0, {9, 9}, true}, Decrease, 2048, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.operation) + " " + std::to_string(c.amount));
        FakeMixerApi api = MakeDevice(c.volume);
        MixerVolumeActions actions(api);
        if (c.operation == Increase) {
            actions.IncreaseVolume("Speakers", "Speakers", c.amount);
        } else if (c.operation == Decrease) {
            actions.DecreaseVolume("Speakers", "Speakers", c.amount);
        } else {
            actions.SetVolume("Speakers", "Speakers", c.amount);
        }
        ASSERT_EQ(api.Writes.size(), 1u);
        EXPECT_EQ(api.Writes[0].Type, kMixerControlVolume);
        EXPECT_THAT(api.Writes[0].Values, ElementsAreArray(c.written));
        EXPECT_EQ(api.OpenDevices, 0);
    }
}

// Master on a raw range 0..31: the device rounds every level to one of 32, about 2114
// apart, so a small step would be rounded back to where the line was.
TEST(VolumeActionsTest, AStepAboveZeroMovesTheVolumeByOneRawStepAtLeast) {
    enum Operation { Increase, Decrease, Set };
    const struct {
        std::uint32_t raw;
        Operation operation;
        std::int32_t amount;
        int presses;
        std::uint32_t rawAfter;
    } cases[] = {
        {10, Increase, 300, 5, 15},  {10, Decrease, 300, 5, 5},
        {29, Increase, 300, 5, 31},  // up to the end of the range, and no further
        {2, Decrease, 300, 5, 0},    {10, Increase, 0, 5, 10},  // a step of 0 moves nothing
        {10, Increase, 3000, 1, 11},  // larger steps round as before: 24140 is raw 11.4
        {10, Increase, 4000, 1, 12},  // 25140 is raw 11.9
        {10, Set, 22000, 1, 10},      // a level that is set is only rounded: raw 10.4
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.raw) + " " + std::to_string(c.operation) + " " +
                     std::to_string(c.amount) + " x" + std::to_string(c.presses));
        FakeMixerApi api;
        api.Destinations = {{{"Master", 2, {testing::SteppedVolume(31, c.raw, 2)}}, {}}};
        MixerVolumeActions actions(api);
        for (int press = 0; press < c.presses; ++press) {
            if (c.operation == Increase) {
                actions.IncreaseVolume("Master", "Master", c.amount);
            } else if (c.operation == Decrease) {
                actions.DecreaseVolume("Master", "Master", c.amount);
            } else {
                actions.SetVolume("Master", "Master", c.amount);
            }
        }
        const std::uint32_t expected = testing::SteppedVolume(31, c.rawAfter, 1).Values[0];
        EXPECT_THAT(api.Destinations[0].Line.Controls[0].Values, ElementsAre(expected, expected));
    }
}

TEST(VolumeActionsTest, FindsTheLineByExactName) {
    const struct {
        std::string device;
        std::string line;
        std::vector<std::string> writtenLines;
    } cases[] = {
        {"Speakers", "Speakers", {"Speakers"}},
        {"Speakers", "Wave", {"Wave"}},
        {"Speakers", "Nothing", {"Speakers"}},  // no such source: the destination itself
        {"Speakers", "wave", {"Speakers"}},
        {"Speakers", "", {"Speakers"}},
        {"speakers", "Speakers", {}},  // letter case counts
        {"Nowhere", "Wave", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device + "/" + c.line);
        FakeMixerApi api = MakeDevice();
        MixerVolumeActions(api).SetVolume(c.device, c.line, 1234);
        std::vector<std::string> lines;
        for (const testing::FakeWrite& write : api.Writes) {
            lines.push_back(write.Line);
        }
        EXPECT_THAT(lines, ElementsAreArray(c.writtenLines));
    }
}

TEST(VolumeActionsTest, TogglingTwiceRestoresTheLinesMute) {
    const struct {
        std::string device;
        std::string line;
        std::size_t destination;
        int source;  // -1: the control is the destination's
        std::size_t control;
        std::size_t item;  // the line's value within the control
        std::vector<std::uint32_t> toggled;
    } cases[] = {
        {"Speakers", "Speakers", 0, -1, 1, 0, {1}}, {"Speakers", "Wave", 0, 0, 1, 0, {0}},
        {"Record", "Line", 1, -1, 0, 1, {0, 1}},  // selects Line alone
        {"Record", "Mic", 1, -1, 0, 0, {0, 0}},   // deselects Mic, none left
        {"Mix", "Line", 2, -1, 0, 1, {1, 1}},       {"Mix", "Mic", 2, -1, 0, 0, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device + "/" + c.line);
        FakeMixerApi api = MakeDevice();
        testing::FakeDestination& destination = api.Destinations[c.destination];
        const testing::FakeLine& line =
            c.source < 0 ? destination.Line
                         : destination.Sources[static_cast<std::size_t>(c.source)];
        const std::vector<std::uint32_t>& values = line.Controls[c.control].Values;
        const std::uint32_t before = values[c.item];
        MixerVolumeActions actions(api);
        actions.ToggleMute(c.device, c.line);
        EXPECT_THAT(values, ElementsAreArray(c.toggled));
        actions.ToggleMute(c.device, c.line);
        EXPECT_EQ(values[c.item], before);
    }
}

TEST(VolumeActionsTest, DoNothingWithoutAMixerDevice) {
    FakeMixerApi none = MakeDevice();
    none.Devices = 0;
    FakeMixerApi failing = MakeDevice();
    failing.OpenFails = true;
    for (FakeMixerApi* api : {&none, &failing}) {
        MixerVolumeActions actions(*api);
        actions.ToggleMute("Speakers", "Speakers");
        actions.IncreaseVolume("Speakers", "Speakers", 1);
        actions.DecreaseVolume("Speakers", "Wave", 1);
        actions.SetVolume("Speakers", "Line", 1);
        EXPECT_THAT(api->Writes, IsEmpty());
        EXPECT_THAT(ReadMixerLineNames(*api), IsEmpty());
    }
}

TEST(VolumeActionsTest, ListsTheLineNamesForChoosing) {
    FakeMixerApi api = MakeDevice();
    EXPECT_THAT(ReadMixerLineNames(api),
                ElementsAre(MixerDestinationNames{"Speakers", {"Wave", "Line"}},
                            MixerDestinationNames{"Record", {"Mic", "Line"}},
                            MixerDestinationNames{"Mix", {"Mic", "Line"}}));
    EXPECT_EQ(api.OpenDevices, 0);
}

}  // namespace
}  // namespace corvane
