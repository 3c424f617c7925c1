/*
 * Keeps float settings in a vector sorted by key, and turns them into a checked text and back.
 * Lookups are binary searches, or a single comparison through a Key that remembers its place. Each
 * real change sets dirty_, and Save does nothing without it. Load resets all state, takes over the
 * storage and records in the pending flags what Save must set aside before its first write; a
 * failed step leaves its flag and dirty_ set, so the next Save tries again.
 */
#include "engine/io/Settings.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <unordered_set>

#include "engine/io/FileSettingsStorage.h"
#include "engine/log/Log.h"
#include "engine/log/TextFormat.h"

namespace engine {

namespace {

// Unlike ==, this finds a NaN equal to the same NaN, so storing it again is no change, and tells 0
// from -0, so that switch is saved.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A float in the form written by Format; the whole text must be the number.
bool ParseFloat(std::string_view text, float& out) {
    // strtof would skip leading spaces, so they are refused here. 64 characters and the closing
    // null just fill buf.
    if (text.empty() || text.size() > 64 || std::isspace(static_cast<unsigned char>(text.front())))
        return false;
    char buf[65];
    std::memcpy(buf, text.data(), text.size());
    buf[text.size()] = '\0';
    char* end = nullptr;
    errno = 0;
    float value = std::strtof(buf, &end);
    // strtof stops at the first character it cannot use: for "1.5x" end is buf + 3 rather than buf
    // + 4, so the text is refused. A null byte inside the text is caught the same way.
    if (end != buf + text.size()) return false;
    if (errno == ERANGE && std::isinf(value)) return false;  // too large for a float
    out = value;
    return true;
}

bool ParseCount(std::string_view text, std::size_t& out) {
    // Nine digits make at most 999999999, which fits even a 32-bit size_t, so the sum below cannot
    // overflow.
    if (text.empty() || text.size() > 9) return false;
    std::size_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + static_cast<std::size_t>(c - '0');
    }
    out = value;
    return true;
}

// Keys are a few letters: compared in place, without a call to memcmp.
bool SameKey(const std::string& stored, std::string_view key) {
    if (stored.size() != key.size()) return false;
    for (std::size_t i = 0; i < key.size(); ++i)
        if (stored[i] != key[i]) return false;
    return true;
}

}  // namespace

Settings::Settings() { entries_.reserve(kReservedKeys); }

// Unsaved changes are dropped here; Save has to be called before.
Settings::~Settings() = default;

std::vector<Settings::Entry>::iterator Settings::Find(std::string_view key) {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), key,
                               [](const Entry& e, std::string_view k) { return e.key < k; });
    // lower_bound gives the first key not less than the one sought: with "h" and "v" stored, "m"
    // lands on "v", so equality must still be checked.
    return (it != entries_.end() && it->key == key) ? it : entries_.end();
}

std::vector<Settings::Entry>::const_iterator Settings::Find(std::string_view key) const {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), key,
                               [](const Entry& e, std::string_view k) { return e.key < k; });
    return (it != entries_.end() && it->key == key) ? it : entries_.end();
}

// Guards the text form: Parse splits a line at its first '=' and drops a '\r' before the line
// break, so a key holding these would not come back as it was.
bool Settings::IsValidKey(std::string_view key) {
    if (key.empty()) return false;
    if (std::isspace(static_cast<unsigned char>(key.front())) ||
        std::isspace(static_cast<unsigned char>(key.back())))
        return false;
    return key.find_first_of("=\r\n") == std::string_view::npos;
}

// Inserts at the sorted position, which Find relies on. The caller must have checked that the key
// is valid and absent, as neither is tested here.
void Settings::Insert(std::string_view key, float value) {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), key,
                               [](const Entry& e, std::string_view k) { return e.key < k; });
    entries_.insert(it, Entry{std::string(key), value});
}

float Settings::GetFloat(std::string_view key, float defaultValue) const {
    auto it = Find(key);
    return it != entries_.end() ? it->value : defaultValue;
}

