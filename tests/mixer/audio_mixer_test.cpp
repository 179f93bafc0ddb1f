#include "actions/mixer/audio_mixer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "mixer/fake_mixer_api.h"

namespace corvane {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using testing::FakeMixerApi;
using ::testing::IsEmpty;
using testing::List;
using testing::Mute;
using testing::Volume;

constexpr std::int32_t kMaster = 0;
constexpr std::int32_t kRecording = 1;
constexpr std::int32_t kMixing = 2;

// Master: a stereo line with its own volume and mute, and sources of every shape.
// Recording: a MUX selects one of its sources, which have no mute of their own.
// Mixing: a MIXER, where any number of sources can be on.
FakeMixerApi MakeDevice() {
    FakeMixerApi api;
    api.Destinations = {
        {{"Master", 2, {Volume({30000, 20000}), Mute({0}, kMixerControlUniform)}},
         {{"PCM", 2, {Mute({0}, kMixerControlUniform), Volume({1000, 1000})}},
          {"Mic", 1, {Volume({5000})}},
          {"Wave", 2, {Volume({40000}, kMixerControlUniform)}},
          {"CD", 2, {Volume({7, 7}, kMixerControlDisabled), Mute({1, 1})}}}},
        {{"Recording", 2, {Volume({100, 100}), List(kMixerControlMux, {1, 0, 0})}},
         {{"Mic", 1, {}}, {"Line", 2, {}}, {"Aux", 2, {}}}},
        {{"Mixing", 2, {List(kMixerControlMixer, {1, 1})}}, {{"A", 2, {}}, {"B", 2, {}}}},
    };
    return api;
}

std::vector<std::string> DestinationNames(const TAudioMixer& mixer) {
    std::vector<std::string> names;
    for (const TMixerDestination& destination : *mixer.Destinations()) {
        std::string name(LongName(destination.Line));
        // Appended piece by piece: "/" + std::string(...) trips a false -Wrestrict
        // warning of GCC 12 in optimised builds.
        for (const TMixerConnection& connection : destination.Connections) {
            name += '/';
            name += LongName(connection.Line);
            name += ':';
            name += std::to_string(connection.Controls.size());
        }
        names.push_back(name);
    }
    return names;
}

TEST(AudioMixerTest, BuildsTheTreeOfDeviceZeroAndClosesItWhenDropped) {
    FakeMixerApi api = MakeDevice();
    {
        const TAudioMixer mixer(api);
        EXPECT_EQ(mixer.DeviceId(), 0);
        EXPECT_EQ(mixer.ManufacturerName(), "Microsoft");
        EXPECT_EQ(mixer.ProductName(), "Fake mixer");
        EXPECT_EQ(mixer.DestinationCount(), 3u);
        EXPECT_THAT(DestinationNames(mixer),
                    ElementsAre("Master/PCM:2/Mic:1/Wave:1/CD:2", "Recording/Mic:0/Line:0/Aux:0",
                                "Mixing/A:0/B:0"));
        EXPECT_EQ(api.OpenDevices, 1);
    }
    EXPECT_EQ(api.OpenDevices, 0);
}

TEST(AudioMixerTest, WithoutAUsableDeviceHasNoDestinations) {
    FakeMixerApi none = MakeDevice();
    none.Devices = 0;
    FakeMixerApi failing = MakeDevice();
    failing.OpenFails = true;
    for (FakeMixerApi* api : {&none, &failing}) {
        TAudioMixer mixer(*api);
        EXPECT_EQ(mixer.DeviceId(), -1);
        EXPECT_EQ(mixer.Destinations(), nullptr);
        EXPECT_FALSE(mixer.ReadLevels(0, kDestinationLine));
        EXPECT_FALSE(mixer.WriteMute(0, kDestinationLine, true));
    }
}

TEST(AudioMixerTest, LeavesOutLinesAndControlsTheDeviceRefuses) {
    FakeMixerApi api = MakeDevice();
    api.Destinations[0].Line.Refused = true;
    api.Destinations[1].Sources[0].Refused = true;
    api.Destinations[2].Line.ControlsRefused = true;
    const TAudioMixer mixer(api);
    EXPECT_THAT(DestinationNames(mixer), ElementsAre("Recording/Line:0/Aux:0", "Mixing/A:0/B:0"));
    EXPECT_THAT((*mixer.Destinations())[1].Controls, IsEmpty());
}

TEST(AudioMixerTest, OpenDeviceClampsTheIdAndANegativeIdCloses) {
    FakeMixerApi api = MakeDevice();
    TAudioMixer mixer(api);
    mixer.OpenDevice(5);  // only device 0 exists
    EXPECT_EQ(mixer.DeviceId(), 0);
    EXPECT_EQ(api.OpenDevices, 1);
    mixer.OpenDevice(-1);
    EXPECT_EQ(mixer.DeviceId(), -1);
    EXPECT_EQ(mixer.Destinations(), nullptr);
    EXPECT_EQ(api.OpenDevices, 0);
}

TEST(AudioMixerTest, ReadLevels) {
    const struct {
        std::int32_t destination;
        std::int32_t connection;
        TMixerLevels expected;
    } cases[] = {
        // {left, right, mute, stereo, volumeDisabled, muteDisabled}
        {kMaster, kDestinationLine, {30000, 20000, 0, true, false, false}},
        {kMaster, 0, {1000, 1000, 0, true, false, false}},  // MUTE listed before VOLUME
        {kMaster, 1, {5000, -1, -1, false, false, true}},   // mono, no mute anywhere
        {kMaster, 2, {40000, -1, -1, false, false, true}},  // one value for both channels
        {kMaster, 3, {-1, -1, 1, false, true, false}},      // disabled volume
        {kRecording, 0, {-1, -1, 1, false, true, false}},   // mute from the MUX item
        {kRecording, 1, {-1, -1, 0, false, true, false}},
        {kMixing, 1, {-1, -1, 1, false, true, false}},  // mute from the MIXER item
        {kRecording, kDestinationLine, {100, 100, -1, true, false, true}},  // no list fallback
    };
    FakeMixerApi api = MakeDevice();
    TAudioMixer mixer(api);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.destination) + "/" + std::to_string(c.connection));
        const std::optional<TMixerLevels> levels = mixer.ReadLevels(c.destination, c.connection);
        ASSERT_TRUE(levels);
        EXPECT_EQ(levels->Left, c.expected.Left);
        EXPECT_EQ(levels->Right, c.expected.Right);
        EXPECT_EQ(levels->Mute, c.expected.Mute);
        EXPECT_EQ(levels->Stereo, c.expected.Stereo);
        EXPECT_EQ(levels->VolumeDisabled, c.expected.VolumeDisabled);
        EXPECT_EQ(levels->MuteDisabled, c.expected.MuteDisabled);
    }
    EXPECT_FALSE(mixer.ReadLevels(3, kDestinationLine));
    EXPECT_FALSE(mixer.ReadLevels(kMaster, 4));
    EXPECT_FALSE(mixer.ReadLevels(kMaster, -2));
    EXPECT_THAT(api.Writes, IsEmpty());
}

