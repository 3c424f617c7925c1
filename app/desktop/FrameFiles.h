#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace desktop {

// The bytes of the game's font: DejaVu Sans Bold from fonts-dejavu-core, or another DejaVu face
// when that one is missing. Empty when none is installed.
std::vector<std::uint8_t> ReadGameFont();
// The icon and font atlases the build baked next to the program (render/BakedAtlases.h); empty
// when the file is not there, and then the renderer makes them itself.
std::vector<std::uint8_t> ReadBakedAtlases();

// Writes RGBA pixels (top row first) as an opaque PNG, whole or not at all (see AtomicFile).
// False, with `error` saying why, when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error);

}  // namespace desktop
