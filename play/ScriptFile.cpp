#include "play/ScriptFile.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

namespace play {

bool ReadScriptFile(const std::string& path, std::string& text, std::string& error) {
    text.clear();
    if (path == "-") {
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
        return true;
    }
    if (path.empty()) return true;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the script " + path;
        return false;
    }
    std::ostringstream whole;
    whole << in.rdbuf();
    text = whole.str();
    return true;
}

}  // namespace play
