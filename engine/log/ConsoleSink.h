#pragma once

#include <cstdio>

#include "engine/log/Log.h"

namespace engine {

// Writes "LEVEL text" lines to a C stream (stderr by default).
class ConsoleSink : public LogSink {
public:
    explicit ConsoleSink(std::FILE* stream = stderr) : stream_(stream) {}
    void Write(LogLevel level, std::string_view text, const GameObject* context) override;

private:
    std::FILE* stream_;
};

}  // namespace engine
