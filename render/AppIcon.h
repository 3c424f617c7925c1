#pragma once

#include <cstdint>
#include <vector>

namespace render {

// The game's icon for a phone's home screen: a pot of tomato soup with steam on the kitchen's
// dark tile, drawn with the same painter as the game's own icons. The picture keeps to the
// middle four fifths, so a launcher may round or mask the corners.
class AppIcon {
  public:
    // `size` x `size` RGBA8 pixels, rows from the top, straight (not premultiplied) alpha.
    static std::vector<std::uint8_t> Paint(int size);
};

}  // namespace render
