/*
 * Drives a chef avatar: walking, dashing, carrying and station work. OnFrame turns the seat's
 * stick deflection from the settings into a direction on the ground, and OnPhysicsStep turns that
 * direction into velocity, animation and facing while the avatar is active. Presses come through
 * the input actions or through the operations registered at the end, and both routes meet in the
 * same methods. OnCreate has to run before ActivatePlayer, because it looks up the actions that
 * are subscribed there. The station events are class-wide, so their handlers first compare the
 * chef they are given with this one.
 */
#include "game/player/PlayerController.h"

#include <algorithm>

#include "engine/audio/AudioPlayer.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/haptics/Haptics.h"
#include "engine/io/Settings.h"
#include "engine/log/Log.h"
#include "engine/math/Quat.h"
#include "engine/physics/ForceMode.h"
#include "engine/reflect/OperationRegistry.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/world/World.h"
#include "game/appliances/ChoppingBoard.h"
#include "game/appliances/Sink.h"
#include "game/model/Interactable.h"
#include "game/player/InputController.h"
#include "game/player/InteractableController.h"

namespace Stovenic::Player {

namespace {

// Stick deflections the joystick writes, by seat; a key never written reads as 0. Read every
// frame by every chef, so each key remembers where its value is.
using SettingsKey = engine::Settings::Key;
// Indexed by seat number, with the solo stick at 0, so this table and the vertical one need
// MaxSeats + 1 entries in the same order.
const SettingsKey HorizontalKeys[] = {SettingsKey("h"), SettingsKey("h1"), SettingsKey("h2"),
                                      SettingsKey("h3"), SettingsKey("h4")};
const SettingsKey VerticalKeys[] = {SettingsKey("v"), SettingsKey("v1"), SettingsKey("v2"),
                                    SettingsKey("v3"), SettingsKey("v4")};

constexpr float WalkingSpeed = 5.0f;
// Below this squared length a direction counts as none.
constexpr float NoDirectionSqrLength = 1e-10f;
// The body must move faster than this before the avatar turns.
constexpr float TurnMinimumSpeed = 0.1f;
constexpr float TurnRate = 15.0f;  // of the remaining angle per second of physics time

// HandleInteract is overloaded; the cast picks the form that takes a context, so that Add and
// Remove name the same function.
constexpr auto HandleInteractAction =
    static_cast<void (PlayerController::*)(const engine::CallbackContext&)>(
        &PlayerController::HandleInteract);

void SetShown(engine::Transform* t, bool shown) {
    if (t) t->gameObject()->SetActive(shown);
}

}  // namespace

PlayerController::PlayerController()
    : _isCleaningHash(engine::Animator::StringToHash("isCleaning")),
      _hasPickupHash(engine::Animator::StringToHash("hasPickup")),
      _isChoppingHash(engine::Animator::StringToHash("isChopping")),
      _velocityHash(engine::Animator::StringToHash("velocity")) {}

// --- Lifecycle ----------------------------------------------------------------------------

void PlayerController::OnCreate() {
    // Without a player input the four pointers stay null, and subscribing tests each of them
    // before use.
    if (engine::PlayerInput* input = playerInput.Get()) {
        _moveAction = input->FindAction("Move");
        _dashAction = input->FindAction("Dash");
        _pickUpAction = input->FindAction("PickUp");
        _interactAction = input->FindAction("Interact");
    }
    _interactableController = GetComponentInChildren<InteractableController>(true);
    ShowKnife(false);
    SetPlayerUniqueColor(playerColor);
}

void PlayerController::OnEnable() { SubscribeInteractableEvents(); }

void PlayerController::OnDisable() {
    UnsubscribeInteractableEvents();
    // A dash cut short by switching the avatar off must not leave it unable to dash again.
    StopRoutine(_dashRoutine);
    // A stopped routine does not reach its own lines that reset these, so its end state is set by
    // hand.
    _dashRoutine = {};
    _isDashing = false;
    _isDashingPossible = true;
}

// OnDisable leaves the action handlers in place, so they are taken off here for an avatar
// destroyed while still in control.
void PlayerController::OnDestroy() { UnsubscribeControllerEvents(); }

void PlayerController::SetPlayerUniqueColor(engine::Color color) {
    if (engine::Transform* marker = selector.Get())
        if (auto* renderer = marker->gameObject()->GetComponent<engine::MeshRenderer>())
            if (engine::Material* own = renderer->GetOwnMaterial()) own->SetMainColor(color);
    if (engine::Material* shared = playerUniqueColorMaterial.Get()) shared->SetMainColor(color);
}

// Can be called again on an active avatar: the subscription flag keeps the handlers from being
// added a second time.
void PlayerController::ActivatePlayer() {
    _isActive = true;
    SubscribeControllerEvents();
    SetShown(selector.Get(), true);
}

// Adds no action handlers, unlike ActivatePlayer: a seated chef gets its presses as direct calls,
// and a subscribed action would be a second source for them. The seat number decides which pair of
// keys ReadMovementInput reads from the next frame on.
void PlayerController::ActivateSeat(int seat) {
    _seat = seat;
    _isActive = true;
    SetShown(selector.Get(), true);
}

void PlayerController::DeactivatePlayer() {
    _isActive = false;
    UnsubscribeControllerEvents();
    // OnPhysicsStep no longer writes this parameter once the avatar is inactive, so without the
    // reset the animator would keep the last walking value.
    SetAnimatorFloat(_velocityHash, 0.0f);
    SetShown(selector.Get(), false);
}

// --- Movement -----------------------------------------------------------------------------

void PlayerController::OnFrame() {
    // Runs for inactive avatars too, so the first physics step after a switch already has a
    // current direction to work with.
    ReadMovementInput();
    movementSpeed = WalkingSpeed;
    CalculateInputDirection();
    if (!_isActive) return;
    ShowActiveHand();
}

// Seat 2 gives "h2". A number outside 0 to 4, such as -1 or 7, falls back to the solo key "h"
// instead of reading past the table. The reference points into a static table, so it stays valid
// for the caller.
const engine::Settings::Key& PlayerController::HorizontalKeyOf(int seat) {
    return HorizontalKeys[seat >= 0 && seat <= MaxSeats ? seat : SoloSeat];
}

const engine::Settings::Key& PlayerController::VerticalKeyOf(int seat) {
    return VerticalKeys[seat >= 0 && seat <= MaxSeats ? seat : SoloSeat];
}

void PlayerController::ReadMovementInput() {
    const engine::Settings& settings = GetWorld().GetSettings();
    _h = settings.GetFloat(HorizontalKeyOf(_seat), 0.0f);
    _v = settings.GetFloat(VerticalKeyOf(_seat), 0.0f);
    // Only solo chefs write the shared pair. They all read the same two keys, so the order in
    // which they run does not matter; a seated chef would overwrite the pair with its own stick.
    if (_seat == SoloSeat) {
        h = _h;
        v = _v;
    }
    engine::Log::Info(_h, "  ", _v);
}

// Stick right becomes +x and stick up becomes +z. The length is kept as it is, because the
// animation depends on how far the stick is pushed; MoveThePlayer normalizes its own copy.
void PlayerController::CalculateInputDirection() { _inputDirection = {_h, 0.0f, _v}; }

// A shared game shows neither chef's on-screen buttons: they would act on one chef outside the
// players' seats, and switching is off. A front end that turns their taps into a seat's input
// shows the first group.
void PlayerController::ShowActiveHand() {
    const InputController* controller = inputController.Get();
    // In the solo game exactly one group is shown, and without an input controller that is the
    // second, as first is then false. In a shared game the second group is hidden whatever the
    // first does.
    const bool solo = !InputController::IsCoop();
    const bool first = solo ? controller && controller->_isFirstPlayerControllerActive
                            : InputController::SeatButtonsShown();
    if (engine::GameObject* hand = hand1.Get()) hand->SetActive(first);
    if (engine::GameObject* hand = hand2.Get()) hand->SetActive(solo && !first);
}

// Moving comes first because TurnThePlayer tests the velocity that MoveThePlayer has just set.
void PlayerController::OnPhysicsStep() {
    if (!_isActive) return;
    MoveThePlayer();
    AnimatePlayerMovement();
    TurnThePlayer();
}

void PlayerController::MoveThePlayer() {
    engine::Rigidbody* body = playerRigidbody.Get();
    if (!body) return;
    // A deflection of (0.3, 0.4) normalizes to (0.6, 0.8) and gives a velocity of (3, 0, 4), which
    // is speed 5, the same as a full push in that direction.
    if (!_isDashing) {
        // Any deflection past the stick's dead zone walks at full speed.
        body->velocity = _inputDirection.Normalized() * movementSpeed;
        return;
    }
    // A dash keeps its speed; the stick steers it, and without input it goes straight on.
    const float speed = body->velocity.Length();
    // Only the direction is replaced. The speed is read back from the body in every step, so
    // whatever has slowed the body since the last one slows the dash as well. At speed 12 with the
    // stick fully right the velocity becomes (12, 0, 0).
    engine::Vec3 direction = _inputDirection.Normalized();
    if (direction.SqrLength() < NoDirectionSqrLength) direction = transform()->Forward();
    body->velocity = direction * speed;
}

// The parameter gets the squared length: half a push gives 0.25 and a full one 1. Thresholds in
// the animator have to be chosen for squared values.
void PlayerController::AnimatePlayerMovement() {
    SetAnimatorFloat(_velocityHash, _inputDirection.SqrLength());
}

void PlayerController::TurnThePlayer() {
    const engine::Rigidbody* body = playerRigidbody.Get();
    if (!body || body->velocity.Length() <= TurnMinimumSpeed) return;
    // A body can move without any stick input, as in a dash that goes straight on. A zero vector
    // gives LookRotation no direction to face, so the avatar keeps its present rotation.
    if (_inputDirection.SqrLength() < NoDirectionSqrLength) return;
    engine::Transform* own = transform();
    const engine::Quat target = engine::Quat::LookRotation(_inputDirection, engine::Vec3::Up());
    // With a step of 0.02 s the factor is 15 * 0.02 = 0.3, so each step covers 30% of the angle
    // that is left and the turn slows towards its end. A step longer than 1/15 s would give more
    // than 1; the limit makes it land on the target.
    const float factor = std::min(1.0f, TurnRate * Time().StepDelta());
    own->SetRotation(engine::Quat::Slerp(own->Rotation(), target, factor));
}

// --- Dash ---------------------------------------------------------------------------------

void PlayerController::HandleMove(const engine::CallbackContext&) {}

void PlayerController::HandleDash(const engine::CallbackContext&) { DashForMob(); }

// Does nothing from the start of one dash to the end of its cooldown, so there is at most one Dash
// routine for _dashRoutine to refer to.
void PlayerController::DashForMob() {
    if (!_isDashingPossible) return;
    _dashRoutine = StartRoutine(Dash());
}

// The push comes at once, then a wait for one physics step, 0.17 s of dashing and 0.07 s of
// cooldown at walking speed. Another dash is therefore possible about 0.24 s plus that step after
// the press.
engine::Routine PlayerController::Dash() {
    _isDashingPossible = false;
    if (engine::Rigidbody* body = playerRigidbody.Get())
        body->AddForce(transform()->Forward() * dashForce, engine::ForceMode::Force);
    if (engine::ParticleEffect* particle = dashParticle.Get()) particle->Play();
    PlaySound(dashAudio);
    // The push lands in the coming physics step, on top of that step's walking velocity.
    co_await engine::NextPhysicsStep{};
    // While this is set, MoveThePlayer keeps the speed the push gave the body; with it unset, the
    // walking velocity would overwrite the push.
    _isDashing = true;
    co_await _dashDuration;
    // The next physics step of an active avatar goes back to walking speed, before the cooldown is
    // over.
    _isDashing = false;
    co_await _dashCooldown;
    _isDashingPossible = true;
    _dashRoutine = {};
}

// --- Controller events --------------------------------------------------------------------

void PlayerController::SubscribeControllerEvents() {
    // The flag pairs every Add with one Remove, so activating twice in a row still leaves one
    // handler on each action.
    if (_hasSubscribedControllerEvents) return;
    _hasSubscribedControllerEvents = true;
    if (!playerInput.Get()) return;
    if (_moveAction) _moveAction->performed.Add<&PlayerController::HandleMove>(this);
    if (_dashAction) _dashAction->performed.Add<&PlayerController::HandleDash>(this);
    if (_pickUpAction) _pickUpAction->performed.Add<&PlayerController::HandlePickUp>(this);
    if (_interactAction) _interactAction->performed.Add<HandleInteractAction>(this);
}

void PlayerController::UnsubscribeControllerEvents() {
    if (!_hasSubscribedControllerEvents) return;
    _hasSubscribedControllerEvents = false;
    if (!playerInput.Get()) return;  // the actions went with their player input
    if (_moveAction) _moveAction->performed.Remove<&PlayerController::HandleMove>(this);
    if (_dashAction) _dashAction->performed.Remove<&PlayerController::HandleDash>(this);
    if (_pickUpAction) _pickUpAction->performed.Remove<&PlayerController::HandlePickUp>(this);
    if (_interactAction) _interactAction->performed.Remove<HandleInteractAction>(this);
}

// --- Carrying -----------------------------------------------------------------------------

void PlayerController::HandlePickUp(const engine::CallbackContext&) { PickUpOrPutDown(false); }

void PlayerController::HadlePickupForMob() { PickUpOrPutDown(true); }

// Does the same as HandlePickUp. Chopping is reached through Interact, and its on-screen toggle
// through Chop.
void PlayerController::Cutting() { PickUpOrPutDown(false); }

// The raw pointer is handed out only while the handle still finds its object, so an item destroyed
// in the chef's hands reads as empty hands.
Model::IPickable* PlayerController::CurrentPickable() const {
    return _currentPickableObject ? _currentPickable : nullptr;
}

void PlayerController::SetCurrentPickable(Model::IPickable* pickable) {
    _currentPickable = pickable;
    // Casts across from the interface to the engine object behind it. A null pickable, or one that
    // is no engine::Object, leaves the handle empty and so counts as nothing held.
    _currentPickableObject = dynamic_cast<engine::Object*>(pickable);
}

// Empty hands take a loose item or ask the station for one; full hands drop to the floor or offer
// the item to the station. Without a detector the target is null, so a held item goes to the floor
// and empty hands stay empty.
void PlayerController::PickUpOrPutDown(bool fromPickupButton) {
    InteractableController* detector = _interactableController.Get();
    Model::Interactable* target = detector ? detector->CurrentInteractable() : nullptr;
    // An interactable that is itself pickable counts as a loose item; any other is treated as a
    // station with a slot.
    auto* looseItem = dynamic_cast<Model::IPickable*>(target);
    Model::IPickable* held = CurrentPickable();

    if (!held) {
        if (looseItem) {
            SetCurrentPickable(looseItem);
            SetAnimatorBool(_hasPickupHash, true);
            PlayPickUpFeedback();
            looseItem->Pick();
            // A target exists only if the detector does, so no null test is needed here. The item
            // is taken out so that it is not offered as the thing in front while it is being
            // carried.
            detector->Remove(target);
            Carry(looseItem);
            return;
        }
        Model::IPickable* handedOut = target ? target->TryToPickUpFromSlot(nullptr) : nullptr;
        // Stored even when null, which also clears the pointer left behind by an item destroyed in
        // the hands.
        SetCurrentPickable(handedOut);
        if (!handedOut) return;
        SetAnimatorBool(_hasPickupHash, true);
        PlayPickUpFeedback();
        Carry(handedOut);
        return;
    }

    // Nothing in front, or a loose item: put ours on the floor; the two are never combined.
    if (!target || looseItem) {
        if (fromPickupButton) engine::Log::Info("Current Pick 4");
        SetAnimatorBool(_hasPickupHash, false);
        PlaySound(dropAudio);
        held->Drop();
        SetCurrentPickable(nullptr);
        return;
    }
    // A station that refuses changes nothing here: the chef keeps the item, with no sound and no
    // change of animation.
    if (target->TryToDropIntoSlot(held)) {
        SetAnimatorBool(_hasPickupHash, false);
        PlaySound(dropAudio);
        SetCurrentPickable(nullptr);
    }
}

void PlayerController::Carry(Model::IPickable* pickable) {
    engine::GameObject* item = pickable->gameObject();
    if (!item) return;
    engine::Transform* point = slot.Get() ? slot.Get() : transform();
    // The rotation is reset before parenting, so an item that lay tilted is straightened when
    // taken. As a child of the point it then follows the chef.
    item->transform()->SetPosition(point->Position());
    item->transform()->SetRotation(engine::Quat::Identity());
    item->transform()->SetParent(point, true);
}

// --- Station work -------------------------------------------------------------------------

void PlayerController::HandleInteract(const engine::CallbackContext&) { Interact(); }

void PlayerController::HandleInteract() { Interact(); }

void PlayerController::Interact() {
    InteractableController* detector = _interactableController.Get();
    if (Model::Interactable* target = detector ? detector->CurrentInteractable() : nullptr)
        target->Interact(this);
}

// Flips the chopping pose and the knife without telling any station. HandleChoppingStart and
// HandleChoppingStop drive the same two but leave chooping alone, so the toggle follows its own
// last state.
void PlayerController::Chop() {
    if (gameObject()->CompareTag("deactive")) return;
    const bool chopping = !chooping;
    SetAnimatorBool(_isChoppingHash, chopping);
    ShowKnife(chopping);
    chooping = chopping;
}

// Tied to being enabled, not to being in control: a chef left at a station after a switch still
// has to get its stop event.
void PlayerController::SubscribeInteractableEvents() {
    Appliances::ChoppingBoard::OnChoppingStart.Add<&PlayerController::HandleChoppingStart>(this);
    Appliances::ChoppingBoard::OnChoppingStop.Add<&PlayerController::HandleChoppingStop>(this);
    Appliances::Sink::OnCleanStart.Add<&PlayerController::HandleCleanStart>(this);
    Appliances::Sink::OnCleanStop.Add<&PlayerController::HandleCleanStop>(this);
}

// Has to mirror SubscribeInteractableEvents entry by entry. The events are static and outlive the
// avatar, so a handler left behind would be called on a destroyed object.
void PlayerController::UnsubscribeInteractableEvents() {
    Appliances::ChoppingBoard::OnChoppingStart.Remove<&PlayerController::HandleChoppingStart>(this);
    Appliances::ChoppingBoard::OnChoppingStop.Remove<&PlayerController::HandleChoppingStop>(this);
    Appliances::Sink::OnCleanStart.Remove<&PlayerController::HandleCleanStart>(this);
    Appliances::Sink::OnCleanStop.Remove<&PlayerController::HandleCleanStop>(this);
}

void PlayerController::HandleChoppingStart(PlayerController* playerController) {
    if (playerController != this) return;
    SetAnimatorBool(_isChoppingHash, true);
    ShowKnife(true);
}

void PlayerController::HandleChoppingStop(PlayerController* playerController) {
    if (playerController != this) return;
    SetAnimatorBool(_isChoppingHash, false);
    ShowKnife(false);
}

void PlayerController::HandleCleanStart(PlayerController* playerController) {
    if (playerController == this) SetAnimatorBool(_isCleaningHash, true);
}

void PlayerController::HandleCleanStop(PlayerController* playerController) {
    if (playerController == this) SetAnimatorBool(_isCleaningHash, false);
}

// --- Small helpers ------------------------------------------------------------------------

void PlayerController::SetAnimatorBool(int id, bool value) {
    if (engine::Animator* a = animator.Get()) a->SetBool(id, value);
}

void PlayerController::SetAnimatorFloat(int id, float value) {
    if (engine::Animator* a = animator.Get()) a->SetFloat(id, value);
}

void PlayerController::PlaySound(const engine::Handle<engine::AudioClip>& clip) {
    GetWorld().Audio().PlayOneShot(clip.Get(), 1.0f);
}

void PlayerController::PlayPickUpFeedback() {
    PlaySound(pickupAudio);
    GetWorld().Vibration().Vibrate(PickUpVibrationMs);
}

void PlayerController::ShowKnife(bool shown) { SetShown(knife.Get(), shown); }

}  // namespace Stovenic::Player

