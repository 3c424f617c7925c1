#include "app/web/LocalSettingsStorage.h"

#include <emscripten/emscripten.h>

#include <cstdlib>

#include "engine/log/Log.h"

namespace web {

namespace {

// The JavaScript below goes through the C++ preprocessor and the formatter: it compares with ==
// and != only, which survive both (=== would come out split).
// Status codes shared with the JavaScript side; anything else means the storage refused.
constexpr int kStored = 0;
constexpr int kMissing = 1;

// Reads the key into a buffer made with malloc; the caller frees it. Returns a status code.
EM_JS(int, LocalStorageRead, (const char* key, char** out), {
    try {
        var value = window.localStorage.getItem(UTF8ToString(key));
        if (value == null) return 1;
        var size = lengthBytesUTF8(value) + 1;
        var buffer = _malloc(size);
        stringToUTF8(value, buffer, size);
        HEAPU32[out >> 2] = buffer;
        return 0;
    } catch (e) {
        return 2;
    }
});

EM_JS(int, LocalStorageWrite, (const char* key, const char* text, int length), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text, length));
        return 0;
    } catch (e) {
        return 2;
    }
});

}  // namespace

engine::SettingsStorage::ReadResult LocalSettingsStorage::Read(std::string& text) {
    char* buffer = nullptr;
    switch (LocalStorageRead(key_.c_str(), &buffer)) {
        case kStored:
            text.assign(buffer);
            std::free(buffer);
            return ReadResult::Read;
        case kMissing:
            return ReadResult::Missing;
        default:
            engine::Log::Warning("[Settings] The browser refuses local storage (", Describe(),
                                 "); settings are kept for this visit only");
            return ReadResult::Failed;
    }
}

bool LocalSettingsStorage::Store(const std::string& key, std::string_view text) {
    // The text is handed over with its length, so it needs no terminating zero.
    if (LocalStorageWrite(key.c_str(), text.data(), static_cast<int>(text.size())) == kStored) {
        writeFailureReported_ = false;
        return true;
    }
    if (!writeFailureReported_)
        engine::Log::Warning("[Settings] Settings could not be saved to localStorage[\"", key,
                             "\"] (storage refused or full)");
    writeFailureReported_ = true;
    return false;
}

bool LocalSettingsStorage::Write(std::string_view text) { return Store(key_, text); }

bool LocalSettingsStorage::KeepCorruptCopy(std::string_view text) {
    return Store(CorruptKey(), text);
}

}  // namespace web
