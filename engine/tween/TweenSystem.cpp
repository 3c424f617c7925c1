/*
 * Turns requests into pooled steps and plays them on a real-time clock. A request takes a slot in
 * steps_ and joins active_; Advance walks active_ in request order, begins the steps that are due
 * and updates them, and Finish retires a step from either place or from a kill. A finished slot
 * stays Dead in active_ until CompactActive hands it back, so indices hold still during the walk.
 * Actions run from inside that walk and may add steps, kill them or clear the system, so code that
 * runs one afterwards relies on indices and generations, not on references into the pools.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/math/Mathf.h"
#include "engine/world/World.h"

namespace engine {

namespace {

// Frame times are sums of rounded deltas; a step whose time is this close counts as reached.
constexpr double kTimeEpsilon = 1e-5;

constexpr std::size_t kInitialSteps = 256;
constexpr std::size_t kInitialObjectSlots = 1024;
constexpr std::size_t kInitialChains = 64;
constexpr std::size_t kInitialActions = 64;

// The erased pointer must be cast back to the exact type it was made from, since calling a
// function through another type is undefined. V therefore has to be the type that the step's
// valueKind names.
template <typename V>
V Get(TweenRequest::ErasedFn get, Object& target, std::uintptr_t param) {
    return reinterpret_cast<typename TweenProperty<V>::Getter>(get)(target, param);
}

template <typename V>
void Set(TweenRequest::ErasedFn set, Object& target, std::uintptr_t param, V value) {
    reinterpret_cast<typename TweenProperty<V>::Setter>(set)(target, param, value);
}

template <typename V>
void CaptureInto(TweenRequest::ErasedFn get, Object& target, std::uintptr_t param, float* out) {
    TweenValueTraits<V>::Pack(Get<V>(get, target, param), out);
}

void LerpInto(const float* from, const float* to, int count, float p, float* out) {
    for (int i = 0; i < count; ++i) out[i] = from[i] + (to[i] - from[i]) * p;
}

// Spherical interpolation that also extrapolates, so an elastic rotation overshoots too.
Quat SlerpUnclamped(Quat a, Quat b, float t) {
    float d = Quat::Dot(a, b);
    // A quaternion and its negation are the same rotation, so a negative dot product means the
    // long way round. Flipping b turns a dot of -0.8 into 0.8 and takes the shorter arc.
    if (d < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    float wa = 1.0f - t;
    float wb = t;
    // Near-parallel rotations make sin(theta) almost zero, so above this limit the plain weights 1
    // - t and t are kept and the normalisation below restores unit length. It also keeps a dot
    // that rounding pushed past 1 away from Acos.
    if (d < 0.9995f) {
        float theta = Mathf::Acos(d);
        float s = Mathf::Sin(theta);
        wa = Mathf::Sin((1.0f - t) * theta) / s;
        wb = Mathf::Sin(t * theta) / s;
    }
    return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
        .Normalized();
}

template <typename T>
void ReserveAtLeast(std::vector<T>& v, std::size_t n) {
    if (v.capacity() < n) v.reserve(n);
}

}  // namespace

// Starting from the world's present frame count makes requests in this same frame use now_
// unchanged.
TweenSystem::TweenSystem(World& world)
    : world_(world), worldFrameAtAdvance_(world.Time().frameCount) {
    Reserve(kInitialSteps);
    tweensBySlot_.assign(kInitialObjectSlots, kNoIndex);
    chains_.reserve(kInitialChains);
    freeChains_.reserve(kInitialChains);
    actions_.reserve(kInitialActions);
    freeActions_.reserve(kInitialActions);
}

TweenSystem::~TweenSystem() = default;

void TweenSystem::Reserve(std::size_t steps) {
    ReserveAtLeast(steps_, steps);
    ReserveAtLeast(freeSteps_, steps);
    ReserveAtLeast(active_, steps);
}

double TweenSystem::RequestTime() const {
    // Inside a frame that has not reached its tween step yet, the tween clock is about to move
    // on by this frame's delta; a request made now counts from the frame's time.
    const GameTime& t = world_.Time();
    // With now_ at 2.0 and a frame delta of 0.02, a request made before this frame's Advance is
    // stamped 2.02, so it has zero elapsed time when that Advance brings the clock to 2.02. After
    // the Advance the frame counts match and now_ is used as it is.
    return t.frameCount != worldFrameAtAdvance_ ? now_ + t.realDeltaTime : now_;
}

// --- requests ---------------------------------------------------------------------------------

TweenHandle TweenSystem::Start(const TweenRequest& request, TweenAction onComplete) {
    // The empty handle has its chain flag unset, so the step belongs to no chain.
    TweenHandle h = AddTween(request, RequestTime(), {});
    SetOnComplete(h, onComplete);
    return h;
}

// Takes a free slot or grows the pool, and leaves the step Waiting at the end of active_. Growing
// may move steps_, so callers must fetch their Step reference after this call. If the chain has
// already ended, the step simply runs on its own.
std::uint32_t TweenSystem::AcquireStep(StepKind type, double beginAt, float duration,
                                       TweenHandle chain) {
    std::uint32_t index;
    if (!freeSteps_.empty()) {
        index = freeSteps_.back();
        freeSteps_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(steps_.size());
        steps_.emplace_back();
        Reserve(steps_.capacity());  // keeps the free list and active list from growing later
    }
    Step& s = steps_[index];
    // The generation has to survive the reset. If a handle names slot 5 at generation 3, Finish
    // raises the slot to 4 and reuse keeps 4, so the old handle still reads as not running.
    std::uint32_t generation = s.generation;
    s = Step{};
    s.generation = generation;
    s.type = type;
    s.state = StepState::Waiting;
    s.beginAt = beginAt;
    s.duration = std::max(0.0f, duration);
    s.order = nextOrder_++;
    if (IsChainAlive(chain)) {
        s.chain = chain.index;
        ++chains_[chain.index].liveSteps;
    }
    active_.push_back(index);
    ++activeCount_;
    return index;
}

TweenHandle TweenSystem::AddTween(const TweenRequest& request, double beginAt, TweenHandle chain) {
    // An unusable request becomes a wait of the same length, so the handle stays valid, an
    // on-complete still runs and the time it takes up is unchanged.
    if (!request.IsValid()) return AddWait(request.Seconds(), beginAt, chain);
    std::uint32_t index = AcquireStep(StepKind::Tween, beginAt, request.Seconds(), chain);
    Step& s = steps_[index];
    s.target = request.target_;
    // Slot and generation are copied while the object is known to exist; later checks compare
    // these numbers and need not read through the pointer.
    s.targetSlot = request.target_->SlotIndex();
    s.targetGeneration = request.target_->SlotGeneration();
    s.property = request.kind_;
    s.param = request.param_;
    s.get = request.get_;
    s.set = request.set_;
    std::copy(std::begin(request.to_), std::end(request.to_), s.to);
    s.valueKind = request.valueKind_;
    s.ease = request.ease_;
    LinkToTarget(index);
    return {index, s.generation, false};
}

TweenHandle TweenSystem::AddSound(const AudioClip* clip, double beginAt, TweenHandle chain) {
    std::uint32_t index = AcquireStep(StepKind::Sound, beginAt, 0.0f, chain);
    Step& s = steps_[index];
    // Without a clip the target stays null, and the step then begins and ends at its time without
    // playing anything.
    if (clip) {
        s.target = const_cast<AudioClip*>(clip);
        s.targetSlot = clip->SlotIndex();
        s.targetGeneration = clip->SlotGeneration();
    }
    return {index, s.generation, false};
}

TweenHandle TweenSystem::AddAction(TweenAction action, double beginAt, TweenHandle chain) {
    // An empty action is stored as kNoIndex, which gives a step that runs nothing but still
    // completes.
    std::uint32_t stored = StoreAction(action);
    std::uint32_t index = AcquireStep(StepKind::Action, beginAt, 0.0f, chain);
    steps_[index].action = stored;
    return {index, steps_[index].generation, false};
}

TweenHandle TweenSystem::AddWait(float seconds, double beginAt, TweenHandle chain) {
    std::uint32_t index = AcquireStep(StepKind::Wait, beginAt, seconds, chain);
    return {index, steps_[index].generation, false};
}

// A second call replaces the first action, whose slot is freed without running. Empty actions,
// chain handles and steps that have ended are ignored.
void TweenSystem::SetOnComplete(TweenHandle step, TweenAction action) {
    if (!action || step.chain || !IsRunning(step)) return;
    std::uint32_t stored = StoreAction(action);
    Step& s = steps_[step.index];
    FreeAction(s.onComplete);
    s.onComplete = stored;
}

// --- chains and actions -------------------------------------------------------------------------

TweenHandle TweenSystem::NewChain() {
    std::uint32_t index;
    if (!freeChains_.empty()) {
        index = freeChains_.back();
        freeChains_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(chains_.size());
        chains_.emplace_back();
        ReserveAtLeast(freeChains_, chains_.capacity());
    }
    // The slot's generation was already raised when its last chain ended, so handles to that chain
    // do not match the new one. IsRunning stays false until a first step is added.
    Chain& c = chains_[index];
    c.inUse = true;
    c.liveSteps = 0;
    return {index, c.generation, true};
}

bool TweenSystem::IsChainAlive(TweenHandle chain) const {
    return chain.chain && chain.index < chains_.size() && chains_[chain.index].inUse &&
           chains_[chain.index].generation == chain.generation;
}

// Ends the chain when its last live step goes: with two live steps the first call leaves 1 and
// returns, the second reaches 0, raises the generation and frees the slot.
void TweenSystem::ReleaseChainStep(std::uint32_t chain) {
    if (chain == kNoIndex) return;
    Chain& c = chains_[chain];
    if (--c.liveSteps > 0) return;
    c.inUse = false;
    ++c.generation;
    freeChains_.push_back(chain);
}

std::uint32_t TweenSystem::StoreAction(TweenAction action) {
    if (!action) return kNoIndex;
    if (!freeActions_.empty()) {
        std::uint32_t slot = freeActions_.back();
        freeActions_.pop_back();
        actions_[slot] = action;
        return slot;
    }
    actions_.push_back(action);
    ReserveAtLeast(freeActions_, actions_.capacity());
    return static_cast<std::uint32_t>(actions_.size() - 1);
}

void TweenSystem::FreeAction(std::uint32_t slot) {
    if (slot == kNoIndex) return;
    // Overwriting the slot drops the stored action now instead of holding it until the slot is
    // reused.
    actions_[slot] = TweenAction{};
    freeActions_.push_back(slot);
}

void TweenSystem::RunAndFreeAction(std::uint32_t slot) {
    if (slot == kNoIndex) return;
    // Freed before it runs: the action may request tweens, which may reuse or move the pool.
    TweenAction action = actions_[slot];
    FreeAction(slot);
    action.Run();
}

// --- the per-object lists used for replacement
// ----------------------------------------------------

void TweenSystem::EnsureSlotList(std::uint32_t slot) {
    if (slot < tweensBySlot_.size()) return;
    // Doubling keeps growth rare, while slot + 1 covers a far jump: from 1024 entries, slot 1024
    // gives 2048 and slot 5000 gives 5001. New entries start as empty lists.
    tweensBySlot_.resize(std::max<std::size_t>(slot + 1, tweensBySlot_.size() * 2), kNoIndex);
}

// Pushes the tween on the front of its slot's doubly linked list. The list is keyed by slot alone,
// so it can hold tweens of an earlier object that used the same slot; readers must compare
// targetGeneration as well.
void TweenSystem::LinkToTarget(std::uint32_t index) {
    Step& s = steps_[index];
    EnsureSlotList(s.targetSlot);
    std::uint32_t& head = tweensBySlot_[s.targetSlot];
    s.prevOnTarget = kNoIndex;
    s.nextOnTarget = head;
    if (head != kNoIndex) steps_[head].prevOnTarget = index;
    head = index;
}

void TweenSystem::UnlinkFromTarget(std::uint32_t index) {
    Step& s = steps_[index];
    // A step without a predecessor is the head of its list, so the table entry has to move on
    // instead.
    if (s.prevOnTarget != kNoIndex)
        steps_[s.prevOnTarget].nextOnTarget = s.nextOnTarget;
    else
        tweensBySlot_[s.targetSlot] = s.nextOnTarget;
    if (s.nextOnTarget != kNoIndex) steps_[s.nextOnTarget].prevOnTarget = s.prevOnTarget;
    s.prevOnTarget = s.nextOnTarget = kNoIndex;
}

// Order decides, not start time. If tweens with orders 3, 7 and 9 share an identity and 7 begins,
// 3 is ended whether waiting or running, while 9 stays and replaces 7 when its own turn comes.
void TweenSystem::ReplaceOlder(std::uint32_t index) {
    const Step& newer = steps_[index];
    std::uint32_t j = tweensBySlot_[newer.targetSlot];
    while (j != kNoIndex) {
        const Step& older = steps_[j];
        // Saved first because Finish unlinks the step and resets its links. Finishing with false
        // runs no action, so neither the list nor the pool changes otherwise and both references
        // stay valid.
        std::uint32_t next = older.nextOnTarget;
        if (j != index && older.order < newer.order &&
            older.targetGeneration == newer.targetGeneration && older.property == newer.property &&
            older.param == newer.param)
            Finish(j, false);
        j = next;
    }
}

// --- running
// --------------------------------------------------------------------------------------

bool TweenSystem::TargetAlive(const Step& step) const {
    return step.target && Object::IsAlive(step.targetSlot, step.targetGeneration);
}

// Reads the starting value when the tween begins, not when it was requested, so a replacing tween
// carries on from wherever the older one left the property.
void TweenSystem::CaptureStart(Step& s) {
    Object& target = *s.target;
    switch (s.valueKind) {
        case TweenValueKind::Float:
            return CaptureInto<float>(s.get, target, s.param, s.from);
        case TweenValueKind::Vec2:
            return CaptureInto<Vec2>(s.get, target, s.param, s.from);
        case TweenValueKind::Vec3:
            return CaptureInto<Vec3>(s.get, target, s.param, s.from);
        case TweenValueKind::Quat:
            return CaptureInto<Quat>(s.get, target, s.param, s.from);
        case TweenValueKind::Color:
            return CaptureInto<Color>(s.get, target, s.param, s.from);
    }
}

// Writes the value at eased progress p, which may lie outside 0 to 1 for eases that overshoot. For
// a float going from 10 to 20, p = 0.5 writes 15 and p = 1.1 writes 21.
void TweenSystem::Apply(Step& s, float p) {
    Object& target = *s.target;
    float v[4];
    switch (s.valueKind) {
        case TweenValueKind::Float:
            return Set<float>(s.set, target, s.param, s.from[0] + (s.to[0] - s.from[0]) * p);
        case TweenValueKind::Vec2:
            LerpInto(s.from, s.to, 2, p, v);
            return Set<Vec2>(s.set, target, s.param, TweenValueTraits<Vec2>::Unpack(v));
        case TweenValueKind::Vec3:
            LerpInto(s.from, s.to, 3, p, v);
            return Set<Vec3>(s.set, target, s.param, TweenValueTraits<Vec3>::Unpack(v));
        case TweenValueKind::Color:
            LerpInto(s.from, s.to, 4, p, v);
            return Set<Color>(s.set, target, s.param, TweenValueTraits<Color>::Unpack(v));
        case TweenValueKind::Quat: {
            Quat from = TweenValueTraits<Quat>::Unpack(s.from);
            Quat to = TweenValueTraits<Quat>::Unpack(s.to);
            // At the end the requested rotation is written exactly as given, without the sign flip
            // or rounding that the interpolation can bring.
            return Set<Quat>(s.set, target, s.param, p == 1.0f ? to : SlerpUnclamped(from, to, p));
        }
    }
}

// Moves a due step from Waiting to Running and does its one-time work. False means the step was
// dropped; after true, Advance calls Update in the same pass, which is how sounds and actions with
// zero duration end at once.
bool TweenSystem::Begin(std::uint32_t index) {
    Step& s = steps_[index];
    switch (s.type) {
        case StepKind::Tween:
            if (!TargetAlive(s)) {
                Finish(index, false);
                return false;
            }
            CaptureStart(s);
            s.state = StepState::Running;
            ReplaceOlder(index);
            return true;
        case StepKind::Sound:
            s.state = StepState::Running;
            if (TargetAlive(s)) world_.Audio().PlayOneShot(static_cast<AudioClip*>(s.target), 1.0f);
            return true;
        case StepKind::Action: {
            s.state = StepState::Running;
            // The slot is taken out of the step before the action runs. Otherwise Finish would
            // free it a second time, either after the action or when the action kills its own
            // step.
            std::uint32_t action = s.action;
            s.action = kNoIndex;
            RunAndFreeAction(action);  // `s` may be stale after this
            return true;
        }
        case StepKind::Wait:
            s.state = StepState::Running;
            return true;
    }
    return false;
}

void TweenSystem::Update(std::uint32_t index) {
    Step& s = steps_[index];
    if (s.state != StepState::Running) return;  // killed by the action it just ran
    if (s.type == StepKind::Tween && !TargetAlive(s)) {
        Finish(index, false);
        return;
    }
    double elapsed = now_ - s.beginAt;
    // The tolerance lets a 0.5 second step end at 0.499995 elapsed instead of one frame late. A
    // zero duration is caught here too, so the division below never sees it.
    if (elapsed + kTimeEpsilon >= s.duration) {
        if (s.type == StepKind::Tween) Apply(s, 1.0f);
        Finish(index, true);
        return;
    }
    if (s.type == StepKind::Tween)
        Apply(s, Easing::Evaluate(s.ease, static_cast<float>(elapsed / s.duration)));
}

// Retires a waiting or running step once; later calls return at the state check. Raising the
// generation makes its handles stale at once, but the slot stays in active_ as Dead.
void TweenSystem::Finish(std::uint32_t index, bool completed) {
    Step& s = steps_[index];
    if (s.state != StepState::Waiting && s.state != StepState::Running) return;
    s.state = StepState::Dead;
    ++s.generation;
    if (s.type == StepKind::Tween) UnlinkFromTarget(index);
    FreeAction(s.action);
    s.action = kNoIndex;
    std::uint32_t onComplete = s.onComplete;
    s.onComplete = kNoIndex;
    std::uint32_t chain = s.chain;
    s.chain = kNoIndex;
    --activeCount_;
    hasDead_ = true;
    // The chain is released before the action runs, so an on-complete on the chain's last live
    // step already sees the chain as ended and may reuse its slot.
    ReleaseChainStep(chain);
    if (completed)
        RunAndFreeAction(onComplete);  // `s` may be stale after this
    else
        FreeAction(onComplete);
}

// Gives dead slots back after the walk. Were Finish to do it, an action could reuse a slot whose
// old entry is still in active_, and the index would be listed twice. std::remove_if keeps the
// order of the rest, so active_ stays in request order.
void TweenSystem::CompactActive() {
    if (!hasDead_) return;
    hasDead_ = false;
    auto kept = std::remove_if(active_.begin(), active_.end(), [this](std::uint32_t index) {
        Step& s = steps_[index];
        if (s.state != StepState::Dead) return false;
        s.state = StepState::Free;
        freeSteps_.push_back(index);
        return true;
    });
    active_.erase(kept, active_.end());
}

void TweenSystem::Advance(float realDelta) {
    ++advanceCount_;
    now_ += std::max(0.0f, realDelta);
    // Recorded before any action runs, so that RequestTime, called from an action, returns now_
    // and does not add this frame's delta again.
    worldFrameAtAdvance_ = world_.Time().frameCount;
    // Steps requested while this runs (by actions) wait for the next advance; their time still
    // counts from now.
    const std::size_t count = active_.size();
    const std::uint64_t clears = clears_;
    for (std::size_t i = 0; i < count && clears == clears_; ++i) {  // an action may Clear()
        std::uint32_t index = active_[i];
        StepState state = steps_[index].state;
        if (state == StepState::Waiting) {
            // A step due at 2.0 when the clock reaches 2.05 begins now and is updated with 0.05
            // seconds already elapsed, so late frames do not stretch a timeline.
            if (now_ + kTimeEpsilon < steps_[index].beginAt) continue;
            if (!Begin(index)) continue;
        } else if (state != StepState::Running) {
            continue;
        }
        // By index, because an action run in Begin may have moved steps_ or ended this step.
        Update(index);
    }
    CompactActive();
}

// --- control
// --------------------------------------------------------------------------------------

bool TweenSystem::IsRunning(TweenHandle handle) const {
    if (handle.IsNone()) return false;
    if (handle.chain) return IsChainAlive(handle) && chains_[handle.index].liveSteps > 0;
    if (handle.index >= steps_.size()) return false;
    const Step& s = steps_[handle.index];
    return s.generation == handle.generation &&
           (s.state == StepState::Waiting || s.state == StepState::Running);
}

void TweenSystem::Kill(TweenHandle handle) {
    if (!handle.chain) {
        if (IsRunning(handle)) Finish(handle.index, false);
        return;
    }
    if (!IsChainAlive(handle)) return;
    // Finishing with false runs no action and leaves active_ untouched, so the loop can go on over
    // it. Dead steps have lost their chain index and do not match.
    for (std::uint32_t index : active_)
        if (steps_[index].chain == handle.index) Finish(index, false);
}

void TweenSystem::KillTweensOf(const Object& target) {
    std::uint32_t slot = target.SlotIndex();
    // A slot past the table's end has had no tween linked. Sound steps are not in these lists, so
    // passing a clip does not stop its sound.
    if (slot >= tweensBySlot_.size()) return;
    std::uint32_t j = tweensBySlot_[slot];
    while (j != kNoIndex) {
        std::uint32_t next = steps_[j].nextOnTarget;
        if (steps_[j].targetGeneration == target.SlotGeneration()) Finish(j, false);
        j = next;
    }
}

// Resets the pools in place without running actions; the clock and the request order carry on.
// Raising clears_ tells an Advance in progress that its indices and count no longer apply.
void TweenSystem::Clear() {
    ++clears_;
    for (std::uint32_t index : active_) {
        Step& s = steps_[index];
        // Dead entries had their generation raised in Finish, so only live ones need it here to
        // make their handles stale.
        if (s.state == StepState::Waiting || s.state == StepState::Running) ++s.generation;
        s.state = StepState::Free;
        freeSteps_.push_back(index);
    }
    active_.clear();
    activeCount_ = 0;
    hasDead_ = false;
    std::fill(tweensBySlot_.begin(), tweensBySlot_.end(), kNoIndex);
    for (std::uint32_t i = 0; i < chains_.size(); ++i) {
        // Chains not in use are already on the free list; pushing them again would hand one slot
        // to two chains.
        if (!chains_[i].inUse) continue;
        chains_[i].inUse = false;
        ++chains_[i].generation;
        freeChains_.push_back(i);
    }
    // Emptied first because the loop lists every slot again, including those that were already
    // free.
    freeActions_.clear();
    for (std::uint32_t i = 0; i < actions_.size(); ++i) {
        actions_[i] = TweenAction{};
        freeActions_.push_back(i);
    }
}

}  // namespace engine
