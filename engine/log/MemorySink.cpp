/*
 * Copies log lines into a list and counts them by linear scan.
 */
#include "engine/log/MemorySink.h"

#include "engine/scene/GameObject.h"

namespace engine {

void MemorySink::Write(LogLevel level, std::string_view text, const GameObject* context) {
    // Log reuses its text buffer, so the view must be copied to outlast this call.
    entries_.push_back({level, std::string(text), context ? context->Name() : std::string()});
}

int MemorySink::Count(std::string_view text) const {
    int n = 0;
    for (const auto& e : entries_) n += (e.text == text) ? 1 : 0;
    return n;
}

int MemorySink::CountLevel(LogLevel level) const {
    int n = 0;
    for (const auto& e : entries_) n += (e.level == level) ? 1 : 0;
    return n;
}

}  // namespace engine
