/*
 * Handles the end of a Task: completion, failure and cancellation along a chain of awaiting
 * routines. Links run both ways between an awaiting routine and the one it awaits, and between a
 * frame and the Task value that names it, so the far ends must be cleared before a frame is
 * destroyed. A frame that completes is destroyed by whichever comes last, its completion or the
 * loss of its Task.
 */
#include "engine/routine/Task.h"

#include <exception>

#include "engine/log/Log.h"

namespace engine {

Task Task::promise_type::get_return_object() { return Task(Handle::from_promise(*this)); }

void Task::promise_type::unhandled_exception() {
    failed = true;
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("Async routine failed: ", e.what());
    } catch (...) {
        Log::Error("Async routine failed with an unknown error");
    }
}

void Task::promise_type::FinalAwaiter::await_suspend(coro::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    p.finished = true;
    // Copied out because the frame may be destroyed below, directly or through a Task value held
    // by the awaiting routine.
    coro::coroutine_handle<> next = p.continuation;
    promise_type* awaiter = p.awaiter;
    bool failed = p.failed;
    p.continuation = nullptr;
    p.awaiter = nullptr;
    if (!p.taskObject) h.destroy();  // nobody names this frame any more
    if (awaiter) awaiter->awaitingChild = nullptr;
    if (!next) return;
    if (failed || (awaiter && awaiter->OwnerGone())) {
        // The chain ends here: a failure stops every routine that waited for this one.
        if (awaiter)
            Cancel(Handle::from_promise(*awaiter));
        else
            next.destroy();
        return;
    }
    next.resume();
}

void Task::Cancel(Handle h) {
    // Walks up the chain: if A awaits B and B awaits C, Cancel(C) destroys C, then B, then A.
    while (h) {
        promise_type& p = h.promise();
        promise_type* up = p.awaiter;
        coro::coroutine_handle<> upHandle = p.continuation;
        if (up) up->awaitingChild = nullptr;
        p.continuation = nullptr;
        p.awaiter = nullptr;
        p.finished = true;
        if (p.awaitingChild) {
            // The awaited routine runs on by itself; it must not resume this destroyed frame.
            p.awaitingChild->continuation = nullptr;
            p.awaitingChild->awaiter = nullptr;
            p.awaitingChild = nullptr;
        }
        if (p.taskObject) {
            // Without this, destroying the frame that holds the Task would run its destructor on a
            // frame already gone.
            p.taskObject->handle_ = nullptr;
            p.taskObject = nullptr;
        }
        h.destroy();
        if (up) {
            h = Handle::from_promise(*up);
        } else {
            if (upHandle) upHandle.destroy();
            h = nullptr;
        }
    }
}

Task& Task::operator=(Task&& o) noexcept {
    if (this != &o) {
        // Drops the old routine first: a finished frame is destroyed, an unfinished one runs on
        // unnamed.
        Detach();
        handle_ = o.handle_;
        o.handle_ = nullptr;
        if (handle_) handle_.promise().taskObject = this;
    }
    return *this;
}

void Task::Detach() {
    if (!handle_) return;
    promise_type& p = handle_.promise();
    p.taskObject = nullptr;
    if (p.finished) handle_.destroy();  // otherwise the frame frees itself when it completes
    handle_ = nullptr;
}

}  // namespace engine
