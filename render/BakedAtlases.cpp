#include "render/BakedAtlases.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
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

constexpr std::array<std::uint8_t, 8> kMagic{'S', 'T', 'V', 'A', 'T', 'L', 'S', '2'};
constexpr std::size_t kHeaderBytes = kMagic.size() + sizeof(std::uint64_t);
// The sprite pixels, then the saved font.
constexpr std::size_t kPayloadBytes = SpriteAtlas::kPixelBytes + FontAtlas::kSavedBytes;
// Runs of zeros shorter than this stay in the literal bytes.
constexpr std::size_t kShortestRun = 16;

// FNV-1a, 64 bits: enough to tell one font file from another.
std::uint64_t Hash(std::uint64_t hash, std::span<const std::uint8_t> bytes) {
    for (std::uint8_t b : bytes) hash = (hash ^ b) * 0x100000001b3ull;
    return hash;
}

void PutCount(std::uint32_t count, std::vector<std::uint8_t>& out) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&count);
    out.insert(out.end(), bytes, bytes + sizeof(count));
}

bool TakeCount(std::span<const std::uint8_t>& in, std::size_t& count) {
    std::uint32_t value = 0;
    if (in.size() < sizeof(value)) return false;
    std::memcpy(&value, in.data(), sizeof(value));
    in = in.subspan(sizeof(value));
    count = value;
    return true;
}

// Most of both atlases is empty (transparent cells, the distance field far from the glyphs), so
// the payload is kept as pairs of a run of zeros and the bytes that follow it: a quarter of the
// size, and undone by a copy.
void Pack(std::span<const std::uint8_t> payload, std::vector<std::uint8_t>& out) {
    std::size_t at = 0;
    while (at < payload.size()) {
        const std::size_t runStart = at;
        while (at < payload.size() && payload[at] == 0) ++at;
        const std::size_t zeros = at - runStart;
        const std::size_t literalStart = at;
        std::size_t zerosSeen = 0;
        while (at < payload.size() && zerosSeen < kShortestRun) {
            zerosSeen = payload[at] == 0 ? zerosSeen + 1 : 0;
            ++at;
        }
        if (zerosSeen == kShortestRun) at -= kShortestRun;  // the run starts the next pair
        PutCount(static_cast<std::uint32_t>(zeros), out);
        PutCount(static_cast<std::uint32_t>(at - literalStart), out);
        out.insert(out.end(), payload.begin() + static_cast<std::ptrdiff_t>(literalStart),
                   payload.begin() + static_cast<std::ptrdiff_t>(at));
    }
}

// False when `packed` does not unpack to exactly `size` bytes. Writes every byte of `out` (a
// buffer left unset: filling megabytes twice shows in a start).
bool Unpack(std::span<const std::uint8_t> packed, std::uint8_t* out, std::size_t size) {
    std::size_t at = 0;
    while (!packed.empty()) {
        std::size_t zeros = 0, literal = 0;
        if (!TakeCount(packed, zeros) || !TakeCount(packed, literal)) return false;
        if (zeros > size - at || literal > size - at - zeros || literal > packed.size())
            return false;
        std::memset(out + at, 0, zeros);
        at += zeros;
        std::memcpy(out + at, packed.data(), literal);
        at += literal;
        packed = packed.subspan(literal);
    }
    return at == size;
}

}  // namespace

std::uint64_t BakedAtlases::Key(std::span<const std::uint8_t> fontFile) {
    return Hash(0xcbf29ce484222325ull ^ STOVENIC_ATLAS_SOURCE_KEY, fontFile);
}

void BakedAtlases::Write(std::uint64_t key, const SpriteAtlas& sprites, const FontAtlas& font,
                         std::vector<std::uint8_t>& out) {
    std::vector<std::uint8_t> payload;
    payload.reserve(kPayloadBytes);
    payload.insert(payload.end(), sprites.Pixels().begin(), sprites.Pixels().end());
    font.Save(payload);
    out.clear();
    out.insert(out.end(), kMagic.begin(), kMagic.end());
    const auto* keyBytes = reinterpret_cast<const std::uint8_t*>(&key);
    out.insert(out.end(), keyBytes, keyBytes + sizeof(key));
    Pack(payload, out);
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
    if (file.size() < kHeaderBytes || !std::equal(kMagic.begin(), kMagic.end(), file.begin()))
        return false;
    std::uint64_t fileKey = 0;
    std::memcpy(&fileKey, file.data() + kMagic.size(), sizeof(fileKey));
    if (fileKey != key) return false;
    const std::unique_ptr<std::uint8_t[]> payload(new std::uint8_t[kPayloadBytes]);
    if (!Unpack(file.subspan(kHeaderBytes), payload.get(), kPayloadBytes)) return false;
    FontAtlas loaded;
    if (!loaded.Load({payload.get() + SpriteAtlas::kPixelBytes, FontAtlas::kSavedBytes}))
        return false;
    sprites.Adopt({payload.get(), payload.get() + SpriteAtlas::kPixelBytes});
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