using Stovenic::Player::PlayerController;

STOVENIC_REGISTER_COMPONENT(PlayerController, "PlayerController") {
    t.Field("playerColor", &PlayerController::playerColor);
    t.Field("selector", &PlayerController::selector);
    t.Field("playerUniqueColorMaterial", &PlayerController::playerUniqueColorMaterial);
    t.Field("playerRigidbody", &PlayerController::playerRigidbody);
    t.Field("animator", &PlayerController::animator);
    t.Field("playerInput", &PlayerController::playerInput);
    t.Field("inputController", &PlayerController::inputController);
    t.Field("hand1", &PlayerController::hand1);
    t.Field("hand2", &PlayerController::hand2);
    t.Field("dashForce", &PlayerController::dashForce);
    t.Field("movementSpeed", &PlayerController::movementSpeed);
    t.Field("slot", &PlayerController::slot);
    t.Field("dashParticle", &PlayerController::dashParticle);
    t.Field("knife", &PlayerController::knife);
    t.Field("dashAudio", &PlayerController::dashAudio);
    t.Field("pickupAudio", &PlayerController::pickupAudio);
    t.Field("dropAudio", &PlayerController::dropAudio);
    t.Field("chooping", &PlayerController::chooping);
}

// These take no arguments and go around the action subscriptions, so they also work on an avatar
// for which ActivatePlayer has not run.
STOVENIC_REGISTER_OPERATION(Stovenic::Player::PlayerController, HadlePickupForMob);
STOVENIC_REGISTER_OPERATION(Stovenic::Player::PlayerController, Cutting);
STOVENIC_REGISTER_OPERATION(Stovenic::Player::PlayerController, Chop);
STOVENIC_REGISTER_OPERATION(Stovenic::Player::PlayerController, DashForMob);
// HandleInteract also has the action form; the on-screen button takes the one without arguments.
[[maybe_unused]] static const bool registeredHandleInteract =
    engine::OperationRegistry::Add<static_cast<void (PlayerController::*)()>(
        &PlayerController::HandleInteract)>("Stovenic::Player::PlayerController", "HandleInteract");
