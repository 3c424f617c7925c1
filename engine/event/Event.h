#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/event/EventScratch.h"

namespace engine {

// A multicast callback. Handlers are identified by (object, member function), so Remove undoes
// Add. Raising calls the handlers in subscription order over the list as it stood when the
// event was raised; a handler added or removed meanwhile takes effect from the next raise.
template <typename... Args>
class Event {
public:
    using Thunk = void (*)(void* target, void* extra, Args...);

    // ev.Add<&Listener::HandleX>(this)
    template <auto Member, typename Owner>
    void Add(Owner* owner) {
        entries_.push_back(Entry(owner, &MemberThunk<Member, Owner>));
    }
    template <auto Member, typename Owner>
    void Remove(Owner* owner) {
        RemoveEntry(Entry(owner, &MemberThunk<Member, Owner>));
    }

    // A free or class-wide function: ev.Add<&Class::StaticHandler>()
    template <auto Function>
    void Add() {
        entries_.push_back(Entry(nullptr, &FunctionThunk<Function>));
    }
    template <auto Function>
    void Remove() {
        RemoveEntry(Entry(nullptr, &FunctionThunk<Function>));
    }

    // A callable object that outlives its subscription (tests, UI bindings). It is identified by
    // its address.
    template <typename Callable>
    void AddCallable(Callable* callable) {
        entries_.push_back(Entry(callable, &CallableThunk<Callable>));
    }
    template <typename Callable>
    void RemoveCallable(Callable* callable) {
        RemoveEntry(Entry(callable, &CallableThunk<Callable>));
    }

    void Raise(Args... args) const {
        if (entries_.empty()) return;
        if (entries_.size() == 1) {
            // The most common case: the copy is the whole snapshot.
            const EventEntry e = entries_.front();
            reinterpret_cast<Thunk>(e.thunk)(e.target, e.extra, args...);
            return;
        }
        auto& stack = EventScratch::Stack();
        const std::size_t base = stack.size();
        stack.insert(stack.end(), entries_.begin(), entries_.end());
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            EventEntry e = stack[base + i];  // copy: a nested raise may grow the stack
            reinterpret_cast<Thunk>(e.thunk)(e.target, e.extra, args...);
        }
        stack.resize(base);
    }

    std::size_t Count() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    void Clear() { entries_.clear(); }

private:
    static EventEntry Entry(void* target, Thunk thunk) {
        return EventEntry{target, reinterpret_cast<void (*)()>(thunk), nullptr};
    }

    void RemoveEntry(const EventEntry& e) {
        // The most recent matching subscription goes first.
        auto it = std::find(entries_.rbegin(), entries_.rend(), e);
        if (it != entries_.rend()) entries_.erase(std::next(it).base());
    }

    template <auto Member, typename Owner>
    static void MemberThunk(void* target, void*, Args... args) {
        (static_cast<Owner*>(target)->*Member)(args...);
    }
    template <auto Function>
    static void FunctionThunk(void*, void*, Args... args) {
        Function(args...);
    }
    template <typename Callable>
    static void CallableThunk(void* target, void*, Args... args) {
        (*static_cast<Callable*>(target))(args...);
    }

    std::vector<EventEntry> entries_;
};

}  // namespace engine
