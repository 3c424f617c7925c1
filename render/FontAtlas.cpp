/*
 * Turns a TrueType font into one sheet of signed distances with glyph metrics and kerning, then
 * lays out text from those tables alone. Bake fills them from font bytes, or Load restores what
 * Save wrote; either sets ready_ only once everything is in place. Measure and Layout work in
 * baked pixels scaled by size over kBakeHeight, so one bake serves different text sizes.
 */
#include "render/FontAtlas.h"

#include <algorithm>
#include <cstring>

#define STB_TRUETYPE_IMPLEMENTATION
#include "stb_truetype.h"

namespace render {

// The cast keeps bytes above 127 from becoming negative codes. Anything outside 32..126 takes the
// slot of '?', 63 - 32 = 31, so the index stays within the tables.
int FontAtlas::IndexOf(char c) {
    const int code = static_cast<unsigned char>(c);
    return (code >= kFirst && code <= kLast ? code : '?') - kFirst;
}

const FontAtlas::Glyph& FontAtlas::GlyphOf(char c) const { return glyphs_[IndexOf(c)]; }

float FontAtlas::Kerning(char a, char b) const {
    if (kerning_.empty()) return 0.0f;
    return kerning_[static_cast<std::size_t>(IndexOf(a)) * kCount + IndexOf(b)];
}

bool FontAtlas::Bake(std::span<const std::uint8_t> fontFile) {
    ready_ = false;
    pixels_.assign(static_cast<std::size_t>(kWidth) * kHeight, 0);
    // stb_truetype trusts its input: look at the signature before handing the bytes over.
    if (fontFile.size() < 12 || !stbtt__isfont(const_cast<std::uint8_t*>(fontFile.data())))
        return false;
    const int offset = stbtt_GetFontOffsetForIndex(fontFile.data(), 0);
    stbtt_fontinfo font;
    if (offset < 0 || stbtt_InitFont(&font, fontFile.data(), offset) == 0) return false;
    const float scale = stbtt_ScaleForPixelHeight(&font, kBakeHeight);

    int penX = 1, penY = 1, rowHeight = 0;
    for (int code = kFirst; code <= kLast; ++code) {
        Glyph& g = glyphs_[code - kFirst];
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&font, code, &advance, &bearing);
        // Set before the bitmap is asked for: a space has none, yet must still move the pen.
        g.advance = advance * scale;
        int w = 0, h = 0, xoff = 0, yoff = 0;
        // The field is about 128 on the outline and changes by 16 per pixel, so it fades to zero 8
        // pixels outside, where the kPadding border ends.
        unsigned char* sdf = stbtt_GetCodepointSDF(&font, scale, code, kPadding,
                                                   static_cast<unsigned char>(kOnEdge * 255.0f),
                                                   kPerPixel * 255.0f, &w, &h, &xoff, &yoff);
        if (!sdf) continue;  // a space
        // A glyph 60 wide still fits at penX 963 (963 + 60 + 1 = 1024); at 964 it starts a new row
        // below the tallest glyph of this one.
        if (penX + w + 1 > kWidth) {
            penX = 1;
            penY += rowHeight + 1;
            rowHeight = 0;
        }
        if (penY + h + 1 > kHeight) {
            stbtt_FreeSDF(sdf, nullptr);
            return false;
        }
        for (int row = 0; row < h; ++row)
            std::memcpy(&pixels_[static_cast<std::size_t>(penY + row) * kWidth + penX],
                        sdf + static_cast<std::size_t>(row) * w, static_cast<std::size_t>(w));
        stbtt_FreeSDF(sdf, nullptr);
        g.u0 = static_cast<float>(penX) / kWidth;
        g.v0 = static_cast<float>(penY) / kHeight;
        g.u1 = static_cast<float>(penX + w) / kWidth;
        g.v1 = static_cast<float>(penY + h) / kHeight;
        // stb's offsets are y down from the baseline to the bitmap's top.
        g.left = static_cast<float>(xoff);
        // With yoff -40 and h 50 the bitmap ends 10 below the baseline, so bottom is -10 and the
        // quad's top lies at 40.
        g.bottom = static_cast<float>(-(yoff + h));
        g.width = static_cast<float>(w);
        g.height = static_cast<float>(h);
        penX += w + 1;
        rowHeight = std::max(rowHeight, h);
    }

