#pragma once

#include <string>
#include <string_view>

#include "engine/io/SettingsStorage.h"

namespace web {

// Stored settings in the browser's local storage, under one key per game. Replacing a key's
// value is atomic in every browser, so a write leaves the old text or the new one. Browsers that
// refuse storage (private modes, a full quota) are reported once and the game runs on with its
// settings in memory. A value that cannot be read is kept under "<key>.corrupt", or
// "<key>.corrupt.2" (and so on) beside copies kept before.
class LocalSettingsStorage : public engine::SettingsStorage {
  public:
    explicit LocalSettingsStorage(std::string key = "stovenic-settings") : key_(std::move(key)) {}

    ReadResult Read(std::string& text) override;
    bool Write(std::string_view text) override;
    bool KeepCorruptCopy(std::string_view text) override;
    std::string Describe() const override { return "localStorage[\"" + key_ + "\"]"; }

    const std::string& Key() const { return key_; }
    std::string CorruptKey() const { return key_ + ".corrupt"; }

  private:
    bool Store(const std::string& key, std::string_view text);
    // The first of "<key>.corrupt", "<key>.corrupt.2"... not taken; empty (logged) when all are.
    std::string FreeCopyKey() const;

    std::string key_;
    bool writeFailureReported_ = false;
};

}  // namespace web
