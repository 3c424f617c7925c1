#pragma once

#include <string>
#include <string_view>

namespace engine {

// Where stored settings live between runs: a file on desktop and phones, browser storage on the
// web. Settings hands over and takes back the whole text at once.
class SettingsStorage {
  public:
    enum class ReadResult { Read, Missing, Failed };

    virtual ~SettingsStorage() = default;

    // Missing: nothing stored yet. Failed: stored but unreadable (logged by the storage).
    virtual ReadResult Read(std::string& text) = 0;
    // Replaces the stored text atomically: afterwards the storage holds either the old text or
    // the new one, never a mix. False on failure (logged by the storage).
    virtual bool Write(std::string_view text) = 0;
    // Keeps a copy of text that could not be read, before it is replaced; the default keeps none.
    virtual bool KeepCorruptCopy(std::string_view /*text*/) { return false; }
    // Moves stored data that could not even be read out of the way, kept, before it is replaced;
    // the default keeps nothing.
    virtual bool SetUnreadableAside() { return false; }
    // Names the storage in log lines (a file path).
    virtual std::string Describe() const = 0;
};

}  // namespace engine