std::vector<std::string> Writes(const FakeMixerApi& api) {
    std::vector<std::string> writes;
    for (const testing::FakeWrite& write : api.Writes) {
        std::string text = write.Line + (write.Type == kMixerControlVolume ? " volume" : "") +
                           (write.Type == kMixerControlMute ? " mute" : "") +
                           (write.Type == kMixerControlMux ? " mux" : "") +
                           (write.Type == kMixerControlMixer ? " mixer" : "");
        for (const std::uint32_t value : write.Values) {
            text += ' ';  // not " " + std::to_string(...): a false -Wrestrict of GCC 12
            text += std::to_string(value);
        }
        writes.push_back(text);
    }
    return writes;
}

TEST(AudioMixerTest, WriteLevels) {
    const struct {
        std::int32_t destination, connection, left, right, mute;
        std::vector<std::string> writes;
    } cases[] = {
        {kMaster, kDestinationLine, 1, 2, 1, {"Master volume 1 2", "Master mute 1"}},
        {kMaster, kDestinationLine, 1, -1, -1, {"Master volume 1 1"}},
        {kMaster, 0, 3, 4, -1, {"PCM volume 3 4"}},  // MUTE first, left alone
        {kMaster, 0, -1, -1, 1, {"PCM mute 1"}},
        {kMaster, 1, 5, 6, -1, {"Mic volume 5"}},   // mono: one value
        {kMaster, 2, 5, 6, -1, {"Wave volume 5"}},  // uniform: one value
        {kMaster, 3, -1, -1, 0, {"CD mute 0 0"}},   // every channel of a stereo mute
        {kRecording, 2, -1, -1, 1, {"Recording mux 0 0 1"}},
        {kMixing, 0, -1, -1, 0, {"Mixing mixer 0 1"}},
        {kRecording, kDestinationLine, -1, -1, 1, {}},  // no list fallback
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.destination) + "/" + std::to_string(c.connection));
        FakeMixerApi api = MakeDevice();
        TAudioMixer mixer(api);
        EXPECT_TRUE(mixer.WriteLevels(c.destination, c.connection, c.left, c.right, c.mute));
        EXPECT_THAT(Writes(api), ElementsAreArray(c.writes));
    }
    FakeMixerApi api = MakeDevice();
    TAudioMixer mixer(api);
    EXPECT_FALSE(mixer.WriteLevels(kMaster, 9, 1, 1, 1));
}

