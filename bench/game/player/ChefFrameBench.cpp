/*
 * Plays a scripted stretch of a two-chef scene and times its frames, with an error if one of them
 * allocates. The fixture's constructor builds the scene, runs a first frame and then enables the
 * controls; after that Frame() derives the input from a running frame number, moves the clock and
 * steps the world. Since nothing but that number drives the script, warm-up and measured frames
 * form one continuous sequence.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/support/AllocationCounter.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/gfx/Animator.h"
#include "engine/gfx/ParticleEffect.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PlayerInput.h"
#include "engine/io/Settings.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"
#include "engine/time/ManualClock.h"
#include "engine/world/World.h"
#include "game/appliances/Countertop.h"
#include "game/managers/CameraManager.h"
#include "game/player/InputController.h"
#include "game/player/InteractableController.h"
#include "game/player/PlayerController.h"

namespace {

using namespace Stovenic;

// A power of two, so double and float both hold it exactly and the cast for the fixed step loses
// nothing.
constexpr double kFrame = 1.0 / 64.0;

// Two chefs by a row of counters: the active one walks up and down the row, so its detector moves
// the highlight from counter to counter, dashes now and then, and control switches between the
// chefs with the star flight and the camera change.
struct ChefsAtWork {
    engine::ManualClock clock;
    std::unique_ptr<engine::World> world;
    // Not owned here. It stays null until the constructor adds the component, and Chef() hands it
    // to each controller, so it must be set before the first Chef() call.
    Player::InputController* input = nullptr;
    // Frame() increments this before using it, so the constructor's own call is frame 1.
    long long frame = 0;

    ChefsAtWork() {
        world = std::make_unique<engine::World>(clock);
        world->SetFixedDeltaTime(static_cast<float>(kFrame));
        engine::Scene& s = world->GetScene();
        s.BeginBuild();
        engine::GameObject* floor = s.CreateObject("Floor");
        floor->transform()->SetPosition({0.0f, -0.5f, 0.0f});
        floor->AddComponent<engine::BoxCollider>()->size = {100.0f, 1.0f, 100.0f};
        for (int i = 0; i < 8; ++i) {
            engine::GameObject* counter = s.CreateObject("Counter" + std::to_string(i));
            // The counters stand at x = 0 to 7, one unit apart, all at z = 1.5.
            counter->transform()->SetPosition({static_cast<float>(i), 0.5f, 1.5f});
            counter->AddComponent<engine::BoxCollider>();
            counter->AddComponent<Appliances::Countertop>();
        }
        engine::GameObject* inputObject = s.CreateObject("Input");
        auto* playerInput = inputObject->AddComponent<engine::PlayerInput>();
        // Frame() performs "Dash" and "SwitchAvatar" by name, so those strings must match the ones
        // here.
        engine::InputActionAsset actions;
        actions.maps = {{"PlayerControls",
                         {{"Move", {}},
                          {"Dash", {}},
                          {"PickUp", {}},
                          {"Interact", {}},
                          {"SwitchAvatar", {}},
                          {"Start@Player", {}}}},
                        {"MenuControls", {{"Start@Menu", {}}}}};
        playerInput->SetActions(actions);
        input = inputObject->AddComponent<Player::InputController>();
        input->playerInput = playerInput;
        Player::PlayerController* first = Chef(s, playerInput, {0.0f, 1.0f, 0.0f});
        // Starts 4 units behind the first chef, and so 5.5 from the row in z.
        Player::PlayerController* second = Chef(s, playerInput, {0.0f, 1.0f, -4.0f});
        input->playerController1 = first;
        input->playerController2 = second;

        auto* manager = s.CreateObject("Cameras")->AddComponent<Managers::CameraManager>();
        manager->virtualCamera1 = Camera(s, first->transform());
        manager->virtualCamera2 = Camera(s, second->transform());
        manager->starGlowParticleSystem =
            s.CreateObject("Star")->AddComponent<engine::ParticleEffect>();
        s.EndBuild();
        // Frame 1 sends neither a dash nor a switch, and it runs before the controls are enabled.
        Frame();
        input->EnableGameplayControls();
        input->EnableFirstPlayerController();
    }
    // Ends the world in the destructor body, while the clock it was built on and the other members
    // still exist.
    ~ChefsAtWork() { world.reset(); }

    Player::PlayerController* Chef(engine::Scene& s, engine::PlayerInput* playerInput,
                                   engine::Vec3 position) {
        engine::GameObject* chef = s.CreateObject("Chef");
        chef->transform()->SetPosition(position);
        auto* body = chef->AddComponent<engine::Rigidbody>();
        chef->AddComponent<engine::CapsuleCollider>()->friction = 0.0f;
        auto* animator = chef->AddComponent<engine::Animator>();
        engine::GameObject* eyes = s.CreateObject("Detector", chef->transform());
        eyes->transform()->SetLocalPosition({0.0f, 0.0f, 1.0f});
        auto* volume = eyes->AddComponent<engine::SphereCollider>();
        volume->isTrigger = true;
        // The centre is 1 unit ahead of the chef, so the volume reaches 2.2 units forward. At 2.4
        // across it is wider than the spacing of the counters and can overlap several at once.
        volume->radius = 1.2f;
        // The pivot is the chef's transform, not the detector's, which sits 1 unit away from it.
        eyes->AddComponent<Player::InteractableController>()->playerPivot = chef->transform();
        auto* controller = chef->AddComponent<Player::PlayerController>();
        controller->playerRigidbody = body;
        controller->animator = animator;
        controller->playerInput = playerInput;
        controller->inputController = input;
        controller->dashForce = 200.0f;
        return controller;
    }
    static engine::VirtualCamera* Camera(engine::Scene& s, engine::Transform* follow) {
        auto* camera = s.CreateObject("Camera")->AddComponent<engine::VirtualCamera>();
        camera->follow = follow;
        return camera;
    }

    // Walks along the row and back, dashing every 40 frames and switching every 256.
    void Frame() {
        ++frame;
        // Integer division gives blocks of 96 frames, 1.5 seconds each: frames 1 to 95 give 0 and
        // walk with 1, frames 96 to 191 give 1 and walk with -1, and frame 192 turns back again.
        const float direction = (frame / 96) % 2 == 0 ? 1.0f : -1.0f;
        world->GetSettings().SetFloat("h", direction);
        world->GetSettings().SetFloat("v", 0.3f);
        // Input is set before world->Frame() so that the coming frame can pick it up. Both actions
        // fall on the same frame at multiples of 1280, and then the dash goes first.
        if (frame % 40 == 0) world->Input().PerformAction("Dash");
        if (frame % 256 == 0) world->Input().PerformAction("SwitchAvatar");
        clock.Advance(kFrame);
        world->Frame();
    }
};

// Steady play of the two chefs: input read, walking, turning, dashes, detection with highlight
// changes, avatar switches with the star's tween. Nothing of it may allocate.
void BM_FrameOfChefsWalkingDashingAndSwitching(benchmark::State& state) {
    ChefsAtWork kitchen;
    // Ends at frame 1025, after 25 dashes and four switches, the last at frame 1024.
    for (int i = 0; i < 1024; ++i) kitchen.Frame();  // every path has run at least once
    const std::size_t before = bench::AllocationCount();
    for (auto _ : state) kitchen.Frame();
    const double allocations = static_cast<double>(bench::AllocationCount() - before);
    state.counters["allocs/frame"] = allocations / static_cast<double>(state.iterations());
    if (allocations != 0) state.SkipWithError("a frame of the chefs at work allocated");
}
// The fixed count makes each run measure the same frames, 1026 to 3073: 32 simulated seconds with
// 51 dashes and 8 switches.
BENCHMARK(BM_FrameOfChefsWalkingDashingAndSwitching)->Iterations(2048);

}  // namespace
