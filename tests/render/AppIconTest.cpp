#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "render/AppIcon.h"

namespace {

struct Rgba {
    int r, g, b, a;
};

Rgba At(const std::vector<std::uint8_t>& p, int size, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * size + x) * 4;
    return {p[i], p[i + 1], p[i + 2], p[i + 3]};
}

// The home-screen icon: an opaque tile (launchers mask it as they like) with the pot of red soup
// in the middle, at every size the web app asks for.
TEST(AppIconTest, AnOpaqueTileWithTheSoupPotInTheMiddleAtEverySize) {
    for (int size : {48, 192, 512}) {
        SCOPED_TRACE(size);
        const std::vector<std::uint8_t> pixels = render::AppIcon::Paint(size);
        ASSERT_EQ(pixels.size(), static_cast<std::size_t>(size) * size * 4);
        for (int i = 3; i < static_cast<int>(pixels.size()); i += 4) ASSERT_EQ(pixels[i], 255);
        const Rgba corner = At(pixels, size, 0, 0);
        EXPECT_LT(corner.r + corner.g + corner.b, 3 * 64);  // the dark tile
        const Rgba soup = At(pixels, size, size / 2, static_cast<int>(size * 0.465f));
        EXPECT_GT(soup.r, 180);
        EXPECT_LT(soup.g, 110);
        const Rgba pot = At(pixels, size, size / 2, static_cast<int>(size * 0.6f));
        EXPECT_GT(pot.b, 140);  // the steel of the pot
    }
}

}  // namespace
