/*
 * Paints the icon back to front in coordinates from 0 to 1, so the same numbers serve every size.
 * Later shapes cover earlier ones, so the order of the calls matters.
 */
#include "render/AppIcon.h"

#include "render/IconCanvas.h"

namespace render {

namespace {

using Color = engine::Color;
using Vec2 = engine::Vec2;

constexpr Color kTile{0.12f, 0.13f, 0.16f, 1.0f};
constexpr Color kOutline{0.07f, 0.06f, 0.06f, 1.0f};
constexpr Color kPot{0.62f, 0.66f, 0.72f, 1.0f};
constexpr Color kPotShade{0.45f, 0.48f, 0.54f, 1.0f};
constexpr Color kSoup{0.9f, 0.26f, 0.16f, 1.0f};
constexpr Color kSteam{1.0f, 0.97f, 0.9f, 0.85f};
constexpr Color kFlame{0.98f, 0.72f, 0.2f, 1.0f};

void Steam(IconCanvas& c, float x) {
    c.Line({x, 0.36f}, {x - 0.03f, 0.29f}, 0.035f, kSteam);
    c.Line({x - 0.03f, 0.29f}, {x + 0.01f, 0.22f}, 0.035f, kSteam);
}

}  // namespace

std::vector<std::uint8_t> AppIcon::Paint(int size) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size) * size * 4, 0);
    IconCanvas c(pixels, size, 0, 0, size);
    c.RoundedRect({0.0f, 0.0f}, {1.0f, 1.0f}, 0.0f, kTile);
    // Flames under the pot, then the pot with its handles, the soup and the steam.
    for (float x : {0.36f, 0.5f, 0.64f}) c.Ellipse({x, 0.83f}, {0.05f, 0.06f}, kFlame);
    c.RoundedRect({0.14f, 0.47f}, {0.86f, 0.54f}, 0.03f, kOutline);
    c.RoundedRect({0.22f, 0.44f}, {0.78f, 0.8f}, 0.08f, kOutline);
    // Sits 0.025 inside the outline shape on every side, which leaves an even dark rim.
    c.RoundedRect({0.245f, 0.465f}, {0.755f, 0.775f}, 0.065f, kPot);
    c.RoundedRect({0.245f, 0.66f}, {0.755f, 0.775f}, 0.065f, kPotShade);
    c.Ellipse({0.5f, 0.465f}, {0.255f, 0.05f}, kOutline);
    c.Ellipse({0.5f, 0.465f}, {0.23f, 0.035f}, kSoup);
    for (float x : {0.4f, 0.52f, 0.64f}) Steam(c, x);
    // Back to straight alpha for image files.
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
        const int a = pixels[i + 3];
        // Zero alpha would divide by zero below, and full alpha needs no change.
        if (a == 0 || a == 255) continue;
        // Adding half of the alpha rounds to the nearest value: 64 at alpha 128 becomes (16320 +
        // 64) / 128 = 128.
        for (std::size_t k = 0; k < 3; ++k)
            pixels[i + k] = static_cast<std::uint8_t>((pixels[i + k] * 255 + a / 2) / a);
    }
    return pixels;
}

}  // namespace render
