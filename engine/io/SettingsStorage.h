#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Where stored settings live between runs: a file on desktop and phones, browser storage on the
// web. Settings hands over and takes back the whole text at once.
class SettingsStorage {
  public:
    // Missing: nothing stored yet. Failed: stored but unreadable (logged by the storage), set
    // aside before the first save. Unusable: something that is not settings holds their place
    // (logged by the storage): it is left alone and nothing is written there.
    enum class ReadResult { Read, Missing, Failed, Unusable };

    // The most stored text that is read. A few dozen keys take a kilobyte; text far past this is
    // damage, and reading it would stall the start.
    static constexpr std::size_t kMaxBytes = 1u << 20;
    // Copies of damaged settings kept at most, side by side.
    static constexpr int kMaxKeptCopies = 100;

    virtual ~SettingsStorage() = default;

    virtual ReadResult Read(std::string& text) = 0;
    // Replaces the stored text atomically: afterwards the storage holds either the old text or
    // the new one, never a mix. False on failure (logged by the storage).
    virtual bool Write(std::string_view text) = 0;
    // Keeps a copy of text that could not be read, before it is replaced, beside any copy kept
    // before. False when it could not be kept (logged by the storage): the text is then not
    // replaced yet.
    virtual bool KeepCorruptCopy(std::string_view text) = 0;
    // Moves stored data that could not even be read out of the way, kept, before it is replaced;
    // the default keeps nothing.
    virtual bool SetUnreadableAside() { return false; }
    // Names the storage in log lines (a file path).
    virtual std::string Describe() const = 0;

  protected:
    // The first of `first`, "<first>.2", "<first>.3"... that is not taken; empty when all
    // kMaxKeptCopies are.
    static std::string FreeCopyName(const std::string& first,
                                    const std::function<bool(const std::string&)>& taken);
};

}  // namespace engine
