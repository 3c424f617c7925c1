/*
 * Builds a small tree of objects with five renderers in a world, runs one frame, then times pairs
 * of highlight on and off calls on the root's component. The allocation count is read on both
 * sides of the timed loop, and a single allocation in between turns the result into an error.
 */
#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/time/ManualClock.h"
#include "engine/world/World.h"
#include "game/appliances/CookingPot.h"
#include "game/appliances/Hob.h"

namespace {

using Stovenic::Appliances::CookingPot;
using Stovenic::Appliances::Hob;
using Stovenic::Model::Interactable;

// A hob of three renderers with a pot of two standing in its slot: each toggle rewrites five
// renderer overrides, from the very first one, without touching the heap.
void BM_HobAndPotHighlightToggle(benchmark::State& state) {
    engine::ManualClock clock;
    engine::World world(clock);
    engine::Scene& scene = world.GetScene();
    engine::Material shared;

    scene.BeginBuild();
    engine::GameObject* hobObject = scene.CreateObject("Hob");
    hobObject->AddComponent<engine::MeshRenderer>()->material = &shared;
    scene.CreateObject("Knob", hobObject->transform())
        ->AddComponent<engine::MeshRenderer>()
        ->material = &shared;
    scene.CreateObject("Plate", hobObject->transform())
        ->AddComponent<engine::MeshRenderer>()
        ->material = &shared;
    engine::GameObject* slot = scene.CreateObject("Slot", hobObject->transform());
    engine::GameObject* potObject = scene.CreateObject("CookingPot", slot->transform());
    potObject->AddComponent<engine::MeshRenderer>()->material = &shared;
    scene.CreateObject("Liquid", potObject->transform())
        ->AddComponent<engine::MeshRenderer>()
        ->material = &shared;
    potObject->AddComponent<CookingPot>();
    auto* hob = hobObject->AddComponent<Hob>();
    // SlotField() yields a pointer to member, so ->* applies it to this hob; the pot already hangs
    // under that same transform.
    hob->*Interactable::SlotField() = slot->transform();
    scene.EndBuild();
    clock.Advance(1.0 / 60.0);
    world.Frame();

    const std::size_t before = bench::AllocationCount();
    for (auto _ : state) {
        hob->ToggleHighlightOn();
        hob->ToggleHighlightOff();
    }
    // Taken before state.counters is written, because adding an entry to that map allocates and
    // would be counted too.
    const double allocations = static_cast<double>(bench::AllocationCount() - before);
    state.counters["allocs/iter"] = allocations / static_cast<double>(state.iterations());
    // The total is tested, not the average: 1 allocation in 1000 iterations shows as 0.001 and
    // still fails.
    if (allocations != 0) state.SkipWithError("toggling the highlight allocated");
}
BENCHMARK(BM_HobAndPotHighlightToggle);

}  // namespace
