/*
 * Switches virtual cameras by activating and deactivating their objects, and sends a glow from
 * avatar to avatar. OnCreate finds the avatars once, from what the two player cameras follow.
 * After that the input controller's switch event or a direct call to FocusFirstPlayer leads to
 * SwitchFocus. The index remembered from the last switch decides whether the glow flies, and
 * SwitchDollyCamera resets it.
 */
#include "game/managers/CameraManager.h"

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"
#include "engine/world/World.h"

namespace Stovenic::Managers {

namespace {

// A camera is switched on and off with its object.
template <typename T>
void Switch(const engine::Handle<T>& target, bool on) {
    // A handle that resolves to nothing is skipped, so an unset camera does not stop the others
    // from being switched.
    if (T* t = target.Get()) t->gameObject()->SetActive(on);
}

engine::Handle<engine::Transform> FollowTargetOf(const engine::Handle<engine::VirtualCamera>& c) {
    const engine::VirtualCamera* camera = c.Get();
    return camera ? camera->follow : engine::Handle<engine::Transform>();
}

}  // namespace

void CameraManager::OnCreate() {
    engine::ParticleEffect* star = starGlowParticleSystem.Get();
    if (star) {
        star->Play();
        _particleSystemTransform = star->transform();
    }
    // An unset camera or one that follows nothing leaves an empty handle here, and
    // MoveStarParticle then starts no flight.
    _avatar1 = FollowTargetOf(virtualCamera1);
    _avatar2 = FollowTargetOf(virtualCamera2);
    // The effect is already playing, so it is placed on the first avatar rather than left where it
    // was authored until the first flight.
    if (engine::Transform* glow = _particleSystemTransform.Get())
        if (const engine::Transform* first = _avatar1.Get()) glow->SetPosition(first->Position());
}

void CameraManager::OnEnable() {
    // The event is static and not tied to this component's life, so OnDisable has to remove the
    // same handler.
    Player::InputController::OnSwitchPlayerController
        .Add<&CameraManager::HandleSwitchPlayerController>(this);
}

void CameraManager::OnDisable() {
    Player::InputController::OnSwitchPlayerController
        .Remove<&CameraManager::HandleSwitchPlayerController>(this);
}

void CameraManager::SwitchDollyCamera() {
    // Without this reset the next SwitchFocus would take the menu for an avatar. From the menu,
    // focusing First moves only the cameras; going on to Second then flies the glow.
    _lastActivatedPlayerController = PlayerControllerIndex::None;
    Switch(virtualCamera1, false);
    Switch(virtualCamera2, false);
    Switch(dollyCamera, true);
    Switch(dollyCameraTarget, true);  // its drift starts when it is switched on
}

void CameraManager::FocusFirstPlayer() { SwitchFocus(PlayerControllerIndex::First); }

void CameraManager::HandleSwitchPlayerController(PlayerControllerIndex playerControllerIndex) {
    SwitchFocus(playerControllerIndex);
}

void CameraManager::SwitchFocus(PlayerControllerIndex playerControllerIndex) {
    Switch(dollyCamera, false);
    Switch(dollyCameraTarget, false);
    // The star flies only between the avatars, never from the menu camera.
    const bool fromAvatar = _lastActivatedPlayerController != PlayerControllerIndex::None;
    switch (playerControllerIndex) {
        case PlayerControllerIndex::Second:
            if (fromAvatar)
                MoveStarParticle(_avatar1.Get(), _avatar2.Get(), TransitionDelayInSeconds);
            Switch(virtualCamera1, false);
            Switch(virtualCamera2, true);
            break;
        case PlayerControllerIndex::First:
            if (fromAvatar)
                MoveStarParticle(_avatar2.Get(), _avatar1.Get(), TransitionDelayInSeconds);
            Switch(virtualCamera1, true);
            Switch(virtualCamera2, false);
            break;
        default:
            engine::Log::WarningAt(gameObject(),
                                   "[CameraManager] Unexpected player controller index");
            break;
    }
    // Stored last, because the test for a flight above needs the index from before this switch.
    _lastActivatedPlayerController = playerControllerIndex;
}

// The delay is the length of the flight, not a wait before it.
void CameraManager::MoveStarParticle(engine::Transform* from, engine::Transform* to,
                                     float delayInSeconds) {
    // Played ahead of the checks below, so the effect starts even if an avatar is missing and
    // nothing flies.
    if (engine::ParticleEffect* star = starGlowParticleSystem.Get()) star->Play();
    engine::Transform* glow = _particleSystemTransform.Get();
    if (!glow || !from || !to) return;
    // The tween is given only an end position and a time, so the glow must first be put on the
    // avatar it leaves.
    glow->SetPosition(from->Position());
    // Towards where the avatar stands now; the star does not chase it.
    GetWorld().Tweens().Start(engine::TransformTweens::Position(
        *glow, to->Position(), delayInSeconds, engine::Ease::Smooth));
}

}  // namespace Stovenic::Managers

using Stovenic::Managers::CameraManager;

STOVENIC_REGISTER_COMPONENT(CameraManager, "CameraManager") {
    t.Field("virtualCamera1", &CameraManager::virtualCamera1);
    t.Field("virtualCamera2", &CameraManager::virtualCamera2);
    t.Field("dollyCamera", &CameraManager::dollyCamera);
    t.Field("dollyCameraTarget", &CameraManager::dollyCameraTarget);
    t.Field("starGlowParticleSystem", &CameraManager::starGlowParticleSystem);
}
