/*
 * Measures a frame in which two station jobs are under way, and fails if such a frame allocates.
 * The fixture builds a small scene by hand, runs it for one frame, then puts a tomato on the board
 * and two dirty plates in the sink and has one player start each job. After that, each step
 * advances the manual clock and runs one world frame, so game time depends on the number of frames
 * and not on the machine's speed.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/AllocationCounter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "engine/time/ManualClock.h"
#include "engine/ui/Slider.h"
#include "engine/world/World.h"
#include "game/appliances/ChoppingBoard.h"
#include "game/appliances/Plate.h"
#include "game/appliances/Sink.h"
#include "game/data/IngredientData.h"
#include "game/model/Ingredient.h"
#include "game/player/PlayerController.h"

namespace {

using namespace Stovenic;

// A power of two is exact in binary, so adding up frame times brings no rounding: 64 frames make
// exactly one second.
constexpr double kFrame = 1.0 / 64.0;

// A chef chopping a tomato that takes ages and another washing the first of two dirty plates.
struct StationsAtWork {
    engine::ManualClock clock;
    std::unique_ptr<engine::World> world;
    Data::IngredientData tomato;

    StationsAtWork() {
        tomato.type = Data::IngredientType::Tomato;
        tomato.processTime = 1.0e6f;
        world = std::make_unique<engine::World>(clock);
        engine::Scene& s = world->GetScene();
        s.BeginBuild();
        board = MakeStation<Appliances::ChoppingBoard>(s, "ChoppingBoard");
        board->slider =
            s.CreateObject("Progress", board->transform())->AddComponent<engine::Slider>();
        sink = MakeStation<Appliances::Sink>(s, "Sink");
        sink->slider =
            s.CreateObject("Progress", sink->transform())->AddComponent<engine::Slider>();
        for (int i = 0; i < 3; ++i)
            sink->dirtySlots.emplace_back(
                s.CreateObject("DirtySlot", sink->transform())->transform());
        engine::GameObject* ingredientObject = s.CreateObject("Tomato");
        ingredientObject->AddComponent<engine::Rigidbody>();
        ingredientObject->AddComponent<engine::BoxCollider>();
        ingredient = ingredientObject->AddComponent<Model::Ingredient>();
        ingredient->data = &tomato;
        // The reference to the pointer lets the loop fill the plates array itself; with a copy the
        // entries would stay null and the SetDirty loop below would dereference them.
        for (Appliances::Plate*& plate : plates) {
            engine::GameObject* plateObject = s.CreateObject("Plate");
            engine::GameObject* slot = s.CreateObject("Slot", plateObject->transform());
            plate = plateObject->AddComponent<Appliances::Plate>();
            plate->*Model::Interactable::SlotField() = slot->transform();
        }
        chef = s.CreateObject("Chef")->AddComponent<Player::PlayerController>();
        washer = s.CreateObject("Washer")->AddComponent<Player::PlayerController>();
        s.EndBuild();
        // This frame runs before the washing starts, so it takes nothing from the first plate's
        // time.
        Frame();

        // The order matters from here on: the tomato is on the board before the chef interacts
        // with it, and both plates are dirty and in the sink before the washer does.
        board->TryToDropIntoSlot(ingredient);
        board->Interact(chef);
        for (Appliances::Plate* plate : plates) {
            plate->SetDirty();
            sink->TryToDropIntoSlot(plate);
        }
        sink->Interact(washer);
    }
    // Members are destroyed in reverse order, so tomato would go before the world whose ingredient
    // points to it. Resetting the world here ends it while its data and its clock still exist.
    ~StationsAtWork() { world.reset(); }

    template <typename T>
    static T* MakeStation(engine::Scene& s, const char* name) {
        engine::GameObject* go = s.CreateObject(name);
        engine::GameObject* slot = s.CreateObject("Slot", go->transform());
        T* station = go->AddComponent<T>();
        // SlotField yields a pointer to a member, which ->* applies to this station to set its
        // slot.
        station->*Model::Interactable::SlotField() = slot->transform();
        return station;
    }

    void Frame() {
        clock.Advance(kFrame);
        world->Frame();
    }

    Appliances::ChoppingBoard* board = nullptr;
    Appliances::Sink* sink = nullptr;
    Model::Ingredient* ingredient = nullptr;
    Appliances::Plate* plates[2] = {};
    Player::PlayerController* chef = nullptr;
    Player::PlayerController* washer = nullptr;
};

// One frame with a chop and a wash running: both routines step and move their progress bars.
// Nothing of it may allocate. The run stays inside the first plate's 3 s of washing.
void BM_FrameWithChopAndWashRunning(benchmark::State& state) {
    StationsAtWork kitchen;
    for (int i = 0; i < 8; ++i) kitchen.Frame();
    const std::size_t before = bench::AllocationCount();
    for (auto _ : state) kitchen.Frame();
    const double allocations = static_cast<double>(bench::AllocationCount() - before);
    state.counters["allocs/frame"] = allocations / static_cast<double>(state.iterations());
    if (allocations != 0) state.SkipWithError("a frame of chopping and washing allocated");
    // Idle stations could also show zero allocations, so the result counts only if both jobs are
    // still running at the end.
    if (!kitchen.board->IsChopping() || !kitchen.sink->HasUnfinishedPlate())
        state.SkipWithError("the stations stopped working during the run");
}
// The count is fixed to keep the wash unfinished: 8 warm-up frames and 150 timed ones are 158/64,
// about 2.47 s, below the 3 s of the first plate. A count chosen by the library could run past
// that and trip the check above.
BENCHMARK(BM_FrameWithChopAndWashRunning)->Iterations(150);

}  // namespace
