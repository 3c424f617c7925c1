/*
 * Steps coroutines held in reusable slots. Start puts a routine in a slot and runs its first step;
 * a co_await inside it records a wait in its promise, and the frame and physics passes resume the
 * routines whose wait is over, in start order. The await functions read the clock through the
 * current scheduler, so one must exist before a routine runs.
 */
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/routine/FramePool.h"

namespace engine {

namespace {
// Frames for the routines and tasks of a level in play are set aside before the first one
// starts: every size class up to this many bytes keeps this many blocks ready. Optimised
// builds of the game need fewer than half of them at the busiest moment of a level.
constexpr std::size_t kReadyFrameBytes = 512;
constexpr std::size_t kReadyFramesPerClass = 24;
}  // namespace

void Routine::promise_type::unhandled_exception() {
    // The exception ends here: the coroutine goes on to its final suspend, done() turns true and
    // StepSlot frees the slot.
    failed = true;
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("Routine failed: ", e.what());
    } catch (...) {
        Log::Error("Routine failed with an unknown error");
    }
}

coro::suspend_always Routine::promise_type::await_transform(NextFrame) {
    const GameTime& t = RoutineScheduler::Current()->Time();
    wait = {RoutineWait::Kind::Frame, 0.0, t.frameCount};
    return {};
}

coro::suspend_always Routine::promise_type::await_transform(NextPhysicsStep) {
    const GameTime& t = RoutineScheduler::Current()->Time();
    wait = {RoutineWait::Kind::Physics, 0.0, t.frameCount};
    return {};
}

coro::suspend_always Routine::promise_type::await_transform(const Wait& w) {
    const GameTime& t = RoutineScheduler::Current()->Time();
    // At time 10.0, a wait of 1.5 seconds gives a target of 11.5. The frame number is kept too, so
    // a wait of zero still ends no earlier than the next frame.
    wait = {RoutineWait::Kind::Seconds, t.time + static_cast<double>(w.Seconds()), t.frameCount};
    return {};
}

RoutineScheduler::RoutineScheduler(const GameTime& time) : time_(time) {
    FramePool::Reserve(kReadyFrameBytes, kReadyFramesPerClass);
    slots_.reserve(256);
    order_.reserve(256);
    freeSlots_.reserve(256);
    current_ = this;
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& s : slots_)
        if (s.inUse && s.coroutine) s.coroutine.destroy();
    if (current_ == this) current_ = nullptr;
}

RoutineHandle RoutineScheduler::Start(Routine routine, const Component* owner) {
    if (!routine.Valid()) return {};
    current_ = this;
    std::uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back({});
    }
    Slot& slot = slots_[index];
    slot.coroutine = routine.Release();
    slot.owner = owner;
    slot.inUse = true;
    slot.running = false;
    slot.stopRequested = false;
    // Taken before the first step, which may free the slot and change its generation, or move
    // slots_ in memory.
    RoutineHandle handle{index, slot.generation};
    order_.push_back(index);
    if (StepSlot(index)) return {};
    return handle;
}

bool RoutineScheduler::StepSlot(std::uint32_t index) {
    {
        Slot& slot = slots_[index];
        slot.running = true;
        slot.coroutine.promise().wait = {};
        Routine::Handle h = slot.coroutine;
        h.resume();  // may start routines and grow slots_, so re-read the slot below
    }
    Slot& slot = slots_[index];
    slot.running = false;
    if (slot.coroutine.done() || slot.stopRequested) {
        FreeSlot(index);
        return true;
    }
    return false;
}

void RoutineScheduler::FreeSlot(std::uint32_t index) {
    Slot& slot = slots_[index];
    if (slot.coroutine) slot.coroutine.destroy();
    slot.coroutine = nullptr;
    slot.owner = nullptr;
    slot.inUse = false;
    slot.stopRequested = false;
    // Makes older handles to this slot stale: one with generation 1 no longer matches 2. Zero is
    // skipped on wrap-around because it means no routine.
    if (++slot.generation == 0) slot.generation = 1;
    freeSlots_.push_back(index);
    // The entry is overwritten rather than erased while a pass walks order_ by index; erasing
    // would shift the rest and make the pass skip a routine. The mark also keeps a reused slot
    // from running at its old position.
    auto it = std::find(order_.begin(), order_.end(), index);
    if (it != order_.end()) *it = UINT32_MAX;  // compacted after the current pass
    if (resumeDepth_ == 0) order_.erase(std::remove(order_.begin(), order_.end(), UINT32_MAX), order_.end());
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!IsRunning(handle)) return;
    Slot& slot = slots_[handle.slot];
    // A routine that stops itself is still executing, and its frame cannot be destroyed under it.
    if (slot.running) {
        slot.stopRequested = true;  // freed when it suspends
        return;
    }
    FreeSlot(handle.slot);
}

void RoutineScheduler::StopAllOwnedBy(const Component* owner) {
    for (std::uint32_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        if (!s.inUse || s.owner != owner) continue;
        if (s.running)
            s.stopRequested = true;
        else
            FreeSlot(i);
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    if (!handle || handle.slot >= slots_.size()) return false;
    const Slot& s = slots_[handle.slot];
    // A routine with a pending stop already counts as not running, though RunningCount() includes
    // it until its slot is freed.
    return s.inUse && s.generation == handle.generation && !s.stopRequested;
}

std::size_t RoutineScheduler::RunningCount() const { return slots_.size() - freeSlots_.size(); }

bool RoutineScheduler::IsDue(const Slot& slot, RoutineWait::Kind phase) const {
    // The running check matters when a routine triggers a pass itself: resuming a coroutine that
    // is not suspended is undefined.
    if (!slot.inUse || slot.running || slot.stopRequested) return false;
    const RoutineWait& w = slot.coroutine.promise().wait;
    if (w.kind != phase) {
        // Timed waits are checked in the frame phase only.
        if (!(phase == RoutineWait::Kind::Frame && w.kind == RoutineWait::Kind::Seconds)) return false;
    }
    switch (w.kind) {
        // A routine that suspended in frame 7 has afterFrame 7 and is due from frame 8.
        case RoutineWait::Kind::Frame: return time_.frameCount > w.afterFrame;
        case RoutineWait::Kind::Seconds: return time_.frameCount > w.afterFrame && time_.time >= w.until;
        case RoutineWait::Kind::Physics: return true;
        case RoutineWait::Kind::None: return false;
    }
    return false;
}

void RoutineScheduler::ResumeDue(RoutineWait::Kind phase) {
    current_ = this;
    ++resumeDepth_;
    // Fixed up front, so routines started during the pass wait for a later one; a new physics wait
    // would otherwise be due at once. Earlier entries stay in place because order_ is not
    // compacted while resumeDepth_ is above zero.
    const std::size_t count = order_.size();
    for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t index = order_[i];
        if (index == UINT32_MAX) continue;
        if (IsDue(slots_[index], phase)) StepSlot(index);
    }
    --resumeDepth_;
    if (resumeDepth_ == 0) order_.erase(std::remove(order_.begin(), order_.end(), UINT32_MAX), order_.end());
}

void RoutineScheduler::ResumeFrameRoutines() { ResumeDue(RoutineWait::Kind::Frame); }

void RoutineScheduler::ResumePhysicsRoutines() { ResumeDue(RoutineWait::Kind::Physics); }

}  // namespace engine
