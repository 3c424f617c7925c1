#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/SettingsStorage.h"

namespace engine {

// Stored settings: float values by key ("h" and "v" carry the on-screen joystick). Values live in
// memory; a storage (a file given by the front end) keeps them between runs. Without a storage
// (the default: tests and the simulator) nothing is written anywhere.
//
// Setting a key that exists allocates nothing, and nothing is written until Save(), which the
// front ends call on quit and from time to time. A stored text that cannot be read (or one far
// larger than settings take) counts as empty, is reported once, and is left as it is until the
// next save that has something to write; that save keeps the unreadable text aside first, beside
// any copy kept before. Where something other than settings holds the storage's place (a folder
// named like the file), it is said once and nothing is ever written there.
//
// File form: a header line, one "key=value" line per key in key order, and an end line with the
// number of keys, so that a cut-off file is recognised:
//   stovenic-settings 1
//   h=0.5
//   v=-1
//   end 2
class Settings {
  public:
    // A key read or written every frame (the stick's "h" and "v"): it remembers where its value
    // was found, so a lookup compares that one key instead of searching. The place is checked
    // on every use, so any change to the settings in between is safe. The name must outlive it.
    class Key {
      public:
        constexpr explicit Key(std::string_view name) : name_(name) {}
        std::string_view Name() const { return name_; }

      private:
        friend class Settings;
        std::string_view name_;
        mutable std::size_t place_ = 0;
    };

    Settings();
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    float GetFloat(const Key& key, float defaultValue = 0.0f) const;
    // Keys must be non-empty and hold no '=', line break or leading/trailing space; other keys
    // are refused with an error line.
    void SetFloat(std::string_view key, float value);
    void SetFloat(const Key& key, float value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    std::size_t Count() const { return entries_.size(); }

    // Uses the file at path from now on and reads it, replacing the values in memory. A missing
    // file reads as empty; an empty path means memory only. False when the file was unreadable or
    // corrupt (one warning line).
    bool Load(const std::string& path);
    // The same with any storage (browser storage on the web, memory in tests).
    bool Load(std::unique_ptr<SettingsStorage> storage);
    // Writes the values when they changed since the last load or save. True when nothing needed
    // writing, when there is no storage, or when the write succeeded; false when the storage
    // could not take them, or when the load found that nothing can be written there.
    bool Save();

    bool HasStorage() const { return storage_ != nullptr; }
    SettingsStorage* Storage() const { return storage_.get(); }
    bool HasUnsavedChanges() const { return dirty_; }

    // The text form above, and reading it back; a false Parse leaves `error` saying what is wrong.
    static std::string Format(const Settings& settings);
    static bool Parse(std::string_view text, Settings& into, std::string& error);

    static constexpr std::string_view kHeader = "stovenic-settings 1";
    static constexpr std::size_t kReservedKeys = 32;

  private:
    struct Entry {
        std::string key;
        float value;
    };

    std::vector<Entry>::iterator Find(std::string_view key);
    std::vector<Entry>::const_iterator Find(std::string_view key) const;
    // The entry of `key` (nullptr when absent), where the key last found it if it is still there.
    const Entry* Remembered(const Key& key) const;
    void Assign(Entry& entry, float value);
    static bool IsValidKey(std::string_view key);
    void Insert(std::string_view key, float value);

    std::vector<Entry> entries_;  // sorted by key
    std::unique_ptr<SettingsStorage> storage_;
    std::string corruptText_;  // the unreadable text, until it has been kept aside
    bool corruptPending_ = false;
    bool unreadablePending_ = false;  // stored data that could not be read, not yet set aside
    bool writable_ = true;            // false: the storage's place holds something else
    bool dirty_ = false;
};

}  // namespace engine
