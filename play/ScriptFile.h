#pragma once

#include <string>

namespace play {

// Reads an input script for the simulator or the desktop's screenshot mode: "-" reads standard
// input, an empty path gives an empty script. False, with `error` naming the file and why, when
// it cannot be read (a folder, a missing or unreadable file).
bool ReadScriptFile(const std::string& path, std::string& text, std::string& error);

}  // namespace play
