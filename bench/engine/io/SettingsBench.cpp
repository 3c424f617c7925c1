#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "engine/io/Settings.h"

namespace {

// The joystick writes "h" and "v" every frame: an existing key must not allocate.
void BM_SettingsSetExistingKeys(benchmark::State& state) {
    engine::Settings settings;
    for (const char* key : {"h", "v", "music", "sound", "sensitivity", "language"})
        settings.SetFloat(key, 0.0f);
    float x = 0.0f;
    const std::size_t before = bench::AllocationCount();
    for (auto _ : state) {
        x += 0.001f;
        settings.SetFloat("h", x);
        settings.SetFloat("v", -x);
        benchmark::DoNotOptimize(settings.GetFloat("h"));
    }
    const double allocations = static_cast<double>(bench::AllocationCount() - before);
    state.counters["allocs/iter"] = allocations / static_cast<double>(state.iterations());
    if (allocations != 0) state.SkipWithError("setting an existing key allocated");
}
BENCHMARK(BM_SettingsSetExistingKeys);

void BM_SettingsFormatAndParse(benchmark::State& state) {
    engine::Settings settings;
    for (int i = 0; i < 16; ++i)
        settings.SetFloat("key" + std::to_string(i), static_cast<float>(i) / 7.0f);
    const std::size_t before = bench::AllocationCount();
    for (auto _ : state) {
        std::string text = engine::Settings::Format(settings);
        engine::Settings back;
        std::string error;
        benchmark::DoNotOptimize(engine::Settings::Parse(text, back, error));
    }
    // Saving and loading may allocate; they run on quit and at start, not every frame.
    state.counters["allocs/iter"] = static_cast<double>(bench::AllocationCount() - before) /
                                    static_cast<double>(state.iterations());
}
BENCHMARK(BM_SettingsFormatAndParse);

// A damaged or hostile file with very many keys: reading it grows with the number of keys, not
// with its square (the complexity line should read N or NlgN).
void BM_SettingsParseManyKeys(benchmark::State& state) {
    std::string text(engine::Settings::kHeader);
    text += '\n';
    for (int i = 0; i < state.range(0); ++i) text += "k" + std::to_string(i) + "=0.5\n";
    text += "end " + std::to_string(state.range(0)) + "\n";
    for (auto _ : state) {
        engine::Settings back;
        std::string error;
        benchmark::DoNotOptimize(engine::Settings::Parse(text, back, error));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SettingsParseManyKeys)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity();

}  // namespace
