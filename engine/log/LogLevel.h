/*
 * Numbers log levels by rising severity, so a filter can compare them, and gives each a short
 * text.
 */
#pragma once

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

inline const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "INFO";
        case LogLevel::Warning: return "WARN";
        case LogLevel::Error: return "ERROR";
    }
    return "?";
}

}  // namespace engine
