#pragma once

#include <cstdint>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/time/GameTime.h"

namespace engine {

class Component;

// Owns every running frame-stepped routine and resumes each one when its wait is over.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const GameTime& time);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the first step at once; returns an empty handle when the routine ended in that step.
    RoutineHandle Start(Routine routine, const Component* owner);
    void Stop(RoutineHandle handle);
    void StopAllOwnedBy(const Component* owner);
    bool IsRunning(RoutineHandle handle) const;
    std::size_t RunningCount() const;

    // Frame loop: routines waiting for the next frame or for game seconds.
    void ResumeFrameRoutines();
    // Physics loop: routines waiting for the end of a physics step.
    void ResumePhysicsRoutines();

    const GameTime& Time() const { return time_; }
    static RoutineScheduler* Current() { return current_; }

private:
    struct Slot {
        Routine::Handle coroutine{};
        const Component* owner = nullptr;
        std::uint32_t generation = 1;
        bool inUse = false;
        bool running = false;
        bool stopRequested = false;
    };

    bool StepSlot(std::uint32_t index);  // true when the routine is finished and freed
    void FreeSlot(std::uint32_t index);
    bool IsDue(const Slot& slot, RoutineWait::Kind phase) const;
    void ResumeDue(RoutineWait::Kind phase);

    const GameTime& time_;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<std::uint32_t> order_;  // slots in start order
    int resumeDepth_ = 0;

    static inline RoutineScheduler* current_ = nullptr;
};

}  // namespace engine
