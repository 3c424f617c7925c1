#pragma once

#include <string>
#include <string_view>

namespace web {

// The browser's local storage, by key, with texts handed over whole: a value may hold any
// character, NUL included. Built on the page's localStorage in the web build; tests and fuzz
// targets link a stand-in that keeps values in memory.
class BrowserStorage {
  public:
    enum class Status { Stored, Missing, Refused };

    static Status Read(const std::string& key, std::string& text);
    static bool Write(const std::string& key, std::string_view text);
    static bool Has(const std::string& key);
};

}  // namespace web
