#include "app/web/BrowserStorage.h"

#include <emscripten/emscripten.h>

#include <cstdlib>

namespace web {

namespace {

// The JavaScript below goes through the C++ preprocessor and the formatter: it compares with ==
// and != only, which survive both (=== would come out split). Texts cross as UTF-8 with their
// length, never up to a NUL, which a stored value may hold.

// Status codes shared with the JavaScript side; anything else means the storage refused.
constexpr int kStored = 0;
constexpr int kMissing = 1;

// Reads the key into a buffer made with malloc, which the caller frees. Returns a status code.
EM_JS(int, LocalStorageRead, (const char* key, char** out, int* length), {
    try {
        var value = window.localStorage.getItem(UTF8ToString(key));
        if (value == null) return 1;
        var size = lengthBytesUTF8(value);
        var buffer = _malloc(size + 1);
        stringToUTF8(value, buffer, size + 1);
        HEAPU32[out >> 2] = buffer;
        HEAP32[length >> 2] = size;
        return 0;
    } catch (e) {
        return 2;
    }
});

EM_JS(int, LocalStorageWrite, (const char* key, const char* text, int length), {
    try {
        var value = new TextDecoder().decode(HEAPU8.subarray(text, text + length));
        window.localStorage.setItem(UTF8ToString(key), value);
        return 0;
    } catch (e) {
        return 2;
    }
});

EM_JS(int, LocalStorageHas, (const char* key), {
    try {
        return window.localStorage.getItem(UTF8ToString(key)) != null ? 1 : 0;
    } catch (e) {
        return 0;
    }
});

}  // namespace

BrowserStorage::Status BrowserStorage::Read(const std::string& key, std::string& text) {
    char* buffer = nullptr;
    int length = 0;
    switch (LocalStorageRead(key.c_str(), &buffer, &length)) {
        case kStored:
            text.assign(buffer, static_cast<std::size_t>(length));
            std::free(buffer);
            return Status::Stored;
        case kMissing:
            return Status::Missing;
        default:
            return Status::Refused;
    }
}

bool BrowserStorage::Write(const std::string& key, std::string_view text) {
    return LocalStorageWrite(key.c_str(), text.data(), static_cast<int>(text.size())) == kStored;
}

bool BrowserStorage::Has(const std::string& key) { return LocalStorageHas(key.c_str()) != 0; }

}  // namespace web
