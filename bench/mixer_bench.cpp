// One volume action end to end against the test card (an ALSA control plug-in whose
// state lives in a file): build the mixer model of device 0, act on a line, release
// the model. Run with repetitions; the median is the figure to compare.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "actions/alsa/alsa_mixer_api.h"
#include "actions/mixer/mixer_volume_actions.h"
#include "mixer/test_alsa_card.h"

namespace corvane {
namespace {

// alsa-lib reads ALSA_CONFIG_PATH when it first loads its configuration.
void UseTestCardConfiguration() {
    setenv("ALSA_CONFIG_PATH", CORVANE_TEST_ALSA_CONFIG, 1);
}

// The test card saves its state file on every change. On a disk that costs far more
// than the action itself, so the card lives in memory where the system offers it.
std::string CardFolder() {
    std::error_code error;
    return std::filesystem::is_directory("/dev/shm", error) ? "/dev/shm" : "";
}

void BM_SetVolume(benchmark::State& state) {
    UseTestCardConfiguration();
    const testing::TestAlsaCard card(testing::kStandardCard, CardFolder());
    AlsaMixerApi api;
    MixerVolumeActions actions(api);
    std::int32_t level = 0;
    for (auto _ : state) {
        actions.SetVolume("Master", "PCM", level);
        level = (level + 4099) % 65536;  // a new raw value each time, so the card changes
    }
}
BENCHMARK(BM_SetVolume)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

void BM_ToggleMute(benchmark::State& state) {
    UseTestCardConfiguration();
    const testing::TestAlsaCard card(testing::kStandardCard, CardFolder());
    AlsaMixerApi api;
    MixerVolumeActions actions(api);
    for (auto _ : state) {
        actions.ToggleMute("Master", "Master");
    }
}
BENCHMARK(BM_ToggleMute)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace corvane

BENCHMARK_MAIN();
