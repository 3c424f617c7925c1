#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// One handler of an event, stored type-erased: the subscriber and a thunk that calls its member.
struct EventEntry {
    void* target = nullptr;
    void (*thunk)() = nullptr;  // cast back to the event's own signature when called
    void* extra = nullptr;      // bound callable for lambda handlers
    bool operator==(const EventEntry&) const = default;
};

// Snapshots of handler lists taken while events are raised. Raises nest on one shared stack,
// which only grows, so a steady-state raise allocates nothing.
class EventScratch {
public:
    static std::vector<EventEntry>& Stack();
};

}  // namespace engine
