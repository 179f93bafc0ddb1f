#include "actions/alsa/alsa_mixer_api.h"

#include <alsa/asoundlib.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "actions/alsa/alsa_error_route.h"

#include "actions/mixer/audio_mixer.h"
#include "actions/mixer/mixer_line_names.h"
#include "actions/mixer/mixer_volume_actions.h"
#include "mixer/test_alsa_card.h"
#include "platform/log.h"

namespace corvane {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::kStandardCard;
using testing::TestAlsaCard;

std::vector<std::uint32_t> ControlTypes(const TMixerControls& controls) {
    std::vector<std::uint32_t> types;
    for (const MixerControlInfo& control : controls) {
        types.push_back(control.ControlType);
    }
    return types;
}

TEST(AlsaMixerTest, ShowsPlaybackAndCaptureElementsAsTwoDestinations) {
    const TestAlsaCard card(kStandardCard);
    AlsaMixerApi api;
    EXPECT_THAT(ReadMixerLineNames(api),
                ElementsAre(MixerDestinationNames{"Master", {"PCM", "Line", "Mic"}},
                            MixerDestinationNames{"Capture", {"Line", "Mic"}}));

    const TAudioMixer mixer(api);
    EXPECT_EQ(mixer.ProductName(), "Corvane Test Card");
    const TMixerDestination& playback = (*mixer.Destinations())[0];
    EXPECT_EQ(playback.Line.Channels, 2u);
    EXPECT_THAT(ControlTypes(playback.Controls),
                ElementsAre(kMixerControlVolume, kMixerControlMute));
    EXPECT_EQ(playback.Connections[2].Line.Channels, 1u);  // Mic is mono
    EXPECT_THAT(ControlTypes(playback.Connections[2].Controls),
                ElementsAre(kMixerControlVolume, kMixerControlMute));

    // Capture's own volume and switch, then the exclusive capture source as a MUX;
    // the capture sources have no controls of their own.
    const TMixerDestination& recording = (*mixer.Destinations())[1];
    EXPECT_THAT(ControlTypes(recording.Controls),
                ElementsAre(kMixerControlVolume, kMixerControlMute, kMixerControlMux));
    EXPECT_EQ(recording.Controls[2].MultipleItems, 2u);
    EXPECT_THAT(recording.Connections[0].Controls, IsEmpty());
}

TEST(AlsaMixerTest, ScalesVolumesToEachElementsRange) {
    const struct {
        std::string line;
        std::int32_t level;
        std::string element;
        std::vector<long> raw;
    } cases[] = {
        {"Master", 65535, "Master Playback Volume", {31, 31}},
        {"Master", 0, "Master Playback Volume", {0, 0}},
        {"Master", 32768, "Master Playback Volume", {16, 16}},
        {"PCM", 70000, "PCM Playback Volume", {17, 17}},  // 4464 of 65535
        {"Mic", 32768, "Mic Playback Volume", {0}},       // middle of -10..10
        {"Mic", 65535, "Mic Playback Volume", {10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line + " " + std::to_string(c.level));
        const TestAlsaCard card(kStandardCard);
        AlsaMixerApi api;
        MixerVolumeActions(api).SetVolume("Master", c.line, c.level);
        EXPECT_EQ(card.Values(c.element), c.raw);
    }
}

// Master runs from 0 to 31: a step of 300 is a seventh of one raw step, yet each
// press must move it.
TEST(AlsaMixerTest, SmallStepsMoveTheElementByOneRawStep) {
    const TestAlsaCard card(kStandardCard);
    AlsaMixerApi api;
    MixerVolumeActions actions(api);
    for (int press = 0; press < 5; ++press) {
        actions.IncreaseVolume("Master", "Master", 300);
    }
    EXPECT_THAT(card.Values("Master Playback Volume"), ElementsAre(25, 25));
    actions.DecreaseVolume("Master", "Mic", 300);  // -10..10, at 0
    EXPECT_THAT(card.Values("Mic Playback Volume"), ElementsAre(-1));
}

TEST(AlsaMixerTest, ReadsClampedStereoLevels) {
    const struct {
        std::string masterVolume;
        std::vector<long> afterIncreaseByZero;
    } cases[] = {
        {"int 2 0 31 40 40", {31, 31}},  // above the range: full
        {"int 2 0 31 -5 -5", {0, 0}},    // below the range: nothing
        {"int 2 0 31 31 0", {15, 15}},   // average of 65535 and 0 is 32767
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.masterVolume);
        const TestAlsaCard card(c.masterVolume + " Master Playback Volume\n" +
                                "bool 2 1 1 Master Playback Switch\n");
        AlsaMixerApi api;
        MixerVolumeActions(api).IncreaseVolume("Master", "Master", 0);
        EXPECT_EQ(card.Values("Master Playback Volume"), c.afterIncreaseByZero);
    }
}

TEST(AlsaMixerTest, MuteIsTheInvertedSwitch) {
    const TestAlsaCard card(kStandardCard);
    AlsaMixerApi api;
    MixerVolumeActions actions(api);
    actions.ToggleMute("Master", "Master");
    EXPECT_THAT(card.Values("Master Playback Switch"), ElementsAre(0, 0));
    actions.ToggleMute("Master", "Line");
    EXPECT_THAT(card.Values("Line Playback Switch"), ElementsAre(1, 1));
    actions.ToggleMute("Master", "Master");
    EXPECT_THAT(card.Values("Master Playback Switch"), ElementsAre(1, 1));
    actions.ToggleMute("Capture", "Capture");
    EXPECT_THAT(card.Values("Capture Switch"), ElementsAre(0, 0));

    TAudioMixer mixer(api);
    EXPECT_EQ(mixer.ReadMute(0, kDestinationLine), false);
    EXPECT_EQ(mixer.ReadMute(0, 1), false);
    EXPECT_EQ(mixer.ReadMute(1, kDestinationLine), true);
}

TEST(AlsaMixerTest, ExclusiveCaptureSourcesAreAMux) {
    const TestAlsaCard card(kStandardCard);
    AlsaMixerApi api;
    MixerVolumeActions actions(api);
    actions.ToggleMute("Capture", "Line");  // Mic was the source: Line becomes it
    EXPECT_THAT(card.Values("Capture Source"), ElementsAre(1));
    actions.ToggleMute("Capture", "Line");  // a capture source cannot be left without one
    EXPECT_THAT(card.Values("Capture Source"), ElementsAre(1));
    actions.SetVolume("Capture", "Capture", 65535);
    EXPECT_THAT(card.Values("Capture Volume"), ElementsAre(63, 63));
}

TEST(AlsaMixerTest, IndependentCaptureSwitchesAreAMixer) {
    const TestAlsaCard card(
        "int 2 0 31 20 20 Master Playback Volume\n"
        "int 2 0 31 10 10 Line Capture Volume\n"
        "bool 2 1 1 Line Capture Switch\n"
        "bool 2 1 1 Mic Capture Switch\n");
    AlsaMixerApi api;
    EXPECT_THAT(ReadMixerLineNames(api),
                ElementsAre(MixerDestinationNames{"Master", {}},
                            MixerDestinationNames{"Capture", {"Line", "Mic"}}));
    const TAudioMixer mixer(api);
    EXPECT_THAT(ControlTypes((*mixer.Destinations())[1].Controls), ElementsAre(kMixerControlMixer));

    MixerVolumeActions actions(api);
    actions.ToggleMute("Capture", "Mic");
    EXPECT_THAT(card.Values("Mic Capture Switch"), ElementsAre(0, 0));
    EXPECT_THAT(card.Values("Line Capture Switch"), ElementsAre(1, 1));
    actions.SetVolume("Capture", "Line", 0);
    EXPECT_THAT(card.Values("Line Capture Volume"), ElementsAre(0, 0));
}

TEST(AlsaMixerTest, AnInactiveElementsControlsAreDisabled) {
    const TestAlsaCard card(
        "int 2 0 31 20 20 Master Playback Volume\n"
        "!int 2 0 31 5 5 PCM Playback Volume\n");
    AlsaMixerApi api;
    TAudioMixer mixer(api);
    const std::optional<TMixerLevels> levels = mixer.ReadLevels(0, 0);
    ASSERT_TRUE(levels);
    EXPECT_TRUE(levels->VolumeDisabled);
    EXPECT_EQ(levels->Left, -1);
}

TEST(AlsaMixerTest, WithoutTheCardThereIsNoDevice) {
    const TestAlsaCard card(kStandardCard);
    card.Unplug();
    AlsaMixerApi api;
    EXPECT_EQ(api.DeviceCount(), 0u);
    EXPECT_EQ(api.Open(0), nullptr);
    EXPECT_THAT(ReadMixerLineNames(api), IsEmpty());
    MixerVolumeActions(api).SetVolume("Master", "Master", 100);

    AlsaMixerApi elsewhere("no-such-card");
    EXPECT_EQ(elsewhere.DeviceCount(), 0u);
    EXPECT_EQ(elsewhere.Open(0), nullptr);

    const TestAlsaCard present(kStandardCard);
    EXPECT_EQ(api.DeviceCount(), 1u);
    EXPECT_EQ(api.Open(1), nullptr);  // the one card is device 0
}

// Scripts run on the threads of the driver libraries, so two actions may meet.
TEST(AlsaMixerTest, ActionsOnTwoThreadsAtOnceEachWork) {
    const TestAlsaCard card(kStandardCard);
    AlsaMixerApi api;
    MixerVolumeActions actions(api);
    const auto act = [&](std::string line) {
        for (int i = 0; i < 20; ++i) {
            actions.SetVolume("Master", line, 65535);
            actions.ToggleMute("Master", line);
        }
    };
    std::thread first(act, "PCM");
    std::thread second(act, "Line");
    first.join();
    second.join();
    // Each action saves the card whole, so the last one wins; every value is valid.
    const std::vector<long> pcm = card.Values("PCM Playback Volume");
    EXPECT_TRUE(pcm == std::vector<long>({255, 255}) || pcm == std::vector<long>({128, 128}));
    EXPECT_THAT(card.Values("Master Playback Volume"), ElementsAre(20, 20));
}

// alsa-lib reports an unknown control device on standard error each time it is asked.
TEST(AlsaErrorRouteTest, LogsEachCauseOnceInsteadOfPrintingIt) {
    const snd_lib_error_handler_t original = snd_lib_error;
    std::ostringstream out;
    Log log(out);
    ::testing::internal::CaptureStderr();
    {
        const AlsaErrorRoute route(log);
        for (int attempt = 0; attempt < 2; ++attempt) {
            AlsaMixerApi missing("corvane-no-such-device");
            EXPECT_EQ(missing.DeviceCount(), 0u);
        }
    }
    const std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(printed, "");
    EXPECT_EQ(snd_lib_error, original) << "alsa-lib's own handler must be back";

    std::vector<std::string> lines;
    std::istringstream logged(out.str());
    for (std::string line; std::getline(logged, line);) {
        lines.push_back(line);
    }
    ASSERT_THAT(lines, ::testing::Not(IsEmpty()));
    for (const std::string& line : lines) {
        EXPECT_THAT(line, ::testing::StartsWith("corvane: alsa-lib "));
        EXPECT_EQ(std::count(lines.begin(), lines.end(), line), 1) << line;
    }
    EXPECT_THAT(out.str(), ::testing::HasSubstr("corvane-no-such-device"));
}

// Sets ALSA_CONFIG_PATH for the life of the object.
class ScopedAlsaConfig {
  public:
    explicit ScopedAlsaConfig(const std::string& path) {
        if (const char* old = std::getenv("ALSA_CONFIG_PATH")) {
            old_ = old;
        }
        ::setenv("ALSA_CONFIG_PATH", path.c_str(), 1);
    }
    ~ScopedAlsaConfig() {
        if (old_) {
            ::setenv("ALSA_CONFIG_PATH", old_->c_str(), 1);
        } else {
            ::unsetenv("ALSA_CONFIG_PATH");
        }
    }
    ScopedAlsaConfig(const ScopedAlsaConfig&) = delete;
    ScopedAlsaConfig& operator=(const ScopedAlsaConfig&) = delete;

