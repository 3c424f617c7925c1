#pragma once

#include <string>
#include <string_view>

#include "engine/io/SettingsStorage.h"

namespace engine {

// Stored text kept in memory: for tests, the simulator, and platforms without a place to save.
class MemorySettingsStorage : public SettingsStorage {
  public:
    MemorySettingsStorage() = default;
    explicit MemorySettingsStorage(std::string text) : text_(std::move(text)), present_(true) {}

    ReadResult Read(std::string& text) override;
    bool Write(std::string_view text) override;
    bool KeepCorruptCopy(std::string_view text) override;
    std::string Describe() const override { return "memory"; }

    bool Present() const { return present_; }
    const std::string& Text() const { return text_; }
    const std::string& CorruptCopy() const { return corruptCopy_; }
    int WriteCount() const { return writes_; }

  private:
    std::string text_;
    std::string corruptCopy_;
    bool present_ = false;
    int writes_ = 0;
};

}  // namespace engine