TEST(AudioMixerTest, ASourceWithoutMuteUsesItsItemInTheDestinationsList) {
    FakeMixerApi api = MakeDevice();
    TAudioMixer mixer(api);
    auto& mux = api.Destinations[kRecording].Line.Controls[1].Values;
    auto& mixerList = api.Destinations[kMixing].Line.Controls[0].Values;

    EXPECT_EQ(mixer.ReadMute(kRecording, 0), true);
    EXPECT_EQ(mixer.ReadMute(kRecording, 1), false);
    EXPECT_TRUE(mixer.WriteMute(kRecording, 1, true));  // selects that source alone
    EXPECT_THAT(mux, ElementsAre(0, 1, 0));
    EXPECT_TRUE(mixer.WriteMute(kRecording, 1, false));  // leaves none selected
    EXPECT_THAT(mux, ElementsAre(0, 0, 0));

    EXPECT_TRUE(mixer.WriteMute(kMixing, 0, false));  // clears only that item
    EXPECT_THAT(mixerList, ElementsAre(0, 1));
    EXPECT_EQ(mixer.ReadMute(kMixing, 0), false);
    EXPECT_EQ(mixer.ReadMute(kMixing, 1), true);

    // The destination line itself has no item and no mute of its own.
    EXPECT_EQ(mixer.ReadMute(kRecording, kDestinationLine), std::nullopt);
    EXPECT_FALSE(mixer.WriteMute(kRecording, kDestinationLine, true));
    EXPECT_THAT(mux, ElementsAre(0, 0, 0));
}

TEST(AudioMixerTest, AnOwnMuteIsReadAsOneValueAndFailuresAreReported) {
    FakeMixerApi api = MakeDevice();
    TAudioMixer mixer(api);
    EXPECT_EQ(mixer.ReadMute(kMaster, 3), true);
    EXPECT_TRUE(mixer.WriteMute(kMaster, 3, false));
    EXPECT_THAT(Writes(api), ElementsAre("CD mute 0"));
    EXPECT_EQ(mixer.ReadMute(kMaster, 1), std::nullopt);  // no mute, no list

    api.Destinations[kMaster].Line.Controls[1].ReadFails = true;
    api.Destinations[kMaster].Line.Controls[1].WriteFails = true;
    EXPECT_EQ(mixer.ReadMute(kMaster, kDestinationLine), std::nullopt);
    EXPECT_FALSE(mixer.WriteMute(kMaster, kDestinationLine, true));
}

TEST(AudioMixerTest, ControlsBeyondTheDetailsBufferAreNeverTouched) {
    FakeMixerApi api;
    api.Destinations = {
        // 32 items do not fit; a 16-item list over 2 channels does not either.
        {{"Big", 2, {List(kMixerControlMux, std::vector<std::uint32_t>(32, 1))}}, {{"a", 2, {}}}},
        {{"Wide", 2, {List(kMixerControlMixer, std::vector<std::uint32_t>(16, 1))}},
         {{"a", 2, {}}}},
        // Two items but three sources: the third has no item.
        {{"Short", 2, {List(kMixerControlMixer, {1, 1})}},
         {{"a", 2, {}}, {"b", 2, {}}, {"c", 2, {}}}},
        // A 40-channel volume does not fit either.
        {{"Surround", 40, {Volume(std::vector<std::uint32_t>(40, 9))}}, {}},
    };
    api.Destinations[1].Line.Controls[0].Flags = kMixerControlMultiple;  // not uniform
    TAudioMixer mixer(api);
    for (const std::int32_t destination : {0, 1}) {
        EXPECT_EQ(mixer.ReadMute(destination, 0), std::nullopt);
        EXPECT_FALSE(mixer.WriteMute(destination, 0, false));
    }
    EXPECT_EQ(mixer.ReadMute(2, 2), std::nullopt);
    EXPECT_FALSE(mixer.WriteMute(2, 2, false));
    EXPECT_EQ(mixer.ReadLevels(3, kDestinationLine)->Left, -1);
    EXPECT_TRUE(mixer.WriteLevels(3, kDestinationLine, 1, 1, -1));
    EXPECT_THAT(api.Writes, IsEmpty());
}

}  // namespace
}  // namespace corvane
