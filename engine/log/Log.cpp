#include "engine/log/Log.h"

#include <algorithm>

namespace engine {

void Log::AddSink(LogSink* sink) {
    if (sink && std::find(sinks_.begin(), sinks_.end(), sink) == sinks_.end())
        sinks_.push_back(sink);
}

void Log::RemoveSink(LogSink* sink) {
    sinks_.erase(std::remove(sinks_.begin(), sinks_.end(), sink), sinks_.end());
}

std::string& Log::Buffer(int depth) {
    // A nested line (a sink that logs) gets its own buffer; the common case reuses the first.
    static std::string buffers[4];
    return buffers[depth & 3];
}

bool Log::TextWanted(LogLevel level) {
    for (const LogSink* sink : sinks_)
        if (sink->WantsText(level)) return true;
    return false;
}

void Log::Skip(LogLevel level) {
    for (std::size_t i = 0; i < sinks_.size(); ++i) sinks_[i]->Skipped(level);
}

void Log::Dispatch(LogLevel level, const std::string& text, const GameObject* context) {
    for (std::size_t i = 0; i < sinks_.size(); ++i) sinks_[i]->Write(level, text, context);
}

}  // namespace engine
