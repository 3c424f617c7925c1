#pragma once

#include <string>
#include <vector>

#include "engine/log/LogLevel.h"
#include "engine/log/LogSink.h"
#include "engine/log/TextFormat.h"

namespace engine {

class GameObject;

// The game's log: three levels, an optional context object, any number of sinks. The level
// filter is checked before a single character is formatted, and so is whether any sink wants
// the text (a sink may only count lines); the text is built in one reused buffer, so a filtered
// or steady-state line allocates nothing.
class Log {
  public:
    static void SetLevel(LogLevel level) { level_ = level; }
    static LogLevel Level() { return level_; }
    static bool Enabled(LogLevel level) { return level >= level_ && !sinks_.empty(); }

    static void AddSink(LogSink* sink);
    static void RemoveSink(LogSink* sink);

    template <typename... Parts>
    static void Info(const Parts&... parts) {
        Write(LogLevel::Info, nullptr, parts...);
    }
    template <typename... Parts>
    static void Warning(const Parts&... parts) {
        Write(LogLevel::Warning, nullptr, parts...);
    }
    template <typename... Parts>
    static void Error(const Parts&... parts) {
        Write(LogLevel::Error, nullptr, parts...);
    }

    template <typename... Parts>
    static void InfoAt(const GameObject* context, const Parts&... parts) {
        Write(LogLevel::Info, context, parts...);
    }
    template <typename... Parts>
    static void WarningAt(const GameObject* context, const Parts&... parts) {
        Write(LogLevel::Warning, context, parts...);
    }
    template <typename... Parts>
    static void ErrorAt(const GameObject* context, const Parts&... parts) {
        Write(LogLevel::Error, context, parts...);
    }

    template <typename... Parts>
    static void Write(LogLevel level, const GameObject* context, const Parts&... parts) {
        if (!Enabled(level)) return;
        if (!TextWanted(level)) {
            Skip(level);
            return;
        }
        std::string& buf = Buffer(depth_);
        ++depth_;
        buf.clear();
        TextFormat::AppendAll(buf, parts...);
        Dispatch(level, buf, context);
        --depth_;
    }

  private:
    static std::string& Buffer(int depth);
    static bool TextWanted(LogLevel level);
    static void Skip(LogLevel level);
    static void Dispatch(LogLevel level, const std::string& text, const GameObject* context);

    static inline LogLevel level_ = LogLevel::Warning;
    static inline std::vector<LogSink*> sinks_;
    static inline int depth_ = 0;
};

}  // namespace engine
