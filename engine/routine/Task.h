#pragma once

#include <cstdint>
#include <type_traits>
#include <utility>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/routine/CoroutineSupport.h"
#include "engine/routine/FramePool.h"

namespace engine {

class TaskScheduler;

// Awaitable real-time delay in whole milliseconds; it runs on while the game is paused.
struct Delay {
    int milliseconds = 0;
};

// An asynchronous routine. It starts running at once, awaits Delays and other Tasks, and always
// resumes on the main thread from the frame loop. A member routine of a scene object is bound to
// it: once that object is destroyed, the routine is dropped at its next resume instead of
// touching freed memory. A failure is logged and ends the routine and every routine awaiting it.
class Task {
public:
    struct promise_type {
        Object* owner = nullptr;  // the object whose member this routine is, if any
        std::uint32_t ownerSlot = 0;
        std::uint32_t ownerGeneration = 0;
        coro::coroutine_handle<> continuation{};
        promise_type* awaiter = nullptr;  // the awaiting routine's promise, for cancellation
        promise_type* awaitingChild = nullptr;  // the routine this one waits for, if any
        Task* taskObject = nullptr;       // the Task value naming this frame, if one still does
        bool finished = false;
        bool failed = false;

        promise_type() = default;
        // Member coroutines receive their object first; bind to it when it is a scene object.
        template <typename Self, typename... Args>
            requires std::is_base_of_v<Object, std::remove_cvref_t<Self>>
        explicit promise_type(Self& self, Args&&...) {
            Bind(&self);
        }
        template <typename Self, typename... Args>
            requires std::is_base_of_v<Object, std::remove_cvref_t<Self>>
        explicit promise_type(Self* self, Args&&...) {
            Bind(self);
        }
        template <typename First, typename... Args>
            requires(!std::is_base_of_v<Object, std::remove_cvref_t<std::remove_pointer_t<std::remove_cvref_t<First>>>>)
        explicit promise_type(First&&, Args&&...) {}

        void Bind(Object* o) {
            owner = o;
            ownerSlot = o->SlotIndex();
            ownerGeneration = o->SlotGeneration();
        }
        bool OwnerGone() const { return owner && !Object::IsAlive(ownerSlot, ownerGeneration); }

        Task get_return_object();
        coro::suspend_never initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() const noexcept { return false; }
            // Resumes the awaiting routine directly (no symmetric transfer: the web target has no tail
            // calls); chains are a few routines deep.
            void await_suspend(coro::coroutine_handle<promise_type> h) noexcept;
            void await_resume() const noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        static void* operator new(std::size_t size) { return FramePool::Allocate(size); }
        static void operator delete(void* p, std::size_t size) { FramePool::Free(p, size); }
    };

    using Handle = coro::coroutine_handle<promise_type>;

    Task() = default;
    Task(Task&& o) noexcept : handle_(o.handle_) {
        o.handle_ = nullptr;
        if (handle_) handle_.promise().taskObject = this;
    }
    Task& operator=(Task&& o) noexcept;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Detach(); }

    bool IsCompleted() const { return !handle_ || handle_.promise().finished; }
    bool IsFaulted() const { return handle_ && handle_.promise().failed; }

    // Awaiting a Task resumes the awaiting routine when it completes.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.promise().finished; }
        void await_suspend(coro::coroutine_handle<promise_type> parent) noexcept {
            child.promise().continuation = parent;
            child.promise().awaiter = &parent.promise();
            parent.promise().awaitingChild = &child.promise();
        }
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const noexcept { return Awaiter{handle_}; }

    // Drops every suspended routine of destroyed objects and destroys finished frames; called by
    // the scheduler.
    static void Cancel(Handle h);

private:
    friend struct promise_type;
    explicit Task(Handle h) : handle_(h) { handle_.promise().taskObject = this; }
    void Detach();

    Handle handle_{};
};

}  // namespace engine
