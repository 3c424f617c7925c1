#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace render {

class FontAtlas;
class SpriteAtlas;

// The icon atlas and the font atlas as the build bakes them into one file, so that a start reads
// them instead of painting the icons and baking the font. The file carries a key made from what
// the atlases come from: the painter's and the baker's sources (a hash the build computes) and
// the font's bytes. A missing, stale or damaged file is no fault: the start paints and bakes, as
// the build would have.
class BakedAtlases {
  public:
    static constexpr const char* kFileName = "atlases.bin";

    // How a start got its atlases.
    enum class Source { Baked, NoFile, Stale };

    // The key of atlases made by this program from `fontFile`.
    static std::uint64_t Key(std::span<const std::uint8_t> fontFile);
    // The file for atlases made from `fontFile`: painted, baked and keyed. Empty when the font
    // cannot be baked.
    static std::vector<std::uint8_t> Make(std::span<const std::uint8_t> fontFile);
    // Fills both atlases from `file` when it holds atlases made with `key`; false, leaving them
    // as they were, when it does not (another key, a wrong size, not such a file at all).
    static bool Read(std::span<const std::uint8_t> file, std::uint64_t key, SpriteAtlas& sprites,
                     FontAtlas& font);
    // What a start does: the file's atlases when they are this program's for `fontFile`, else
    // painted and baked now (a font that cannot be baked leaves the font atlas not ready).
    static Source Prepare(std::span<const std::uint8_t> file,
                          std::span<const std::uint8_t> fontFile, SpriteAtlas& sprites,
                          FontAtlas& font);

  private:
    static void Write(std::uint64_t key, const SpriteAtlas& sprites, const FontAtlas& font,
                      std::vector<std::uint8_t>& out);
};

}  // namespace render
