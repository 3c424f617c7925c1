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

// Where the payload unpacks to, zeroed: the sprite pixels, then the saved font, as one run of
// bytes.
struct Payload {
    std::span<std::uint8_t> first, second;

    std::size_t Size() const { return first.size() + second.size(); }
    // Copies `size` bytes from `from` to the payload from `at` on.
    void Put(std::size_t at, const std::uint8_t* from, std::size_t size) const {
        while (size > 0) {
            const std::span<std::uint8_t> part =
                at < first.size() ? first.subspan(at) : second.subspan(at - first.size());
            const std::size_t n = std::min(size, part.size());
            std::memcpy(part.data(), from, n);
            from += n;
            at += n;
            size -= n;
        }
    }
};

// False when `packed` does not unpack to exactly the payload's size. The runs of zeros are
// skipped: the payload starts zeroed.
bool Unpack(std::span<const std::uint8_t> packed, const Payload& out) {
    const std::size_t size = out.Size();
    std::size_t at = 0;
    while (!packed.empty()) {
        std::size_t zeros = 0, literal = 0;
        if (!TakeCount(packed, zeros) || !TakeCount(packed, literal)) return false;
        if (zeros > size - at || literal > size - at - zeros || literal > packed.size())
            return false;
        at += zeros;
        out.Put(at, packed.data(), literal);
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
    // Unpacked straight into the sprite atlas's own pixels: four megabytes not copied again.
    std::vector<std::uint8_t> pixels(SpriteAtlas::kPixelBytes);
    std::vector<std::uint8_t> saved(FontAtlas::kSavedBytes);
    if (!Unpack(file.subspan(kHeaderBytes), {pixels, saved})) return false;
    FontAtlas loaded;
    if (!loaded.Load(saved)) return false;
    sprites.Adopt(std::move(pixels));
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
