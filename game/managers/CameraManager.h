#pragma once

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Handle.h"
#include "engine/gfx/ParticleEffect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "game/player/InputController.h"

namespace Stovenic::Managers {

// Chooses what the player sees: the camera of the first or the second avatar, or the menu's
// dolly camera. After every switch exactly one of them is on. When the focus goes from one
// avatar to the other, a star glow flies from the one to the other.
class CameraManager : public engine::Component {
  public:
    using PlayerControllerIndex = Player::InputController::PlayerControllerIndex;

    // How long the star takes to fly between the avatars, in seconds.
    static constexpr float TransitionDelayInSeconds = 0.75f;

    // Authored.
    engine::Handle<engine::VirtualCamera> virtualCamera1;
    engine::Handle<engine::VirtualCamera> virtualCamera2;
    engine::Handle<engine::VirtualCamera> dollyCamera;
    engine::Handle<engine::Transform> dollyCameraTarget;
    engine::Handle<engine::ParticleEffect> starGlowParticleSystem;

    void SwitchDollyCamera();
    void FocusFirstPlayer();

  protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void SwitchFocus(PlayerControllerIndex playerControllerIndex);
    void HandleSwitchPlayerController(PlayerControllerIndex playerControllerIndex);
    void MoveStarParticle(engine::Transform* from, engine::Transform* to, float delayInSeconds);

    engine::Handle<engine::Transform> _particleSystemTransform;
    engine::Handle<engine::Transform> _avatar1;
    engine::Handle<engine::Transform> _avatar2;
    PlayerControllerIndex _lastActivatedPlayerController = PlayerControllerIndex::None;
};

}  // namespace Stovenic::Managers