// Tries the remembered index first. If "h" was at 0 and "a" is then inserted, place 0 holds "a",
// the comparison fails, and the search finds "h" at 1 and stores that. The pointer returned holds
// only until entries are next added or removed.
const Settings::Entry* Settings::Remembered(const Key& key) const {
    if (key.place_ < entries_.size() && SameKey(entries_[key.place_].key, key.name_))
        return &entries_[key.place_];
    auto it = Find(key.name_);
    if (it == entries_.end()) return nullptr;
    key.place_ = static_cast<std::size_t>(it - entries_.begin());
    return &*it;
}

float Settings::GetFloat(const Key& key, float defaultValue) const {
    const Entry* entry = Remembered(key);
    return entry ? entry->value : defaultValue;
}

void Settings::Assign(Entry& entry, float value) {
    if (SameBits(entry.value, value)) return;
    entry.value = value;
    dirty_ = true;
}

void Settings::SetFloat(const Key& key, float value) {
    // Remembered is const, so its pointer is turned back into an index to reach the entry for
    // writing.
    if (const Entry* entry = Remembered(key))
        Assign(entries_[static_cast<std::size_t>(entry - entries_.data())], value);
    else
        SetFloat(key.name_, value);
}

void Settings::SetFloat(std::string_view key, float value) {
    if (auto it = Find(key); it != entries_.end()) {
        Assign(*it, value);
        return;
    }
    // Checked only for new keys: stored ones passed the same test here or in Parse.
    if (!IsValidKey(key)) {
        Log::Error("[Settings] Key '", key,
                   "' cannot be stored: a key must be non-empty, without '=', line breaks or "
                   "surrounding spaces");
        return;
    }
    Insert(key, value);
    dirty_ = true;
}

bool Settings::HasKey(std::string_view key) const { return Find(key) != entries_.end(); }

void Settings::DeleteKey(std::string_view key) {
    if (auto it = Find(key); it != entries_.end()) {
        entries_.erase(it);
        dirty_ = true;
    }
}

void Settings::DeleteAll() {
    if (entries_.empty()) return;
    entries_.clear();
    dirty_ = true;
}

std::string Settings::Format(const Settings& settings) {
    std::string text;
    text.append(kHeader).push_back('\n');
    for (const Entry& e : settings.entries_) {
        text.append(e.key).push_back('=');
        TextFormat::Append(text, e.value);
        text.push_back('\n');
    }
    text.append("end ");
    TextFormat::Append(text, settings.entries_.size());
    text.push_back('\n');
    return text;
}

// Collects into a local vector and touches `into` only after every check has passed, so a refused
// text leaves it unchanged. Its dirty flag is not altered in either case.
bool Settings::Parse(std::string_view text, Settings& into, std::string& error) {
    std::vector<Entry> entries;
    std::unordered_set<std::string_view> keys;  // views into text: each key is checked once
    std::size_t lineNumber = 0;
    bool ended = false;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t eol = text.find('\n', pos);
        // A cut can leave a line that still looks right, such as "h=1" from "h=12", so a line
        // without its break is refused.
        if (eol == std::string_view::npos) {
            error = "the last line is cut off (the file ends without a line break)";
            return false;
        }
        std::string_view line = text.substr(pos, eol - pos);
        pos = eol + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::string where = "line " + std::to_string(lineNumber);
        if (ended) {
            error = where + " follows the end line";
            return false;
        }
        if (lineNumber == 1) {
            if (line != kHeader) {
                error = "line 1 is not the header \"" + std::string(kHeader) + "\"";
                return false;
            }
            continue;
        }
        // Tested before the search for '=', because the end line has none.
        if (line.substr(0, 4) == "end ") {
            std::size_t count = 0;
            if (!ParseCount(line.substr(4), count)) {
                error = where + ": the end line has no key count";
                return false;
            }
            if (count != entries.size()) {
                error = "the end line counts " + std::to_string(count) + " keys but " +
                        std::to_string(entries.size()) + " were read";
                return false;
            }
            ended = true;
            continue;
        }
        // The first '=' splits the line, so "a=b=1" gives key "a" and value "b=1", which
        // ParseFloat refuses.
        std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            error = where + " is not key=value";
            return false;
        }
        std::string_view key = line.substr(0, eq);
        float value = 0.0f;
        if (!IsValidKey(key)) {
            error = where + " has an empty or malformed key";
            return false;
        }
        if (!ParseFloat(line.substr(eq + 1), value)) {
            error =
                where + ": '" + TextFormat::Printable(line.substr(eq + 1)) + "' is not a number";
            return false;
        }
        if (!keys.insert(key).second) {
            error = where + ": key '" + TextFormat::Printable(key) + "' is given twice";
            return false;
        }
        entries.push_back(Entry{std::string(key), value});
    }
    // Only an empty text gets here with no line counted; text without any line break was refused
    // in the loop.
    if (lineNumber == 0) {
        error = "the file is empty";
        return false;
    }
    if (!ended) {
        error = "the end line is missing (the file is cut off)";
        return false;
    }
    // Parse accepts lines in any order, but the binary searches need them sorted.
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.key < b.key; });
    into.entries_.clear();
    into.entries_.reserve(std::max(kReservedKeys, entries.size()));
    for (Entry& e : entries) into.entries_.push_back(std::move(e));
    return true;
}

