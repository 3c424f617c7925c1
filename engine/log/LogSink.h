#pragma once

#include <string_view>

#include "engine/log/LogLevel.h"

namespace engine {

class GameObject;

// Receives every log line that passed the level filter.
class LogSink {
  public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view text, const GameObject* context) = 0;
    // A sink that only counts the lines of a level answers false: when no sink wants a line's
    // text, the line is never formatted and every sink is told of it through Skipped instead.
    virtual bool WantsText(LogLevel level) const {
        (void)level;
        return true;
    }
    virtual void Skipped(LogLevel level) { (void)level; }
};

}  // namespace engine
