/*
 * Measures a frame of a running level and fails if it allocates. The fixture holds the level's
 * data and builds the managers, cameras, menus and input by hand, then wires them into the
 * GameManager. The benchmark lets the menu come up, starts the game through the input controller
 * and simulates minutes of play before it reads the allocation counter, so that the start-up work
 * and the first order restarts stay out of the measurement.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/AllocationCounter.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/input/PlayerInput.h"
#include "engine/scene/Scene.h"
#include "engine/time/ManualClock.h"
#include "engine/world/World.h"
#include "game/data/IngredientData.h"
#include "game/data/LevelData.h"
#include "game/data/OrderData.h"
#include "game/managers/CameraManager.h"
#include "game/managers/GameManager.h"
#include "game/managers/OrderManager.h"
#include "game/model/Order.h"
#include "game/player/InputController.h"
#include "game/ui/MenuPanelUI.h"
#include "game/ui/NotificationUI.h"

namespace {

using namespace Stovenic;

// With 64 frames to the second, a loop of N * 64 frames simulates exactly N seconds, free of
// rounding because 1/64 is exact in binary.
constexpr double kFrame = 1.0 / 64.0;

// The level points to the soup and the soup to the ingredients, all of them members here, so the
// object must stay where it is once built.
struct LevelInPlay {
    engine::ManualClock clock;
    std::unique_ptr<engine::World> world;
    Data::IngredientData onion, tomato;
    Data::OrderData soup;
    Data::LevelData level;

    LevelInPlay() {
        onion.type = Data::IngredientType::Onion;
        tomato.type = Data::IngredientType::Tomato;
        soup.ingredients = {&onion, &tomato, &tomato};
        level.orders = {&soup};
        level.durationTime = 1 << 30;  // never ends while measured
        world = std::make_unique<engine::World>(clock);
        Build(world->GetScene());
    }
    // The data members are declared after the world and would be destroyed before it. Resetting
    // the world first means that no manager outlives the level and orders it points to.
    ~LevelInPlay() { world.reset(); }

    void Frame() {
        clock.Advance(kFrame);
        world->Frame();
    }

    void Build(engine::Scene& s) {
        auto* orders = s.CreateObject("OrderManager")->AddComponent<Managers::OrderManager>();
        engine::GameObject* orderTemplate = s.CreateObject("OrderTemplate");
        // The template is switched off before it gets its Order component, so that component is
        // never added to an active object.
        orderTemplate->SetActive(false);
        orders->orderPrefab = orderTemplate->AddComponent<Model::Order>();

        auto* cameras = s.CreateObject("Cameras")->AddComponent<Managers::CameraManager>();
        cameras->virtualCamera1 = s.CreateObject("Camera1")->AddComponent<engine::VirtualCamera>();
        cameras->virtualCamera2 = s.CreateObject("Camera2")->AddComponent<engine::VirtualCamera>();
        cameras->dollyCamera = s.CreateObject("Dolly")->AddComponent<engine::VirtualCamera>();

        engine::GameObject* inputObject = s.CreateObject("Input");
        auto* playerInput = inputObject->AddComponent<engine::PlayerInput>();
        engine::InputActionAsset actions;
        // Both actions have empty binding lists, because no key is pressed here: the benchmark
        // calls the controller's OnStartMenu directly.
        actions.maps = {{"PlayerControls", {{"Start@Player", {}}}},
                        {"MenuControls", {{"Start@Menu", {}}}}};
        playerInput->SetActions(actions);
        auto* input = inputObject->AddComponent<Player::InputController>();
        input->playerInput = playerInput;
        inputController = input;

        auto* menus = s.CreateObject("Menus")->AddComponent<UI::MenuPanelUI>();
        menus->pauseMenu = s.CreateObject("PauseMenu");
        menus->gameOverMenu = s.CreateObject("GameOverMenu");
        menus->initialMenu = s.CreateObject("InitialMenu");
        s.CreateObject("Notification")->AddComponent<UI::NotificationUI>();

        auto* game = s.CreateObject("GameManager")->AddComponent<Managers::GameManager>();
        game->orderManager = orders;
        game->level1 = &level;
        game->cameraManager = cameras;
        game->inputController = input;
    }

    // Kept from Build so that the benchmark can start the game from outside the scene.
    Player::InputController* inputController = nullptr;
};

// One frame of a level in play: the level countdown waiting on its one-second wait, the order
// generator attempting every 15 s with a full list, five orders counting down and restarting
// after each expiry. Nothing of it may allocate.
void BM_LevelFrameWithFiveOrders(benchmark::State& state) {
    LevelInPlay game;
    for (int i = 0; i < 2 * 64; ++i) game.Frame();  // the main menu is up
    game.inputController->OnStartMenu();
    // Start noticed, "Ready?", "GO", five spawns, and the first expiries and restarts.
    for (int i = 0; i < 200 * 64; ++i) game.Frame();
    // By now 128 + 12800 = 12928 frames have run, or 202 simulated seconds. Five spawns at 15 s
    // intervals take roughly 75 s of that, which leaves time for orders to expire and restart
    // before counting begins.
    const std::size_t before = bench::AllocationCount();
    for (auto _ : state) game.Frame();
    const double allocations = static_cast<double>(bench::AllocationCount() - before);
    state.counters["allocs/frame"] = allocations / static_cast<double>(state.iterations());
    if (allocations != 0) state.SkipWithError("a frame of play allocated");
}
// The iteration count is left to the library, which may call the function several times to find
// it; each call builds a fresh level and repeats the untimed warm-up.
BENCHMARK(BM_LevelFrameWithFiveOrders);

}  // namespace
