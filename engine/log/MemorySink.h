#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/log/Log.h"

namespace engine {

// Keeps every line in memory; tests read them back. Registers itself while it lives.
class MemorySink : public LogSink {
public:
    struct Entry {
        LogLevel level;
        std::string text;
        std::string contextName;  // empty when the line named no object
    };

    MemorySink() { Log::AddSink(this); }
    ~MemorySink() override { Log::RemoveSink(this); }
    MemorySink(const MemorySink&) = delete;
    MemorySink& operator=(const MemorySink&) = delete;

    void Write(LogLevel level, std::string_view text, const GameObject* context) override;

    const std::vector<Entry>& Entries() const { return entries_; }
    void Clear() { entries_.clear(); }
    int Count(std::string_view text) const;
    int CountLevel(LogLevel level) const;
    bool Contains(std::string_view text) const { return Count(text) > 0; }

private:
    std::vector<Entry> entries_;
};

}  // namespace engine
