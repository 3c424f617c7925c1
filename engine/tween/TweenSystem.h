#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/tween/Easing.h"
#include "engine/tween/TweenAction.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenRequest.h"

namespace engine {

class World;
class AudioClip;

// Runs every tween and tween step on real time: the world advances it once a frame after the
// after-all-updates steps, so tweens go on at time scale 0 and on inactive objects.
//
// Rules the game relies on:
// - A tween moves one property of one object from its value when the tween begins to a target.
//   Steps requested during a frame begin at this frame's tween step, with time counted from the
//   request; a tween with a start offset (behind a join) begins when its time has come. Steps
//   requested by actions while the tweens advance begin at the next advance, their time still
//   counted from the request.
// - A tween replaces, when it begins, every older tween of the same property of the same object
//   (see TweenProperty for identity), whether that one is running or still waiting. The replaced
//   tween ends without its on-complete action.
// - A tween whose target object has died is dropped silently, also without its on-complete.
// - Steps are planned on a timeline when they are requested (see TweenChain): a step that is
//   replaced or dropped leaves its slot in the timeline, so the steps joined after it start when
//   it would have ended.
//
// Steps live in pooled, reserved storage; advancing allocates nothing unless more steps are alive
// than ever before.
class TweenSystem {
public:
    explicit TweenSystem(World& world);
    ~TweenSystem();
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    // Advances every tween by one frame of real time; called by the world.
    void Advance(float realDelta);
    // Drops every tween and step without running anything.
    void Clear();

    // A tween on its own, starting now; `onComplete` runs when it reaches its target.
    TweenHandle Start(const TweenRequest& request, TweenAction onComplete = {});

    // True while the tween, step or chain is waiting or running.
    bool IsRunning(TweenHandle handle) const;
    // Stops a tween, step or a whole chain where it is, without on-complete actions.
    void Kill(TweenHandle handle);
    // Stops every tween that moves a property of `target`.
    void KillTweensOf(const Object& target);

    // Steps waiting or running.
    std::size_t ActiveCount() const { return activeCount_; }
    // Makes room for this many live steps, so that reaching them allocates nothing.
    void Reserve(std::size_t steps);
    // Seconds of real time the tweens have advanced since the system was made.
    double Now() const { return now_; }

private:
    friend class TweenChain;

    enum class StepKind : std::uint8_t { Tween, Sound, Action, Wait };
    enum class StepState : std::uint8_t { Free, Waiting, Running, Dead };
    static constexpr std::uint32_t kNoIndex = 0xFFFFFFFFu;

    struct Step {
        double beginAt = 0.0;      // on the tween clock
        std::uint64_t order = 0;   // request order; a tween replaces older ones only
        Object* target = nullptr;  // the moved object, or the sound's clip
        const TweenPropertyKind* property = nullptr;
        std::uintptr_t param = 0;
        TweenRequest::ErasedFn get = nullptr;
        TweenRequest::ErasedFn set = nullptr;
        float from[4] = {};
        float to[4] = {};
        float duration = 0.0f;
        std::uint32_t targetSlot = 0;
        std::uint32_t targetGeneration = 0;
        std::uint32_t generation = 1;
        std::uint32_t chain = kNoIndex;
        std::uint32_t action = kNoIndex;        // what an action step runs
        std::uint32_t onComplete = kNoIndex;    // runs when the step reaches its end
        std::uint32_t prevOnTarget = kNoIndex;  // tweens of the same target slot
        std::uint32_t nextOnTarget = kNoIndex;
        StepKind type = StepKind::Wait;
        StepState state = StepState::Free;
        TweenValueKind valueKind = TweenValueKind::Float;
        Ease ease = Ease::Linear;
    };

    struct Chain {
        std::uint32_t generation = 1;
        std::uint32_t liveSteps = 0;
        bool inUse = false;
    };

    // Used by TweenChain.
    double RequestTime() const;
    std::uint64_t AdvanceCount() const { return advanceCount_; }
    TweenHandle NewChain();
    bool IsChainAlive(TweenHandle chain) const;
    TweenHandle AddTween(const TweenRequest& request, double beginAt, TweenHandle chain);
    TweenHandle AddSound(const AudioClip* clip, double beginAt, TweenHandle chain);
    TweenHandle AddAction(TweenAction action, double beginAt, TweenHandle chain);
    TweenHandle AddWait(float seconds, double beginAt, TweenHandle chain);
    void SetOnComplete(TweenHandle step, TweenAction action);

    std::uint32_t AcquireStep(StepKind kind, double beginAt, float duration, TweenHandle chain);
    std::uint32_t StoreAction(TweenAction action);
    void RunAndFreeAction(std::uint32_t slot);
    void FreeAction(std::uint32_t slot);
    bool TargetAlive(const Step& step) const;
    bool Begin(std::uint32_t index);
    void Update(std::uint32_t index);
    void Apply(Step& step, float progress);
    void CaptureStart(Step& step);
    void ReplaceOlder(std::uint32_t index);
    void Finish(std::uint32_t index, bool completed);
    void LinkToTarget(std::uint32_t index);
    void UnlinkFromTarget(std::uint32_t index);
    void ReleaseChainStep(std::uint32_t chain);
    void CompactActive();
    void EnsureSlotList(std::uint32_t slot);

    World& world_;
    std::vector<Step> steps_;
    std::vector<std::uint32_t> freeSteps_;
    std::vector<std::uint32_t> active_;        // live step indices in request order
    std::vector<std::uint32_t> tweensBySlot_;  // first tween of each object slot
    std::vector<Chain> chains_;
    std::vector<std::uint32_t> freeChains_;
    std::vector<TweenAction> actions_;
    std::vector<std::uint32_t> freeActions_;
    std::size_t activeCount_ = 0;
    bool hasDead_ = false;
    std::uint64_t nextOrder_ = 0;
    std::uint64_t advanceCount_ = 0;
    std::uint64_t clears_ = 0;
    long long worldFrameAtAdvance_ = 0;
    double now_ = 0.0;
};

}  // namespace engine
