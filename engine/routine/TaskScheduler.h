#pragma once

#include <cstdint>
#include <vector>

#include "engine/routine/Task.h"
#include "engine/time/GameTime.h"

namespace engine {

// Resumes asynchronous routines whose real-time delay is over, in the order they are due.
class TaskScheduler {
public:
    explicit TaskScheduler(const GameTime& time);
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    void Schedule(coro::coroutine_handle<Task::promise_type> routine, int milliseconds);
    void ResumeDue();
    std::size_t PendingCount() const { return pending_.size(); }
    // Drops every waiting routine (the world is shutting down).
    void CancelAll();

    static TaskScheduler* Current() { return current_; }

private:
    struct Pending {
        double due;
        std::uint64_t sequence;
        coro::coroutine_handle<Task::promise_type> routine;
    };

    const GameTime& time_;
    std::vector<Pending> pending_;
    std::vector<Pending> dueNow_;
    std::uint64_t sequence_ = 0;

    static inline TaskScheduler* current_ = nullptr;
};

}  // namespace engine

// co_await engine::Delay{ms} inside a Task.
inline auto operator co_await(engine::Delay d) {
    struct Awaiter {
        int ms;
        bool await_ready() const noexcept { return ms <= 0; }
        void await_suspend(engine::coro::coroutine_handle<engine::Task::promise_type> h) {
            engine::TaskScheduler::Current()->Schedule(h, ms);
        }
        void await_resume() const noexcept {}
    };
    return Awaiter{d.milliseconds};
}