  private:
    std::optional<std::string> old_;
};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// A machine whose ALSA configuration names no card: each volume action would give
// alsa-lib's lines about the missing card; the log gets one line of its own, once.
TEST(AlsaErrorRouteTest, WithoutASoundCardVolumeActionsSayItOnceInOneLine) {
    const std::filesystem::path config =
        std::filesystem::path(::testing::TempDir()) / "corvane-no-cards-asound.conf";
    std::ofstream(config) << "# no cards\n";
    std::ostringstream out;
    Log log(out);
    ::testing::internal::CaptureStderr();
    {
        const AlsaErrorRoute route(log);
        const ScopedAlsaConfig noCards(config.string());
        AlsaMixerApi api("default", &log);
        MixerVolumeActions actions(api);
        for (int attempt = 0; attempt < 3; ++attempt) {
            actions.SetVolume("Master", "Master", 100);
            actions.ToggleMute("Master", "Master");
        }
        EXPECT_EQ(api.DeviceCount(), 0u);
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    std::filesystem::remove(config);
    EXPECT_THAT(Lines(out.str()),
                ElementsAre("corvane: volume: no sound card: Invalid CTL default"));
}

// Said again only when the card went away after it had worked.
TEST(AlsaErrorRouteTest, AMissingCardIsSaidOnceEachTimeItGoesAway) {
    std::ostringstream out;
    Log log(out);
    const AlsaErrorRoute route(log);
    AlsaMixerApi api("default", &log);
    MixerVolumeActions actions(api);
    const std::string noCard = "corvane: volume: no sound card: ";
    {
        const TestAlsaCard card(kStandardCard);
        actions.SetVolume("Master", "Master", 65535);
        EXPECT_EQ(out.str(), "");
        card.Unplug();
        actions.SetVolume("Master", "Master", 0);
        actions.SetVolume("Master", "Master", 0);
    }
    ASSERT_THAT(Lines(out.str()), ElementsAre(::testing::StartsWith(noCard)));

    const TestAlsaCard back(kStandardCard);
    actions.SetVolume("Master", "Master", 65535);
    EXPECT_THAT(back.Values("Master Playback Volume"), ElementsAre(31, 31));
    EXPECT_EQ(Lines(out.str()).size(), 1u) << "a card that works says nothing";
    back.Unplug();
    actions.SetVolume("Master", "Master", 0);
    actions.SetVolume("Master", "Master", 0);
    EXPECT_THAT(Lines(out.str()),
                ElementsAre(::testing::StartsWith(noCard), ::testing::StartsWith(noCard)));
}

}  // namespace
}  // namespace corvane