    // One entry per ordered pair, the left glyph choosing the row, so layout needs no font file
    // later.
    kerning_.assign(static_cast<std::size_t>(kCount) * kCount, 0.0f);
    for (int a = 0; a < kCount; ++a)
        for (int b = 0; b < kCount; ++b)
            kerning_[static_cast<std::size_t>(a) * kCount + b] =
                stbtt_GetCodepointKernAdvance(&font, a + kFirst, b + kFirst) * scale;

    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBox(&font, 'H', &x0, &y0, &x1, &y1);
    capHeight_ = static_cast<float>(y1) * scale;
    ready_ = true;
    return true;
}

namespace {

void Put(const void* data, std::size_t size, std::vector<std::uint8_t>& out) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out.insert(out.end(), bytes, bytes + size);
}

// Copies the next `size` bytes into `data`; the caller has checked there are enough.
std::span<const std::uint8_t> Take(std::span<const std::uint8_t> in, void* data, std::size_t size) {
    std::memcpy(data, in.data(), size);
    return in.subspan(size);
}

}  // namespace

// Writes raw memory in the order Load reads it: pixels, glyphs, kerning, capital height. An atlas
// that was never filled gives fewer than kSavedBytes, because its vectors are still empty.
void FontAtlas::Save(std::vector<std::uint8_t>& out) const {
    Put(pixels_.data(), pixels_.size(), out);
    Put(glyphs_.data(), sizeof(glyphs_), out);
    Put(kerning_.data(), kerning_.size() * sizeof(float), out);
    Put(&capHeight_, sizeof(capHeight_), out);
}

bool FontAtlas::Load(std::span<const std::uint8_t> bytes) {
    ready_ = false;
    const std::size_t pixelBytes = static_cast<std::size_t>(kWidth) * kHeight;
    // The exact size match keeps the copies below within bounds.
    if (bytes.size() != kSavedBytes) {
        pixels_.assign(pixelBytes, 0);
        return false;
    }
    // Copied from pointers: the library copies those in one go.
    pixels_.assign(bytes.data(), bytes.data() + pixelBytes);
    bytes = bytes.subspan(pixelBytes);
    kerning_.resize(static_cast<std::size_t>(kCount) * kCount);
    bytes = Take(bytes, glyphs_.data(), sizeof(glyphs_));
    bytes = Take(bytes, kerning_.data(), kerning_.size() * sizeof(float));
    Take(bytes, &capHeight_, sizeof(capHeight_));
    ready_ = true;
    return true;
}

// Adds up baked pixels and scales once: at size 24, advances 20 and 30 with kerning -2 give 48 *
// 0.5 = 24.
float FontAtlas::Measure(std::string_view text, float size) const {
    const float k = size / kBakeHeight;
    float width = 0.0f;
    for (std::size_t i = 0; i < text.size(); ++i) {
        width += GlyphOf(text[i]).advance;
        if (i + 1 < text.size()) width += Kerning(text[i], text[i + 1]);
    }
    return width * k;
}

std::size_t FontAtlas::Layout(std::string_view text, float size, float x, float y, float width,
                              float height, Align align, std::vector<Quad>& out) const {
    if (!ready_ || text.empty() || size <= 0.0f) return 0;
    const float k = size / kBakeHeight;
    const float lineWidth = Measure(text, size);
    float pen = x;
    if (align == Align::Center) pen = x + (width - lineWidth) * 0.5f;
    if (align == Align::Right) pen = x + width - lineWidth;
    // For a box at y 10 that is 40 high, capitals 20 high put the baseline at 20 and fill 20..40.
    const float baseline = y + (height - CapHeight(size)) * 0.5f;
    std::size_t added = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Glyph& g = GlyphOf(text[i]);
        if (g.width > 0.0f) {
            const float x0 = pen + g.left * k;
            const float y0 = baseline + g.bottom * k;
            // v0 is the glyph's top row: it goes with the quad's upper edge.
            out.push_back({x0, y0, x0 + g.width * k, y0 + g.height * k, g.u0, g.v1, g.u1, g.v0});
            ++added;
        }
        pen += g.advance * k;
        // Has to match the kerning in Measure, or centred and right-aligned lines would miss their
        // place.
        if (i + 1 < text.size()) pen += Kerning(text[i], text[i + 1]) * k;
    }
    return added;
}

}  // namespace render
