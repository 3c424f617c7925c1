#pragma once

#include <cstdint>
#include <exception>

#include "engine/routine/CoroutineSupport.h"
#include "engine/routine/FramePool.h"
#include "engine/routine/Wait.h"

namespace engine {

class RoutineScheduler;

// How a suspended routine wants to be resumed.
struct RoutineWait {
    enum class Kind { None, Frame, Seconds, Physics } kind = Kind::None;
    double until = 0.0;          // game clock target, for Seconds
    long long afterFrame = 0;    // never resumes in the frame it suspended in
};

// A frame-stepped routine: a coroutine that yields NextFrame, a Wait or NextPhysicsStep. It does
// nothing until a component starts it; the first step then runs inside the start call.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        bool failed = false;

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        coro::suspend_always await_transform(NextFrame);
        coro::suspend_always await_transform(NextPhysicsStep);
        coro::suspend_always await_transform(const Wait& w);

        static void* operator new(std::size_t size) { return FramePool::Allocate(size); }
        static void operator delete(void* p, std::size_t size) { FramePool::Free(p, size); }
    };

    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = o.handle_;
            o.handle_ = nullptr;
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Hands the coroutine over to the scheduler.
    Handle Release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }
    bool Valid() const { return static_cast<bool>(handle_); }

private:
    Handle handle_{};
};

// Names a started routine. Stopping through it is idempotent; a stopped routine never resumes.
struct RoutineHandle {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;  // 0: no routine
    explicit operator bool() const { return generation != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace engine
