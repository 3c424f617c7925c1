/*
 * Turns animator parameters into eased weights and running phases, kept per animator, and builds
 * part matrices from them. Update has to run before the drawing, as it also stores each object's
 * matrix and inverse; Find then hands out the state and Pose reads it without changing it. The
 * states sit in a vector that Update may shrink or grow, so a pointer from Find holds only until
 * the next Update.
 */
#include "render/AnimationPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Scene.h"
#include "render/WorldMatrix.h"

namespace render {

using engine::Quat;
using engine::Vec3;

namespace {

struct Ids {
    int velocity = engine::Animator::StringToHash("velocity");
    int hasPickup = engine::Animator::StringToHash("hasPickup");
    int isChopping = engine::Animator::StringToHash("isChopping");
    int isCleaning = engine::Animator::StringToHash("isCleaning");
    int open = engine::Animator::StringToHash("Open");
};

const Ids& ParameterIds() {
    static const Ids ids;
    return ids;
}

// Moves `value` towards `target` at `rate` per second.
float Approach(float value, float target, float rate, float dt) {
    // The min and max below stop at the target: from 0.95 towards 1 with a step of 0.1 gives 1,
    // not 1.05.
    const float step = rate * dt;
    if (value < target) return std::min(target, value + step);
    return std::max(target, value - step);
}

Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

// Being squared, 0.01 stands for a stick pushed a tenth of the way.
constexpr float kWalkThreshold = 0.01f;  // "velocity" is the stick's squared length

}  // namespace

AnimationPlayer::AnimationPlayer() {
    states_.reserve(32);
    scratch_.reserve(32);
}

void AnimationPlayer::Update(const engine::Scene& scene, float gameDelta) {
    // Forget animators that went away.
    states_.erase(std::remove_if(states_.begin(), states_.end(),
                                 [](const State& s) { return !s.animator.Get(); }),
                  states_.end());
    scratch_.clear();
    scene.FindAllActive<engine::Animator>(scratch_);
    const Ids& id = ParameterIds();
    const float dt = std::max(gameDelta, 0.0f);
    for (engine::Animator* animator : scratch_) {
        auto it = std::find_if(states_.begin(), states_.end(),
                               [&](const State& s) { return s.animator.Get() == animator; });
        if (it == states_.end()) {
            State fresh;
            fresh.animator = animator;
            // Starts from the present count, so triggers set before the animator was first seen
            // don't open the lid.
            fresh.lidTriggers = animator->TriggerCount(id.open);
            states_.push_back(fresh);
            it = states_.end() - 1;
        }
        State& s = *it;
        s.chef = animator->controller == "chef";
        s.crate = animator->controller == "crate";
        s.world = WorldMatrix(*animator->transform());
        s.inverse = s.world.Inverse();
        const float k = dt * std::max(animator->speed, 0.0f);
        const bool walking = animator->GetFloat(id.velocity) > kWalkThreshold;
        // At 6 per second a full change takes a sixth of a second of the animator's time.
        s.walk = Approach(s.walk, walking ? 1.0f : 0.0f, 6.0f, k);
        // Wraps after eight whole turns, where the sine repeats, so the pose doesn't jump and the
        // phase stays small enough to be precise.
        if (s.walk > 0.0f) s.walkPhase = std::fmod(s.walkPhase + k * 11.0f, 6.2831853f * 8.0f);
        s.carry = Approach(s.carry, animator->GetBool(id.hasPickup) ? 1.0f : 0.0f, 7.0f, k);
        s.chop = Approach(s.chop, animator->GetBool(id.isChopping) ? 1.0f : 0.0f, 6.0f, k);
        s.clean = Approach(s.clean, animator->GetBool(id.isCleaning) ? 1.0f : 0.0f, 6.0f, k);
        if (s.chop > 0.0f || s.clean > 0.0f)
            s.workPhase = std::fmod(s.workPhase + k * 14.0f, 6.2831853f * 8.0f);
        const int triggers = animator->TriggerCount(id.open);
        // A new trigger restarts the opening from shut, even halfway through; several within one
        // frame count as one.
        if (triggers != s.lidTriggers) {
            s.lidTriggers = triggers;
            s.lidTime = 0.0f;
        } else if (s.lidTime >= 0.0f) {
            s.lidTime += k;
            // LidAngle is already 0 from 0.7 seconds on, so ending at 1 causes no visible jump.
            if (s.lidTime > 1.0f) s.lidTime = -1.0f;
        }
    }
}

const AnimationPlayer::State* AnimationPlayer::Find(const engine::Animator* animator) const {
    for (const State& s : states_)
        if (s.animator.Get() == animator) return &s;
    return nullptr;
}

float AnimationPlayer::LidAngle(float t) {
    // Opens until 0.15 s, stays at 100 degrees until 0.45 s and is shut at 0.7 s. At 0.575 s f is
    // 0.5, which leaves 75 degrees.
    constexpr float kOpen = 100.0f, kUp = 0.15f, kHold = 0.45f, kShut = 0.7f;
    if (t < 0.0f || t >= kShut) return 0.0f;
    if (t < kUp) return kOpen * (t / kUp);
    if (t < kHold) return kOpen;
    const float f = (t - kHold) / (kShut - kHold);
    return kOpen * (1.0f - f * f);  // falls faster as it shuts
}

Mat4 AnimationPlayer::Pose(const State& s, Role role, const Mat4& partWorld) {
    if (role == Role::Lid) {
        if (s.lidTime < 0.0f) return partWorld;
        // Lifts the front about the hinge, the lid's own origin.
        return partWorld * Mat4::Rotation(Quat::AngleAxis(-LidAngle(s.lidTime), Vec3::Right()));
    }
    if (!s.chef || role == Role::Ring) return partWorld;

    // The absolute value gives two bounces per turn of the phase, one for each step.
    const float bob = s.walk * std::fabs(std::sin(s.walkPhase)) * 0.06f;
    const float lean = s.walk * 7.0f + s.carry * 2.0f;
    const Mat4 body =
        Mat4::Translation({0, bob, 0}) * Mat4::Rotation(Quat::AngleAxis(lean, Vec3::Right()));
    // The part relative to the chef, so that bob and lean act about the chef's origin and not the
    // world's.
    const Mat4 local = s.inverse * partWorld;
    if (role == Role::Body) return s.world * body * local;

    const float work = std::sin(s.workPhase);
    const float busy = std::max({s.carry, s.chop, s.clean});
    if (role == Role::Knife) {
        const Vec3 lift{0, 0.07f * work * s.chop, 0};
        const Mat4 swing =
            Mat4::Rotation(Quat::AngleAxis(25.0f * (0.5f + 0.5f * work) * s.chop, Vec3::Right()));
        // The swing stands to the right of the local placement and so turns the knife about its
        // own origin, while the lift moves it in the chef's space.
        return s.world * body * Mat4::Translation(lift) * local * swing;
    }

    const bool right = role == Role::RightHand;
    const float side = right ? 1.0f : -1.0f;
    const Vec3 rest = local.TranslationPart();
    Vec3 at = rest;
    // The blends run in turn and the later one wins: with chop at 1 nothing of the carry position
    // is left.
    at = Lerp(at, {0.2f * side, 0.4f, 0.3f}, s.carry);
    const Vec3 chopAt =
        right ? Vec3{0.14f, 0.42f + 0.07f * work, 0.33f} : Vec3{-0.14f, 0.38f, 0.3f};
    at = Lerp(at, chopAt, s.chop);
    at =
        Lerp(at, {0.13f * side, 0.36f + 0.02f * work * side, 0.32f + 0.05f * work * side}, s.clean);
    // Arms swing against each other while walking with empty hands.
    at.z += side * 0.07f * std::sin(s.walkPhase) * s.walk * (1.0f - busy);
    // Only the offset from the rest position is added, so the hand keeps its own rotation and
    // scale.
    return s.world * body * Mat4::Translation(at - rest) * local;
}

}  // namespace render
