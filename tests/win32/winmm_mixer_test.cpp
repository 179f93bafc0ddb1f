// The winmm mixer-API layer, under the mixer model, on the system's mixer device 0
// where there is one.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>

#include "actions/mixer/audio_mixer.h"
#include "actions/win32/winmm_mixer_api.h"

namespace corvane::win32 {
namespace {

TEST(WinmmMixerApiTest, ADeviceBeyondTheCountDoesNotOpen) {
    WinmmMixerApi api;
    EXPECT_EQ(api.Open(api.DeviceCount()), nullptr);
    EXPECT_EQ(api.Open(0xFFFFFFFFU), nullptr);
}

class WinmmMixerDeviceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (api_.DeviceCount() == 0) {
            GTEST_SKIP() << "the system has no mixer device (Wine without a sound driver "
                            "that offers one)";
        }
    }

    WinmmMixerApi api_;
};

TEST_F(WinmmMixerDeviceTest, BuildsTheModelOfDeviceZero) {
    TAudioMixer mixer(api_);
    ASSERT_EQ(mixer.DeviceId(), 0);
    ASSERT_NE(mixer.Destinations(), nullptr);
    EXPECT_LE(mixer.Destinations()->size(), mixer.DestinationCount());
    EXPECT_LE(mixer.ProductName().size(), kMixerProductNameMax);
    for (const TMixerDestination& destination : *mixer.Destinations()) {
        EXPECT_EQ(destination.Controls.size(), destination.Line.Controls);
        EXPECT_LE(destination.Line.Name.size(), kMixerLineNameMax);
        for (const TMixerConnection& connection : destination.Connections) {
            EXPECT_EQ(connection.Line.Destination, destination.Line.Destination);
            EXPECT_LE(connection.Line.Name.size(), kMixerLineNameMax);
        }
    }
}

TEST_F(WinmmMixerDeviceTest, WritesAVolumeAndReadsItBack) {
    TAudioMixer mixer(api_);
    ASSERT_NE(mixer.Destinations(), nullptr);
    for (std::size_t index = 0; index < mixer.Destinations()->size(); ++index) {
        const auto destination = static_cast<std::int32_t>(index);
        const std::optional<TMixerLevels> before = mixer.ReadLevels(destination, kDestinationLine);
        if (!before || before->Left < 0) {
            continue;
        }
        const std::int32_t other = before->Left >= 32768 ? 0 : 65535;
        ASSERT_TRUE(mixer.WriteLevels(destination, kDestinationLine, other, other, -1));
        const std::optional<TMixerLevels> changed = mixer.ReadLevels(destination, kDestinationLine);
        ASSERT_TRUE(mixer.WriteLevels(destination, kDestinationLine, before->Left,
                                      before->Stereo ? before->Right : -1, -1));
        ASSERT_TRUE(changed.has_value());
        EXPECT_EQ(changed->Left, other);
        const std::optional<TMixerLevels> restored =
            mixer.ReadLevels(destination, kDestinationLine);
        ASSERT_TRUE(restored.has_value());
        EXPECT_EQ(restored->Left, before->Left);
        return;
    }
    GTEST_SKIP() << "no destination line of device 0 has a volume";
}

TEST_F(WinmmMixerDeviceTest, RefusesDetailsOfTheWrongSize) {
    const std::unique_ptr<OpenMixerDevice> device = api_.Open(0);
    ASSERT_NE(device, nullptr);
    MixerLineInfo line;
    ASSERT_TRUE(device->GetDestinationLine(0, line));
    MixerControlInfo volume;
    if (!device->GetLineControlByType(line.LineId, kMixerControlVolume, volume)) {
        GTEST_SKIP() << "the first destination has no volume";
    }
    const MixerDetailsRequest request{volume.ControlId, 2, 0};
    std::array<std::uint32_t, 1> tooFew{};
    EXPECT_FALSE(device->GetControlDetails(request, tooFew));
    EXPECT_FALSE(device->SetControlDetails(request, tooFew));
}

}  // namespace
}  // namespace corvane::win32
