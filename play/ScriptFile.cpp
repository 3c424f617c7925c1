/*
 * Loads a whole input script into a string, from standard input or from a file, and reports
 * failure through the return value and a message.
 */
#include "play/ScriptFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

namespace play {

bool ReadScriptFile(const std::string& path, std::string& text, std::string& error) {
    text.clear();
    if (path == "-") {
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
        return true;
    }
    if (path.empty()) return true;
    // A folder opens as a stream on some systems and reads as nothing: it is said, not played.
    std::error_code ec;
    // With an error code this does not throw. A missing path gives false here and is reported by
    // the failed open below.
    if (std::filesystem::is_directory(path, ec)) {
        error = "the script " + path + " is a folder, not a file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the script " + path + ": " + std::strerror(errno);
        return false;
    }
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = "cannot read the script " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace play
