// Costs of the action engine: one button event's work (flatten, then execute every
// line on a sink that does nothing) and variable lookups in a large store.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/executor.h"
#include "engine/flatten.h"
#include "support/no_op_services.h"
#include "support/twenty_line_script.h"

namespace corvane {
namespace {

void BM_OneEvent(benchmark::State& state) {
    VariableStore store;
    store.SetVariable("mode", "tv");
    store.SetVariable("channel", "2");
    store.SetVariable("muted", "no");
    NoSpecialVariables special;
    const VariableLookup lookup(store, special);
    testing::NoOpServices sink;
    const ActionExecutor executor(ExecutorServices{store, sink, sink, sink, sink});
    const TCVActionArray script = bench::TwentyLineScript();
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
