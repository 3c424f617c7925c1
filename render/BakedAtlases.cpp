#include "render/BakedAtlases.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "render/FontAtlas.h"
#include "render/SpriteAtlas.h"

// The build hashes the sources that decide the atlases' pixels; a build without it still works,
// its files just never match another build's.
#ifndef STOVENIC_ATLAS_SOURCE_KEY
#define STOVENIC_ATLAS_SOURCE_KEY 0ull
#endif

namespace render {

namespace {

constexpr std::array<std::uint8_t, 8> kMagic{'S', 'T', 'V', 'A', 'T', 'L', 'S', '1'};
constexpr std::size_t kHeaderBytes = kMagic.size() + sizeof(std::uint64_t);
constexpr std::size_t kFileBytes = kHeaderBytes + SpriteAtlas::kPixelBytes + FontAtlas::kSavedBytes;

// FNV-1a, 64 bits: enough to tell one font file from another.
std::uint64_t Hash(std::uint64_t hash, std::span<const std::uint8_t> bytes) {
    for (std::uint8_t b : bytes) hash = (hash ^ b) * 0x100000001b3ull;
    return hash;
}

}  // namespace

std::uint64_t BakedAtlases::Key(std::span<const std::uint8_t> fontFile) {
    return Hash(0xcbf29ce484222325ull ^ STOVENIC_ATLAS_SOURCE_KEY, fontFile);
}

void BakedAtlases::Write(std::uint64_t key, const SpriteAtlas& sprites, const FontAtlas& font,
                         std::vector<std::uint8_t>& out) {
    out.clear();
    out.reserve(kFileBytes);
    out.insert(out.end(), kMagic.begin(), kMagic.end());
    const auto* keyBytes = reinterpret_cast<const std::uint8_t*>(&key);
    out.insert(out.end(), keyBytes, keyBytes + sizeof(key));
    out.insert(out.end(), sprites.Pixels().begin(), sprites.Pixels().end());
    font.Save(out);
}

std::vector<std::uint8_t> BakedAtlases::Make(std::span<const std::uint8_t> fontFile) {
    FontAtlas font;
    if (!font.Bake(fontFile)) return {};
    const SpriteAtlas sprites(SpriteAtlas::Start::Painted);
    std::vector<std::uint8_t> file;
    Write(Key(fontFile), sprites, font, file);
    return file;
}

bool BakedAtlases::Read(std::span<const std::uint8_t> file, std::uint64_t key, SpriteAtlas& sprites,
                        FontAtlas& font) {
    if (file.size() != kFileBytes || !std::equal(kMagic.begin(), kMagic.end(), file.begin()))
        return false;
    std::uint64_t fileKey = 0;
    std::memcpy(&fileKey, file.data() + kMagic.size(), sizeof(fileKey));
    if (fileKey != key) return false;
    const auto pixels = file.subspan(kHeaderBytes, SpriteAtlas::kPixelBytes);
    FontAtlas loaded;
    if (!loaded.Load(file.subspan(kHeaderBytes + SpriteAtlas::kPixelBytes))) return false;
    sprites.Adopt({pixels.begin(), pixels.end()});
    font = std::move(loaded);
    return true;
}

BakedAtlases::Source BakedAtlases::Prepare(std::span<const std::uint8_t> file,
                                           std::span<const std::uint8_t> fontFile,
                                           SpriteAtlas& sprites, FontAtlas& font) {
    if (Read(file, Key(fontFile), sprites, font)) return Source::Baked;
    sprites.Paint();
    font.Bake(fontFile);
    return file.empty() ? Source::NoFile : Source::Stale;
}

}  // namespace render
