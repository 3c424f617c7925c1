/*
 * Sets up a physical kitchen in which tests drive two real chefs and watch what they do to probe
 * objects. The constructor opens the scene build and makes the floor, the input objects and both
 * chefs; a test then adds stations and loose items and calls Start, which closes the build and
 * runs one frame. After that, control is handed over with EnableGameplay, and SetStick and Perform
 * play the part of the player while frames are stepped. Results are read from three places: the
 * Chef pointers, the probes' own counters, and the shared highlight log that every ProbeStation
 * writes to.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/gfx/Animator.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/ParticleEffect.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PlayerInput.h"
#include "engine/io/Settings.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/model/IPickable.h"
#include "game/model/Interactable.h"
#include "game/player/InputController.h"
#include "game/player/InteractableController.h"
#include "game/player/PlayerController.h"
#include "tests/support/FrameLength.h"
#include "tests/support/WorldFixture.h"

namespace testsupport {

using Stovenic::Model::Interactable;
using Stovenic::Model::IPickable;
using Stovenic::Player::InputController;
using Stovenic::Player::InteractableController;
using Stovenic::Player::PlayerController;

// Every highlight change of every probe, in the order they happened, with the physics step.
struct HighlightCall {
    // Kept as a name and not a pointer, so an entry stays readable after its station is destroyed.
    // Stations that a test wants to tell apart in the log need different names.
    std::string object;
    bool on;
    // The world's frame count at the moment of the call. It keeps pace with the physics steps
    // because ChefFixture sets the fixed step to one frame.
    long long frame;
};
// One log for the whole test program, so it outlives any single fixture. ChefFixture's constructor
// empties it; a test that uses probes without that fixture has to do so itself.
inline std::vector<HighlightCall> g_highlightCalls;

// A one-slot station that writes down its highlight changes and the avatars that interacted.
// `accepts` false makes it refuse every drop.
class ProbeStation : public Interactable {
  public:
    // Read again at each drop, so a test can change it halfway through.
    bool accepts = true;
    int interactCount = 0;

    void Interact(PlayerController* playerController) override {
        Interactable::Interact(playerController);
        ++interactCount;
    }
    // The base class does its own highlighting first, then the call is logged. There is no check
    // for a change of state: two calls in a row give two entries, which lets a test catch a
    // highlight switched on twice.
    void ToggleHighlightOn() override {
        Interactable::ToggleHighlightOn();
        Note(true);
    }
    void ToggleHighlightOff() override {
        Interactable::ToggleHighlightOff();
        Note(false);
    }
    // Says no when told to refuse, when the slot is already taken, or when handed null; in those
    // cases the slot is left as it was and the caller keeps the item.
    bool TryToDropIntoSlot(IPickable* pickableToDrop) override {
        if (!accepts || CurrentPickable() || !pickableToDrop) return false;
        PlaceIntoSlot(pickableToDrop);
        return true;
    }
    // The argument is ignored. The held item's highlight is dealt with while the station still
    // knows the item; after the slot is emptied, nothing here would refer to it any more.
    IPickable* TryToPickUpFromSlot(IPickable*) override {
        IPickable* held = CurrentPickable();
        if (!held) return nullptr;
        ToggleHighlightOffOf(held);
        SetCurrentPickable(nullptr);
        return held;
    }
    void SetSlot(engine::Transform* point) { slot = point; }
    IPickable* Held() const { return CurrentPickable(); }
    PlayerController* LastInteractor() const { return LastPlayerControllerInteracting.Get(); }

  private:
    void Note(bool on) {
        g_highlightCalls.push_back({gameObject()->Name(), on, GetWorld().Time().frameCount});
    }
};

// A loose item with a body and a box collider: it falls when dropped and rests on the floor.
class ProbeItem : public Interactable, public IPickable {
  public:
    int pickCount = 0;
    int dropCount = 0;

    // An item has no slot of its own, so it turns down both slot calls. It changes hands through
    // Pick and Drop instead.
    bool TryToDropIntoSlot(IPickable*) override { return false; }
    IPickable* TryToPickUpFromSlot(IPickable*) override { return nullptr; }
    // Both base classes offer gameObject(), so the item has to say which one is meant; IPickable
    // callers get the object this component sits on.
    engine::GameObject* gameObject() const override { return Interactable::gameObject(); }
    // With the body kinematic and the collider off, gravity and contacts leave the carried item
    // alone and it can't shove the chef holding it. Attaching it to the hands is left to the
    // carrier. Both components must be present, as LooseItem arranges.
    void Pick() override {
        ++pickCount;
        GetComponent<engine::Rigidbody>()->isKinematic = true;
        GetComponent<engine::Collider>()->SetEnabled(false);
    }
    void Drop() override {
        ++dropCount;
        // The item leaves the hands before its body is made dynamic again, so physics takes over
        // an object that no longer follows the chef.
        transform()->SetParent(nullptr, true);
        GetComponent<engine::Rigidbody>()->isKinematic = false;
        GetComponent<engine::Collider>()->SetEnabled(true);
    }
};

// Plain pointers to the parts of one chef, owned by the scene and not by this struct, so copies
// are cheap but are only good while the scene's objects live.
struct Chef {
    engine::GameObject* object = nullptr;
    PlayerController* controller = nullptr;
    engine::Rigidbody* body = nullptr;
    engine::Animator* animator = nullptr;
    InteractableController* detector = nullptr;
    engine::Transform* slot = nullptr;
    engine::Transform* selector = nullptr;
    engine::Transform* knife = nullptr;
    engine::GameObject* hand1 = nullptr;
    engine::GameObject* hand2 = nullptr;
    engine::ParticleEffect* dashParticle = nullptr;

    engine::Vec3 Position() const { return object->transform()->Position(); }
    // Drops the vertical part so that falling or settling doesn't disturb a check on walking: {3,
    // -2, 4} becomes {3, 0, 4}, a ground speed of 5.
    engine::Vec3 Flat(engine::Vec3 v) const { return {v.x, 0.0f, v.z}; }
    engine::Vec3 FlatVelocity() const { return Flat(body->velocity); }
    // This and the three flags below read animator parameters, that is, what the animation was
    // told. FlatVelocity reads what the body really does, and the two can differ.
    float Velocity() const { return animator->GetFloat("velocity"); }
    bool HasPickup() const { return animator->GetBool("hasPickup"); }
    bool IsChopping() const { return animator->GetBool("isChopping"); }
    bool IsCleaning() const { return animator->GetBool("isCleaning"); }
};

// A kitchen floor (top at y = 0), one player input with both action maps, an input controller and
// two chefs: capsules of radius 0.5 and height 2 with friction 0, mass 1 and no drag, each with a
// detector sphere of radius `detectorRadius` 1 unit in front of it.
class ChefFixture : public WorldFixture {
  protected:
    static constexpr float kChefRadius = 0.5f;
    // Centred 1 unit ahead, the sphere reaches along the facing line from the chef's centre to 2
    // units in front, which is 1.5 units past the capsule's surface.
    static constexpr float kDetectorRadius = 1.0f;

    // Leaves the scene build open on purpose, so that a test can add its own objects before
    // calling Start. The input objects come before the chefs because MakeChef copies the
    // playerInput and input pointers.
    ChefFixture() {
        g_highlightCalls.clear();
        world.SetFixedDeltaTime(kFrame);  // one physics step a frame
        dashClip.sound = "dash";
        pickupClip.sound = "pickup";
        dropClip.sound = "drop";
        scene().BeginBuild();
        // The box is 1 unit thick and centred at -0.5, which puts its top at y = 0.
        StaticBox("Floor", {0.0f, -0.5f, 0.0f}, {100.0f, 1.0f, 100.0f});
        engine::GameObject* inputObject = scene().CreateObject("Input");
        playerInput = inputObject->AddComponent<engine::PlayerInput>();
        engine::InputActionAsset actions;
        // Actions with an empty binding list have no key here; tests raise them by name through
        // Perform.
        actions.maps = {{"PlayerControls",
                         {{"Move", {}},
                          {"Dash", {"<Keyboard>/space"}},
                          {"PickUp", {}},
                          {"Interact", {}},
                          {"SwitchAvatar", {"<Keyboard>/tab"}},
                          {"Start@Player", {}}}},
                        {"MenuControls", {{"Start@Menu", {}}}}};
        actions.controlSchemes = {{"Keyboard", {"<Keyboard>"}}, {"Gamepad", {"<Gamepad>"}}};
        playerInput->SetActions(actions);
        input = inputObject->AddComponent<InputController>();
        input->playerInput = playerInput;
        // Chefs start at y = 1, half the capsule's height, so they stand on the floor. They are 6
        // units apart along z: chef 2's detector reaches from -6 to -4 and chef 1's back is at
        // -0.5, so neither senses the other at the start.
        chef1 = MakeChef("Chef1", {0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 1.0f}, chef1Material);
        chef2 = MakeChef("Chef2", {0.0f, 1.0f, -6.0f}, {0.0f, 0.0f, 1.0f, 1.0f}, chef2Material);
        // The chefs already point to the input controller; the links back can only be made once
        // both exist.
        input->playerController1 = chef1.controller;
        input->playerController2 = chef2.controller;
    }

    // Adds what a test needs to the scene, then closes the build and runs the first frame.
    void Start() {
        scene().EndBuild();
        Step(kFrame);
    }

    void StepFrames(int frames) {
        for (int i = 0; i < frames; ++i) Step(kFrame);
    }
    // Rounds to the nearest whole frame: 0.5 s gives 32 frames, and 0.3 s (19.2 frames) gives 19.
    void RunSeconds(float seconds) { StepFrames(static_cast<int>(seconds / kFrame + 0.5f)); }

    // The way the level start hands control over.
    void EnableGameplay() {
        input->EnableGameplayControls();
        input->EnableFirstPlayerController();
    }

    // The stick is fed through the settings "h" and "v". The values stay until set again, so a
    // test lets go of the stick with SetStick(0, 0).
    void SetStick(float h, float v) {
        world.GetSettings().SetFloat("h", h);
        world.GetSettings().SetFloat("v", v);
    }
    void Perform(const char* action) { world.Input().PerformAction(action); }
    // Compares clip addresses, not sound names, and knows only the frames stepped with
    // StepListening.
    int SoundCount(const engine::AudioClip& clip) const {
        int n = 0;
        for (const auto& r : soundsHeard)
            if (r == &clip) ++n;
        return n;
    }
    // Steps a frame and remembers the sounds it asked for.
    void StepListening() {
        // Step first, then read the requests, so the sounds belong to the frame just run. Frames
        // run by StepFrames or RunSeconds add nothing to soundsHeard.
        Step(kFrame);
        for (const auto& r : world.Audio().Requests()) soundsHeard.push_back(r.clip);
    }

    // `position` is the centre of the box. No Rigidbody is added, so nothing makes it fall.
    engine::GameObject* StaticBox(const std::string& name, engine::Vec3 position,
                                  engine::Vec3 size) {
        engine::GameObject* go = scene().CreateObject(name);
        go->transform()->SetPosition(position);
        go->AddComponent<engine::BoxCollider>()->size = size;
        return go;
    }

    // A counter-like station: a solid unit box standing on the floor, with a "Slot" on top.
    ProbeStation* Station(const std::string& name, engine::Vec3 floorPosition) {
        // Raised by half its height, the box spans y = 0 to 1 when floorPosition is on the floor.
        engine::GameObject* go =
            StaticBox(name, floorPosition + engine::Vec3{0.0f, 0.5f, 0.0f}, {1.0f, 1.0f, 1.0f});
        engine::GameObject* slotObject = scene().CreateObject("Slot", go->transform());
        // Half a unit above the box's centre is its top face, at y = 1.
        slotObject->transform()->SetLocalPosition({0.0f, 0.5f, 0.0f});
        auto* station = go->AddComponent<ProbeStation>();
        station->SetSlot(slotObject->transform());
        return station;
    }

    // A loose item of 0.4 units lying on the floor.
    ProbeItem* LooseItem(const std::string& name, engine::Vec3 floorPosition) {
        engine::GameObject* go = scene().CreateObject(name);
        // Half of the 0.4 cube, so its underside touches the floor and it doesn't drop when
        // physics starts.
        go->transform()->SetPosition(floorPosition + engine::Vec3{0.0f, 0.2f, 0.0f});
        go->AddComponent<engine::Rigidbody>();
        go->AddComponent<engine::BoxCollider>()->size = {0.4f, 0.4f, 0.4f};
        return go->AddComponent<ProbeItem>();
    }

    Chef MakeChef(const std::string& name, engine::Vec3 position, engine::Color color,
                  engine::Material& colorMaterial) {
        Chef c;
        c.object = scene().CreateObject(name);
        c.object->transform()->SetPosition(position);
        c.body = c.object->AddComponent<engine::Rigidbody>();
        auto* capsule = c.object->AddComponent<engine::CapsuleCollider>();
        capsule->radius = kChefRadius;
        capsule->height = 2.0f;
        // Without friction the floor takes no speed from the chef, so measured speeds come from
        // the controller.
        capsule->friction = 0.0f;
        c.animator = c.object->AddComponent<engine::Animator>();

        engine::GameObject* eyes = scene().CreateObject("Detector", c.object->transform());
        eyes->transform()->SetLocalPosition({0.0f, 0.0f, 1.0f});
        auto* volume = eyes->AddComponent<engine::SphereCollider>();
        // A trigger reports overlaps without pushing, so the detector can reach into solid
        // stations.
        volume->isTrigger = true;
        volume->radius = kDetectorRadius;
        c.detector = eyes->AddComponent<InteractableController>();
        c.detector->playerPivot = c.object->transform();

        c.slot = scene().CreateObject("CarryPoint", c.object->transform())->transform();
        // Just beyond the capsule's 0.5 radius, so the carry point is in front of the body and not
        // inside it.
        c.slot->SetLocalPosition({0.0f, 0.2f, 0.6f});
        engine::GameObject* marker = scene().CreateObject("Selector", c.object->transform());
        marker->AddComponent<engine::MeshRenderer>()->material = &selectorMaterial;
        marker->SetActive(false);
        c.selector = marker->transform();
        c.knife = scene().CreateObject("Knife", c.object->transform())->transform();
        c.hand1 = scene().CreateObject("Hand1", c.object->transform());
        c.hand2 = scene().CreateObject("Hand2", c.object->transform());
        c.dashParticle = scene()
                             .CreateObject("DashPuff", c.object->transform())
                             ->AddComponent<engine::ParticleEffect>();
        // Otherwise the puff would play as soon as its object is enabled, and a test couldn't tell
        // that from a dash.
        c.dashParticle->playOnEnable = false;

        // Added last, when all the parts it refers to exist. Its fields are filled while the build
        // is still open, before the first frame.
        c.controller = c.object->AddComponent<PlayerController>();
        c.controller->playerColor = color;
        c.controller->selector = c.selector;
        c.controller->playerUniqueColorMaterial = &colorMaterial;
        c.controller->playerRigidbody = c.body;
        c.controller->animator = c.animator;
        c.controller->playerInput = playerInput;
        c.controller->inputController = input;
        c.controller->hand1 = c.hand1;
        c.controller->hand2 = c.hand2;
        c.controller->slot = c.slot;
        c.controller->dashParticle = c.dashParticle;
        c.controller->knife = c.knife;
        // Both chefs share these three clips, so SoundCount can't tell which chef made a sound.
        c.controller->dashAudio = &dashClip;
        c.controller->pickupAudio = &pickupClip;
        c.controller->dropAudio = &dropClip;
        return c;
    }

    engine::AudioClip dashClip, pickupClip, dropClip;
    engine::Material selectorMaterial, chef1Material, chef2Material;
    // Grows for the whole test; nothing here empties it, so compare counts before and after an
    // action.
    std::vector<const engine::AudioClip*> soundsHeard;
    engine::PlayerInput* playerInput = nullptr;
    InputController* input = nullptr;
    Chef chef1;
    Chef chef2;
};

}  // namespace testsupport
