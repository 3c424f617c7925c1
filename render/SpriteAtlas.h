#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace render {

// Every UI icon (docs/meshes.md, "Sprite ids") drawn into one RGBA8 image with premultiplied
// alpha, a square cell per icon. Rows are stored top first; texture coordinate v grows downwards
// with them. The build paints it ahead (BakedAtlases); a start without that file paints it then.
class SpriteAtlas {
  public:
    struct Sprite {
        std::string_view id;
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // the cell, v0 at its top
        // Nine-slice: the border's share of the cell on each side (0: stretch the whole
        // picture) and the size the corners are drawn at, in UI units (0 with a border: half the
        // shorter side, for fully rounded bars).
        float border = 0.0f;
        float cornerUnits = 0.0f;
    };

    static constexpr int kCellSize = 128;
    static constexpr int kColumns = 8;
    static constexpr int kSize = kCellSize * kColumns;  // the image is kSize x kSize

    // Painted means drawn at once; Blank leaves the pixels to Paint or to a baked picture.
    enum class Start { Painted, Blank };
    static constexpr std::size_t kPixelBytes = static_cast<std::size_t>(kSize) * kSize * 4;

    explicit SpriteAtlas(Start start = Start::Painted);

    void Paint();
    // Takes a picture Paint made earlier (kPixelBytes); false, leaving the atlas as it was, for
    // any other size.
    bool Adopt(std::vector<std::uint8_t>&& pixels);

    // Nullptr for an id the atlas does not draw.
    const Sprite* Find(std::string_view id) const;
    // A one-pixel white spot for untextured quads.
    const Sprite& White() const { return white_; }
    std::span<const Sprite> Sprites() const { return sprites_; }
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }

    // The alpha of the cell's pixel at (x, y) in cell pixels (tests).
    std::uint8_t AlphaAt(const Sprite& sprite, int x, int y) const;

  private:
    std::vector<std::uint8_t> pixels_;
    std::vector<Sprite> sprites_;
    Sprite white_;
};

}  // namespace render
