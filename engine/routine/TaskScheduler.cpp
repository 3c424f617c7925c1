/*
 * Holds delayed routines in an unsorted list until ResumeDue moves the due ones into a second
 * list, sorts them, and resumes or cancels them. Construction, Schedule and ResumeDue make this
 * scheduler the current one, which awaiting a Delay relies on.
 */
#include "engine/routine/TaskScheduler.h"

#include <algorithm>

namespace engine {

TaskScheduler::TaskScheduler(const GameTime& time) : time_(time) {
    pending_.reserve(128);
    dueNow_.reserve(128);
    current_ = this;
}

TaskScheduler::~TaskScheduler() {
    CancelAll();
    if (current_ == this) current_ = nullptr;
}

void TaskScheduler::Schedule(coro::coroutine_handle<Task::promise_type> routine, int milliseconds) {
    current_ = this;
    pending_.push_back({time_.realTime + milliseconds / 1000.0, sequence_++, routine});
}

void TaskScheduler::ResumeDue() {
    current_ = this;
    dueNow_.clear();
    for (std::size_t i = 0; i < pending_.size();) {
        // A small tolerance keeps "1000 ms after" exact on a clock that adds 1/60 s steps.
        if (pending_[i].due <= time_.realTime + 1e-9) {
            dueNow_.push_back(pending_[i]);
            // The last entry fills the gap, so i stays put to test it next.
            pending_[i] = pending_.back();
            pending_.pop_back();
        } else {
            ++i;
        }
    }
    std::sort(dueNow_.begin(), dueNow_.end(), [](const Pending& a, const Pending& b) {
        return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
    });
    // A routine that delays again while resumed lands in pending_, so this list does not change
    // under the loop.
    for (const Pending& p : dueNow_) {
        auto routine = p.routine;  // the older coroutine library resumes only non-const handles
        if (routine.promise().OwnerGone())
            Task::Cancel(routine);
        else
            routine.resume();
    }
    dueNow_.clear();
}

void TaskScheduler::CancelAll() {
    auto pending = std::move(pending_);
    pending_.clear();
    for (const Pending& p : pending) Task::Cancel(p.routine);
}

}  // namespace engine