bool Settings::Load(const std::string& path) {
    if (path.empty()) return Load(std::unique_ptr<SettingsStorage>());
    return Load(std::make_unique<FileSettingsStorage>(path));
}

// Replaces the storage and forgets all earlier state first, including unsaved changes. The flags
// set below decide what Save may do: Failed asks for the data to be moved aside, Unusable rules
// out writing, and corrupt text is held until it has been copied.
bool Settings::Load(std::unique_ptr<SettingsStorage> storage) {
    storage_ = std::move(storage);
    entries_.clear();
    dirty_ = false;
    corruptPending_ = false;
    unreadablePending_ = false;
    writable_ = true;
    corruptText_.clear();
    if (!storage_) return true;

    std::string text;
    switch (storage_->Read(text)) {
        case SettingsStorage::ReadResult::Missing:
            return true;
        case SettingsStorage::ReadResult::Failed:
            unreadablePending_ = true;
            return false;  // the storage said why
        case SettingsStorage::ReadResult::Unusable:
            writable_ = false;
            return false;  // the storage said why
        case SettingsStorage::ReadResult::Read:
            break;
    }
    std::string error;
    // Repeats the size limit for any storage, before time is spent on parsing.
    if (text.size() > SettingsStorage::kMaxBytes)
        error = "it holds " + std::to_string(text.size()) + " bytes, more than the " +
                std::to_string(SettingsStorage::kMaxBytes >> 10) + " KiB settings may take";
    else if (Parse(text, *this, error))
        return true;
    entries_.clear();
    corruptText_ = std::move(text);
    corruptPending_ = true;
    Log::Warning(
        "[Settings] Settings file '", storage_->Describe(), "' is corrupt: ", error,
        "; starting with empty settings and leaving the file as it is until the next save");
    return false;
}

// Sets old data aside strictly before writing. With dirty_ unset it returns at once, so a corrupt
// file stays untouched while nothing has changed.
bool Settings::Save() {
    if (!storage_ || !dirty_) return true;
    if (!writable_) return false;  // said once, at the load
    if (corruptPending_) {
        // The unreadable text is kept aside rather than lost with the first good save; while
        // it cannot be kept, it is not replaced.
        if (!storage_->KeepCorruptCopy(corruptText_)) return false;
        // Cleared before the write is tried: if that fails, the next Save does not keep a second
        // copy.
        corruptPending_ = false;
        corruptText_.clear();
        corruptText_.shrink_to_fit();
    }
    if (unreadablePending_) {
        // The first save must not replace what could not be read: it is moved aside, and the
        // save waits for a later try when that fails.
        if (!storage_->SetUnreadableAside()) return false;
        unreadablePending_ = false;
    }
    // On failure dirty_ stays set, so a later Save writes again.
    if (!storage_->Write(Format(*this))) return false;
    dirty_ = false;
    return true;
}

}  // namespace engine
