/*
 * Measures the time and the heap allocations of one round of input: a key press by binding path
 * and an action by name go in, then Dispatch delivers them. The allocation counter is read after a
 * short warm-up and again after the timed loop, and a difference between the two marks the run as
 * failed.
 */
#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PlayerInput.h"
#include "engine/scene/Scene.h"
#include "engine/time/ManualClock.h"
#include "engine/world/World.h"

namespace {

struct Sink {
    int count = 0;
    void Handle(const engine::CallbackContext&) { ++count; }
};

// A press and an action by name every frame, delivered to a subscribed handler: the queue and
// the delivery reuse their storage.
void BM_InputPressAndDispatch(benchmark::State& state) {
    engine::ManualClock clock;
    engine::World world(clock);
    auto* input = world.GetScene().CreateObject("Input")->AddComponent<engine::PlayerInput>();
    engine::InputActionAsset asset;
    asset.maps = {{"PlayerControls",
                   {{"Dash", {"<Keyboard>/space", "<Gamepad>/buttonSouth"}},
                    {"PickUp", {"<Keyboard>/e"}},
                    {"Interact", {"<Keyboard>/f"}}}}};
    asset.controlSchemes = {{"Keyboard", {"<Keyboard>"}}, {"Gamepad", {"<Gamepad>"}}};
    input->SetActions(asset);
    Sink sink;
    // Dash is bound to the space key pressed below, so the press reaches this handler; Interact is
    // performed without a subscriber.
    input->FindAction("Dash")->performed.Add<&Sink::Handle>(&sink);
    auto& system = world.Input();
    for (int i = 0; i < 4; ++i) {  // warm up the queue's storage
        system.PressBinding("<Keyboard>/space");
        system.PerformAction("Interact");
        system.Dispatch();
    }
    const std::size_t before = bench::AllocationCount();
    for (auto _ : state) {
        system.PressBinding("<Keyboard>/space");
        system.PerformAction("Interact");
        system.Dispatch();
    }
    // The difference is taken before the counters map is touched, since adding an entry there
    // allocates too.
    const double allocations = static_cast<double>(bench::AllocationCount() - before);
    state.counters["allocs/iter"] = allocations / static_cast<double>(state.iterations());
    if (allocations != 0) state.SkipWithError("steady-state input allocated");
    benchmark::DoNotOptimize(sink.count);
}
BENCHMARK(BM_InputPressAndDispatch);

}  // namespace
