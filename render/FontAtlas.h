#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace render {

// A font baked into a single-channel atlas of signed distances (stb_truetype), so one atlas
// draws sharp text and outlines at any size. The build bakes it ahead (BakedAtlases); a start
// without that file bakes it then. Covers printable ASCII; any other
// byte draws as '?'. Rows are stored top first; v grows downwards with them.
class FontAtlas {
  public:
    static constexpr int kWidth = 1024;
    static constexpr int kHeight = 512;
    static constexpr float kBakeHeight = 48.0f;  // pixels from the lowest descender to the ascent
    static constexpr int kPadding = 8;           // pixels of distance field around each glyph
    static constexpr float kOnEdge = 128.0f / 255.0f;   // field value on the outline
    static constexpr float kPerPixel = 16.0f / 255.0f;  // field change per baked pixel

    struct Glyph {
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        // The quad relative to the pen on the baseline, in baked pixels, y up.
        float left = 0, bottom = 0, width = 0, height = 0;
        float advance = 0;
    };

    // One quad of laid-out text, in the caller's units, y up.
    struct Quad {
        float x0, y0, x1, y1;
        float u0, v0, u1, v1;
    };

    enum class Align { Left, Center, Right };

    // False (and an empty atlas) when the bytes are not a font stb_truetype can read.
    bool Bake(std::span<const std::uint8_t> fontFile);
    bool Ready() const { return ready_; }

    // A ready atlas as bytes, and back: Load takes only what Save wrote (its size), else it
    // leaves the atlas empty and not ready.
    static constexpr std::size_t kSavedBytes =
        static_cast<std::size_t>(kWidth) * kHeight +
        sizeof(float) * (9 * static_cast<std::size_t>(95) + 95 * 95 + 1);
    void Save(std::vector<std::uint8_t>& out) const;
    bool Load(std::span<const std::uint8_t> bytes);

    // The width of one line at `size` (units of the em box as kBakeHeight maps to it).
    float Measure(std::string_view text, float size) const;
    // The height of a capital letter at `size`.
    float CapHeight(float size) const { return capHeight_ * size / kBakeHeight; }
    // Lays out one line in the box (x, y, width, height), y up: aligned horizontally, capitals
    // centred vertically. Appends the glyphs' quads to `out` (no allocation once it has room)
    // and returns how many were added. Spaces add none.
    std::size_t Layout(std::string_view text, float size, float x, float y, float width,
                       float height, Align align, std::vector<Quad>& out) const;

    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
    const Glyph& GlyphOf(char c) const;

  private:
    float Kerning(char a, char b) const;
    static int IndexOf(char c);

    static constexpr int kFirst = 32, kLast = 126, kCount = kLast - kFirst + 1;
    static_assert(kCount == 95 && sizeof(Glyph) == 9 * sizeof(float));
    std::vector<std::uint8_t> pixels_;
    std::array<Glyph, kCount> glyphs_{};
    std::vector<float> kerning_;  // kCount x kCount, baked pixels
    float capHeight_ = 0.0f;
    bool ready_ = false;
};

}  // namespace render
