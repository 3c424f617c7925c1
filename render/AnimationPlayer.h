#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/gfx/Animator.h"
#include "render/Mat4.h"

namespace engine {
class Scene;
}

namespace render {

// Plays the animation sets of docs/meshes.md from the Animator parameters the game sets: the
// chef's walk, carry, chop and wash poses and the crate's lid. It only reads the animators (a
// trigger is noticed by its count, never consumed) and keeps its own smoothing state per
// animator, in game time, so a paused game holds every pose.
class AnimationPlayer {
  public:
    // What a mesh is to the animation that drives it.
    enum class Role { Body, RightHand, LeftHand, Knife, Ring, Lid };

    struct State {
        engine::Handle<engine::Animator> animator;
        bool chef = false;
        bool crate = false;
        Mat4 world;         // the animator's object, this frame
        Mat4 inverse;       // and back
        float walk = 0.0f;  // 0..1, eased
        float walkPhase = 0.0f;
        float carry = 0.0f;
        float chop = 0.0f;
        float clean = 0.0f;
        float workPhase = 0.0f;
        int lidTriggers = 0;
        float lidTime = -1.0f;  // seconds since the lid last opened; below 0: shut
    };

    AnimationPlayer();

    // Advances every animator of the scene by `gameDelta` seconds.
    void Update(const engine::Scene& scene, float gameDelta);
    // The state of an animator seen at the last Update, or nullptr.
    const State* Find(const engine::Animator* animator) const;

    // Applies the pose to a part's world placement. `partWorld` is where the scene puts the
    // part; the result is where it is drawn this frame.
    static Mat4 Pose(const State& state, Role role, const Mat4& partWorld);
    // The lid's opening angle in degrees at `t` seconds after the trigger.
    static float LidAngle(float t);

  private:
    std::vector<State> states_;
    std::vector<engine::Animator*> scratch_;
};

}  // namespace render
