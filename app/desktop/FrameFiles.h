#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace desktop {

// The bytes of the game's font: DejaVu Sans Bold from fonts-dejavu-core, or another DejaVu face
// when that one is missing. Empty when none is installed.
std::vector<std::uint8_t> ReadGameFont();

// Writes RGBA pixels (top row first) as an opaque PNG, whole or not at all (see AtomicFile).
// False, with `error` saying why, when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error);

}  // namespace desktop
