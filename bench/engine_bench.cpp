// Costs of the action engine: one button event's work (flatten, then execute every
// line on a sink that does nothing) and variable lookups in a large store.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/executor.h"
#include "engine/flatten.h"

namespace corvane {
namespace {

class NoOpServices final : public SystemActions,
                           public VolumeActions,
                           public ProfileSwitching,
                           public PluginExecution {
  public:
    void ExecuteProgram(std::string_view, std::string_view, std::string_view) override {}
    void ExecuteCommand(std::string_view) override {}
    void MinimizeCurrentWindow() override {}
    void MaximizeCurrentWindow() override {}
    void CloseCurrentWindow() override {}
    void SendToFocused(std::uint32_t) override {}
    void SendKeyboardEvent(std::uint8_t, bool, bool, bool, bool, std::int32_t) override {}
    void SendMouseEvent(std::string_view) override {}
    void ToggleMute(std::string_view, std::string_view) override {}
    void IncreaseVolume(std::string_view, std::string_view, std::int32_t) override {}
    void DecreaseVolume(std::string_view, std::string_view, std::int32_t) override {}
    void SetVolume(std::string_view, std::string_view, std::int32_t) override {}
    void ChangeProfile(std::string_view, std::string_view) override {}
    void ExecutePlugin(std::string_view, std::string_view) override {}
};

TCVAction Line(std::uint8_t kind, std::uint8_t indentation, std::string caption,
               std::string command) {
    return {kind, std::move(caption), std::move(command), indentation, "1616variables.bmp"};
}

// 20 lines, three levels deep, with an if / else-if / else chain at the top.
TCVActionArray TwentyLineScript() {
    return {
        Line(1, 0, "If mode is tv", "condition-ifif|mode|tv|False"),
        Line(0, 1, "Set last to tv", "variable-set|last|tv"),
        Line(1, 1, "If channel is 2", "condition-ifif|channel|2|False"),
        Line(0, 2, "Increment presses", "variable-increment|presses|1"),
        Line(1, 2, "If muted is no", "condition-ifif|muted|no|False"),
        Line(0, 3, "Press Ctrl+A", "keyboard|event|65|True|False|False|False|0"),
        Line(1, 2, "Else", "condition-ifif|true|true|True"),
        Line(0, 3, "Wheel up", "mouse|wheelup"),
        Line(0, 1, "Set seen", "variable-set|seen|yes"),
        Line(1, 0, "Else if mode is radio", "condition-ifif|mode|radio|True"),
        Line(0, 1, "Set last to radio", "variable-set|last|radio"),
        Line(1, 0, "Else", "condition-ifif|true|true|True"),
        Line(0, 1, "Volume up", "volume|increase|Master|Master|2048"),
        Line(0, 0, "Count events", "variable-increment|events|1"),
        Line(1, 0, "If app is not player", "condition-ifnot|app|player|False"),
        Line(0, 1, "Start player", "execute-program|/usr/bin/player|--fullscreen|/tmp"),
        Line(0, 0, "Press F5", "keyboard|event|116|False|False|False|False|0"),
        Line(0, 0, "Switch profile", "profile|change|Remote|Films"),
        Line(0, 0, "Tell the plug-in", "plugin|osd.so|show|volume"),
        Line(0, 0, "Set done", "variable-set|done|yes"),
    };
}

void BM_OneEvent(benchmark::State& state) {
    VariableStore store;
    store.SetVariable("mode", "tv");
    store.SetVariable("channel", "2");
    store.SetVariable("muted", "no");
    NoSpecialVariables special;
    const VariableLookup lookup(store, special);
    NoOpServices sink;
    const ActionExecutor executor(ExecutorServices{store, sink, sink, sink, sink});
    const TCVActionArray script = TwentyLineScript();
    TCVActionArray actions;
    for (auto _ : state) {
        FlattenScript(script, actions, 0, lookup);
        for (const TCVAction& line : actions) {
            executor.ExecuteAction(line, 0);
        }
        benchmark::DoNotOptimize(actions.data());
    }
}
BENCHMARK(BM_OneEvent);

constexpr int kVariables = 10000;

void FillStore(VariableStore& store) {
    for (int i = 0; i < kVariables; ++i) {
        store.SetVariable("Variable" + std::to_string(i), std::to_string(i));
    }
}

void BM_LookupAmong10000(benchmark::State& state) {
    VariableStore store;
    FillStore(store);
    const std::string name = "VARIABLE" + std::to_string(kVariables / 2);
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.Value(name));
    }
}
BENCHMARK(BM_LookupAmong10000);

void BM_IncrementAmong10000(benchmark::State& state) {
    VariableStore store;
    FillStore(store);
    const std::string name = "variable" + std::to_string(kVariables - 1);
    for (auto _ : state) {
        store.IncrementVariable(name, "1");
    }
}
BENCHMARK(BM_IncrementAmong10000);

}  // namespace
}  // namespace corvane

BENCHMARK_MAIN();
