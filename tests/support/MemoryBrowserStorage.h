#pragma once

#include <map>
#include <string>

namespace testsupport {

// The browser's local storage as the web build's settings see it, kept in memory for tests and
// fuzz targets: linking this gives web::BrowserStorage a stand-in for the page's localStorage.
class MemoryBrowserStorage {
  public:
    // The stored values by key, byte for byte.
    static std::map<std::string, std::string>& Values();
    // While set, every read and write is refused, as a private window or a full quota does.
    static bool& Refusing();
};

}  // namespace testsupport
