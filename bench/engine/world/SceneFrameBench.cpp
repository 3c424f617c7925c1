// One frame of a busy scene: 500 components stepping every frame, 200 running routines and 100
// tweens. Reports the cost of a frame and the heap allocations per frame (expected 0).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/event/Event.h"
#include "engine/routine/Wait.h"
#include "engine/scene/Scene.h"
#include "engine/time/ManualClock.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"
#include "engine/world/World.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Does a little work in every step and raises an event, as game components do.
struct Busy : engine::Component {
    static inline engine::Event<int> OnTick;
    float accumulated = 0.0f;
    engine::Wait shortWait{0.25f};

    void OnFrame() override {
        accumulated += Time().deltaTime;
        OnTick.Raise(1);
    }
    void OnPhysicsStep() override { transform()->SetLocalPosition({accumulated, 0, 0}); }
    void Handle(int v) { accumulated += static_cast<float>(v) * 1e-6f; }

    engine::Routine Waiting() {
        for (;;) co_await shortWait;
    }
    engine::Routine EveryFrame() {
        for (;;) co_await engine::NextFrame{};
    }
};

void BM_SceneFrame(benchmark::State& state) {
    engine::ManualClock clock;
    engine::World world(clock);
    engine::Scene& scene = world.GetScene();
    std::vector<Busy*> components;
    for (int i = 0; i < 500; ++i)
        components.push_back(scene.CreateObject("busy")->AddComponent<Busy>());
    for (int i = 0; i < 20; ++i) Busy::OnTick.Add<&Busy::Handle>(components[i]);
    for (int i = 0; i < 200; ++i)
        components[i]->StartRoutine(i % 2 ? components[i]->Waiting() : components[i]->EveryFrame());
    for (int i = 0; i < 100; ++i)
        world.Tweens().Start(engine::TransformTweens::LocalScale(
            *components[i]->transform(), {2, 2, 2}, 1.0e6f, engine::Ease::Smooth));
    for (int i = 0; i < 120; ++i) {  // warm up: first frames, pools and reserved lists settle
        clock.Advance(kFrame);
        world.Frame();
    }

    const std::size_t before = bench::AllocationCount();
    for (auto _ : state) {
        clock.Advance(kFrame);
        world.Frame();
    }
    const std::size_t allocations = bench::AllocationCount() - before;
    state.counters["allocs/frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["routines"] = static_cast<double>(world.Routines().RunningCount());
    if (allocations != 0) state.SkipWithError("a steady-state frame allocated");
    for (int i = 0; i < 20; ++i) Busy::OnTick.Remove<&Busy::Handle>(components[i]);
}
BENCHMARK(BM_SceneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
