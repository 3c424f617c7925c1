/*
 * Reads the font and baked atlases as raw bytes and writes finished frames as PNG files. Both
 * readers go through ReadWhole and report a missing file as an empty vector, not as an error.
 * WritePng copies the pixels, encodes them in memory and passes the result to AtomicFile.
 */
#include "app/desktop/FrameFiles.h"

#include <fstream>
#include <iterator>

#include "engine/io/AtomicFile.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "stb_image_write.h"

namespace desktop {

namespace {

// Empty when the file cannot be read.
std::vector<std::uint8_t> ReadWhole(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

std::vector<std::uint8_t> ReadBakedAtlases() { return ReadWhole(STOVENIC_BAKED_ATLASES); }

std::vector<std::uint8_t> ReadGameFont() {
    // In order of preference; a face that is missing, unreadable or empty falls through to the
    // next.
    const char* const candidates[] = {
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    };
    for (const char* path : candidates)
        if (std::vector<std::uint8_t> font = ReadWhole(path); !font.empty()) return font;
    return {};
}

bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error) {
    // A copy, because the caller's pixels are const. Alpha is the fourth byte of each pixel: in a
    // 2 by 1 picture, bytes 3 and 7 become 255.
    std::vector<std::uint8_t> opaque(rgba);
    for (std::size_t i = 3; i < opaque.size(); i += 4) opaque[i] = 255;
    // Encoded in memory, then written whole: a full disk leaves no cut picture behind.
    std::string png;
    // Without captures the lambda converts to the plain function pointer stb wants; the string
    // travels as its context pointer and grows with each chunk.
    auto append = [](void* out, void* data, int size) {
        static_cast<std::string*>(out)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
    };
    // The last argument is the row stride in bytes, 5120 for a width of 1280, so rgba must hold
    // width * height * 4 bytes without padding.
    if (stbi_write_png_to_func(append, &png, width, height, 4, opaque.data(), width * 4) == 0) {
        error = "the picture could not be encoded";
        return false;
    }
    return engine::AtomicFile::Write(path, png, error);
}

}  // namespace desktop
