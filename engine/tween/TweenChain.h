#pragma once

#include "engine/core/Handle.h"
#include "engine/tween/TweenAction.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenRequest.h"

namespace engine {

class AudioClip;
class TweenSystem;

// Builds a sequence of tweens and steps: what one routine requests in one go. Make one on the
// stack where the routine requests its tweens; the calls chain.
//
// - Add(...), Sound(...), Action(...) and Wait(...) request a step. Without a join every request
//   starts at once, together with the others.
// - Join(delay) makes every step requested after it start when the step requested just before
//   the join has ended, plus `delay` seconds. Then(x) is Join().Add(x).
// - Chains are independent: the steps of one chain never hold back those of another.
// - A chain made with an owner (usually the component making it) binds its actions to that owner:
//   once the owner has died they are skipped, so lambdas capturing `this` are safe.
// - A chain links only requests made before the tween system next advances: after the routine
//   has waited (a frame or a real-time delay) the next request starts at once again and begins a
//   new sequence, as if on a fresh chain.
//
//   // Pop to 1.2, then settle, rise and fade together:
//   TweenChain(tweens)
//       .Add(TransformTweens::LocalScale(t, {1.2f, 1.2f, 1.2f}, 0.2f, Ease::Decelerate))
//       .Join()
//       .Add(TransformTweens::LocalScale(t, {1, 1, 1}, 0.2f, Ease::Smooth))
//       .Add(TransformTweens::LocalPositionY(t, 200, 2.0f, Ease::Smooth))
//       .Add(alphaTo0);
//
//   // Each one when the one before ends, and an action at the very end:
//   TweenChain(tweens).Add(a).Then(b).Then(c).Join().Action(TweenAction::Of<&Card::Done>(*this));
class TweenChain {
public:
    explicit TweenChain(TweenSystem& system) : system_(system) {}
    TweenChain(TweenSystem& system, const Object& owner) : system_(system), owner_(&owner) {}

    TweenChain& Add(const TweenRequest& request);
    TweenChain& Then(const TweenRequest& request) { return Join().Add(request); }
    TweenChain& Join(float delaySeconds = 0.0f);
    // Plays the clip once at full volume. A missing clip plays nothing but keeps its place.
    TweenChain& Sound(const AudioClip* clip);
    TweenChain& Action(TweenAction action);
    // A step that only takes time, for a join to wait on.
    TweenChain& Wait(float seconds);
    // Runs `action` when the step requested last reaches its end (not when it is replaced,
    // killed or its target dies).
    TweenChain& OnComplete(TweenAction action);

    // The step requested last, and the whole sequence, for TweenSystem::IsRunning and Kill.
    TweenHandle Last() const { return last_; }
    TweenHandle Handle() const { return chain_; }
    // Seconds from the start of the sequence until its last step ends, for routines that wait
    // for it.
    float Duration() const { return static_cast<float>(end_ - origin_); }

private:
    double BeginTimeOfNext();
    TweenHandle ChainForStep();
    TweenAction Owned(TweenAction action) const;
    void Requested(TweenHandle step, float seconds);

    TweenSystem& system_;
    engine::Handle<const Object> owner_;  // empty: actions are not bound
    TweenHandle chain_;
    TweenHandle last_;
    unsigned long long advanceCount_ = ~0ull;  // the tween system's advance the chain was made in
    double origin_ = 0.0;                      // when the sequence started, on the tween clock
    double cursor_ = 0.0;                      // when the next request starts
    double lastEnd_ = 0.0;                     // when the step requested last ends
    double end_ = 0.0;                         // when the last of all steps ends
};

}  // namespace engine
