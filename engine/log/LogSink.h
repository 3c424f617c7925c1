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
};

}  // namespace engine
