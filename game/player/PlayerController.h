#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Handle.h"
#include "engine/gfx/Animator.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/ParticleEffect.h"
#include "engine/input/CallbackContext.h"
#include "engine/input/InputAction.h"
#include "engine/input/PlayerInput.h"
#include "engine/io/Settings.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Wait.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/model/IPickable.h"

namespace Stovenic::Player {

class InputController;
class InteractableController;

// A chef avatar. Movement comes from the on-screen stick through the stored settings "h" and
// "v", which every avatar reads every frame; only the active avatar moves on the physics step,
// dashes, picks up, puts down and works at the station its detector has chosen. On phones the
// on-screen buttons call the public operations without arguments, on whichever avatar the
// scene binds them to.
class PlayerController : public engine::Component {
  public:
    // Authored.
    engine::Color playerColor = engine::Color::White();
    engine::Handle<engine::Transform> selector;  // shown only while this avatar is in control
    engine::Handle<engine::Material> playerUniqueColorMaterial;
    engine::Handle<engine::Rigidbody> playerRigidbody;
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::PlayerInput> playerInput;
    engine::Handle<InputController> inputController;
    engine::Handle<engine::GameObject> hand1;
    engine::Handle<engine::GameObject> hand2;
    float dashForce = 900.0f;
    float movementSpeed = 5.0f;              // put back to 5 every frame
    engine::Handle<engine::Transform> slot;  // where a carried item sits
    engine::Handle<engine::ParticleEffect> dashParticle;
    engine::Handle<engine::Transform> knife;
    engine::Handle<engine::AudioClip> dashAudio;
    engine::Handle<engine::AudioClip> pickupAudio;
    engine::Handle<engine::AudioClip> dropAudio;

    // The on-screen chop toggle.
    bool chooping = false;

    // The latest stick deflection, shared by both avatars in the solo game.
    static inline float h = 0.0f;
    static inline float v = 0.0f;

    // Seats of a shared game are numbered from 1; 0 is the solo game, where every chef follows
    // the one stick in "h" and "v" (which the on-screen stick writes). Each seat has keys of its
    // own, "h1"/"v1" to "h4"/"v4".
    static constexpr int SoloSeat = 0;
    static constexpr int MaxSeats = 4;
    static const engine::Settings::Key& HorizontalKeyOf(int seat);
    static const engine::Settings::Key& VerticalKeyOf(int seat);

    static constexpr float DashDurationSeconds = 0.17f;
    static constexpr float DashCooldownSeconds = 0.07f;
    // A short buzz on phones when the hands take something.
    static constexpr int PickUpVibrationMs = 20;

    PlayerController();

    void ActivatePlayer();
    void DeactivatePlayer();
    // A shared game: this chef moves by its seat's stick and takes its presses from the input
    // controller, at the same time as the other seats' chefs.
    void ActivateSeat(int seat);
    int Seat() const { return _seat; }

    // Action handlers.
    void HandleMove(const engine::CallbackContext& context);
    void HandleDash(const engine::CallbackContext& context);
    void HandlePickUp(const engine::CallbackContext& context);
    void HandleInteract(const engine::CallbackContext& context);

    // On-screen buttons.
    void HadlePickupForMob();
    void Cutting();
    void HandleInteract();
    void Chop();
    // The dash action's work for the on-screen dash button.
    void DashForMob();

    // Station events; each acts only when it names this avatar.
    void HandleChoppingStart(PlayerController* playerController);
    void HandleChoppingStop(PlayerController* playerController);
    void HandleCleanStart(PlayerController* playerController);
    void HandleCleanStop(PlayerController* playerController);

    // Read by tests and the HUD.
    bool IsActive() const { return _isActive; }
    bool IsDashing() const { return _isDashing; }
    bool IsDashingPossible() const { return _isDashingPossible; }
    engine::Vec3 InputDirection() const { return _inputDirection; }
    Model::IPickable* CurrentPickable() const;
    InteractableController* GetInteractableController() const {
        return _interactableController.Get();
    }

  protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnFrame() override;
    void OnPhysicsStep() override;

  private:
    void SetPlayerUniqueColor(engine::Color color);
    void ReadMovementInput();
    void CalculateInputDirection();
    void ShowActiveHand();
    void MoveThePlayer();
    void AnimatePlayerMovement();
    void TurnThePlayer();
    engine::Routine Dash();

    void SubscribeControllerEvents();
    void UnsubscribeControllerEvents();
    void SubscribeInteractableEvents();
    void UnsubscribeInteractableEvents();

    // Pick up or put down; the on-screen pick-up button also logs its drop to the floor.
    void PickUpOrPutDown(bool fromPickupButton);
    void Carry(Model::IPickable* pickable);
    void SetCurrentPickable(Model::IPickable* pickable);
    void Interact();

    void SetAnimatorBool(int id, bool value);
    void SetAnimatorFloat(int id, float value);
    void PlaySound(const engine::Handle<engine::AudioClip>& clip);
    void PlayPickUpFeedback();
    void ShowKnife(bool shown);

    const int _isCleaningHash;
    const int _hasPickupHash;
    const int _isChoppingHash;
    const int _velocityHash;

    // Owned by the player input's maps; touched only while playerInput is alive.
    engine::InputAction* _moveAction = nullptr;
    engine::InputAction* _dashAction = nullptr;
    engine::InputAction* _pickUpAction = nullptr;
    engine::InputAction* _interactAction = nullptr;

    bool _isDashing = false;
    bool _isDashingPossible = true;
    const engine::Wait _dashDuration{DashDurationSeconds};
    const engine::Wait _dashCooldown{DashCooldownSeconds};
    engine::RoutineHandle _dashRoutine;

    engine::Handle<InteractableController> _interactableController;
    bool _isActive = false;
    Model::IPickable* _currentPickable = nullptr;
    engine::Handle<engine::Object> _currentPickableObject;  // tells a destroyed item apart
    engine::Vec3 _inputDirection{};
    bool _hasSubscribedControllerEvents = false;
    int _seat = SoloSeat;
    float _h = 0.0f;  // this chef's latest stick deflection
    float _v = 0.0f;
};

}  // namespace Stovenic::Player
