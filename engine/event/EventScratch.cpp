/*
 * Provides the single process-wide snapshot stack, created on first use with capacity for 256
 * entries.
 */
#include "engine/event/EventScratch.h"

namespace engine {

std::vector<EventEntry>& EventScratch::Stack() {
    static std::vector<EventEntry> stack = [] {
        std::vector<EventEntry> s;
        s.reserve(256);
        return s;
    }();
    return stack;
}

}  // namespace engine
