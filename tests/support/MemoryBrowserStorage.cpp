/*
 * Backs web::BrowserStorage with a process-wide map, so code that calls it runs without a browser.
 * Reading, writing and lookup consult the shared refusal flag before they touch the map. Map and
 * flag are function-local statics, so their contents carry over from test to test until someone
 * resets them.
 */
#include "tests/support/MemoryBrowserStorage.h"

#include "app/web/BrowserStorage.h"

namespace testsupport {

std::map<std::string, std::string>& MemoryBrowserStorage::Values() {
    static std::map<std::string, std::string> values;
    return values;
}

bool& MemoryBrowserStorage::Refusing() {
    static bool refusing = false;
    return refusing;
}

}  // namespace testsupport

namespace web {

using testsupport::MemoryBrowserStorage;

// `text` is assigned only for Stored; after Refused or Missing the caller's string keeps its old
// contents.
BrowserStorage::Status BrowserStorage::Read(const std::string& key, std::string& text) {
    if (MemoryBrowserStorage::Refusing()) return Status::Refused;
    auto it = MemoryBrowserStorage::Values().find(key);
    if (it == MemoryBrowserStorage::Values().end()) return Status::Missing;
    text = it->second;
    return Status::Stored;
}

bool BrowserStorage::Write(const std::string& key, std::string_view text) {
    if (MemoryBrowserStorage::Refusing()) return false;
    MemoryBrowserStorage::Values()[key] = std::string(text);
    return true;
}

// While refusing, even a stored key gives false, so false alone does not prove the key is absent.
bool BrowserStorage::Has(const std::string& key) {
    return !MemoryBrowserStorage::Refusing() && MemoryBrowserStorage::Values().count(key) != 0;
}

}  // namespace web
