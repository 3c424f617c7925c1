// Advancing many tweens: the per-frame cost and the heap allocations per frame (expected 0).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Object.h"
#include "engine/time/ManualClock.h"
#include "engine/tween/TweenChain.h"
#include "engine/tween/TweenSystem.h"
#include "engine/world/World.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A plain object with one float property.
struct Gauge : engine::Object {
    float value = 0.0f;
    float Value() const { return value; }
    void SetValue(float v) { value = v; }

    inline static constexpr engine::TweenPropertyKind kValue{"gauge value"};
    engine::TweenRequest To(float target, float seconds, engine::Ease ease) {
        return {
            engine::TweenProperty<float>::Members<&Gauge::Value, &Gauge::SetValue>(*this, kValue),
            target, seconds, ease};
    }
};

void ReportAllocations(benchmark::State& state, std::size_t allocations) {
    state.counters["allocs/frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    if (allocations != 0) state.SkipWithError("advancing the tweens allocated");
}

// Every tween runs far longer than the benchmark, so each frame advances all of them.
void BM_AdvanceFloatTweens(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    engine::ManualClock clock;
    engine::World world(clock);
    engine::TweenSystem& tweens = world.Tweens();
    std::vector<Gauge> gauges(count);
    tweens.Reserve(count);
    for (Gauge& g : gauges) tweens.Start(g.To(1.0f, 1.0e6f, engine::Ease::Smooth));
    tweens.Advance(kFrame);  // every tween begins

    const std::size_t before = bench::AllocationCount();
    for (auto _ : state) {
        tweens.Advance(kFrame);
        benchmark::DoNotOptimize(gauges.back().value);
    }
    ReportAllocations(state, bench::AllocationCount() - before);
    state.counters["tweens"] = static_cast<double>(tweens.ActiveCount());
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(count));
}
BENCHMARK(BM_AdvanceFloatTweens)->Arg(64000)->Unit(benchmark::kMicrosecond);

// Steady churn: each frame a batch of short two-step chains is requested while older ones end,
// as a busy game would. After the pools have warmed up this allocates nothing.
void BM_TweenChurn(benchmark::State& state) {
    const auto perFrame = static_cast<std::size_t>(state.range(0));
    engine::ManualClock clock;
    engine::World world(clock);
    engine::TweenSystem& tweens = world.Tweens();
    std::vector<Gauge> gauges(perFrame);
    int completed = 0;
    auto requestBatch = [&] {
        for (Gauge& g : gauges) {
            engine::TweenChain(tweens)
                .Add(g.To(1.0f, 0.1f, engine::Ease::Decelerate))
                .Join(0.05f)
                .Add(g.To(0.0f, 0.1f, engine::Ease::Accelerate))
                .OnComplete([&completed] { ++completed; });
        }
    };
    for (int frame = 0; frame < 30; ++frame) {  // warm-up: reach the steady number of live steps
        requestBatch();
        tweens.Advance(kFrame);
    }

    const std::size_t before = bench::AllocationCount();
    for (auto _ : state) {
        requestBatch();
        tweens.Advance(kFrame);
    }
    ReportAllocations(state, bench::AllocationCount() - before);
    benchmark::DoNotOptimize(completed);
    state.counters["live steps"] = static_cast<double>(tweens.ActiveCount());
}
BENCHMARK(BM_TweenChurn)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
