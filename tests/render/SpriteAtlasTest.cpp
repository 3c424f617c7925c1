/*
 * Builds the icon atlas and checks it from two sides: by name, that documented icons are drawn
 * with clear corners, and as a whole, that its pixels are premultiplied and its cells are apart.
 * Each test constructs its own atlas, which is ready to read straight away.
 */
#include <gtest/gtest.h>

#include <string>

#include "render/SpriteAtlas.h"

namespace {

using render::SpriteAtlas;

// The icons docs/meshes.md promises to the content.
const char* const kDocumented[] = {
    "icon_onion", "icon_tomato", "icon_mushroom", "icon_meat",  "icon_lettuce", "icon_bun",
    "soup_onion", "soup_tomato", "soup_mushroom", "burger",     "plus",         "burn",
    "warning",    "check",       "star",          "star_empty", "panel",        "panel_outline",
    "card",       "button",      "bar",           "circle",     "ring",         "pause",
    "clock",      "coin",        "arrow_up"};

TEST(SpriteAtlasTest, EveryDocumentedIconIsDrawnInsideItsOwnCell) {
    const SpriteAtlas atlas;
    for (const char* id : kDocumented) {
        SCOPED_TRACE(id);
        const SpriteAtlas::Sprite* s = atlas.Find(id);
        ASSERT_NE(s, nullptr);
        // Something is drawn, and the cell's corners stay clear so neighbours never bleed in
        // (nine-slice panels fill their cell up to the rounded corner).
        int covered = 0;
        // A sample is taken at each fourth pixel both ways, one in sixteen, so more than 40 hits
        // stand for roughly 640 covered pixels.
        for (int y = 0; y < SpriteAtlas::kCellSize; y += 4)
            for (int x = 0; x < SpriteAtlas::kCellSize; x += 4)
                covered += atlas.AlphaAt(*s, x, y) > 128;
        EXPECT_GT(covered, 40);
        EXPECT_EQ(atlas.AlphaAt(*s, 0, 0), 0);
        EXPECT_EQ(atlas.AlphaAt(*s, SpriteAtlas::kCellSize - 1, 0), 0);
        EXPECT_LT(s->u0, s->u1);
        EXPECT_LT(s->v0, s->v1);
    }
    EXPECT_EQ(atlas.Find("no_such_icon"), nullptr);
}

TEST(SpriteAtlasTest, PixelsArePremultipliedAndCellsDoNotOverlap) {
    const SpriteAtlas atlas;
    const auto& px = atlas.Pixels();
    ASSERT_EQ(px.size(), static_cast<std::size_t>(SpriteAtlas::kSize) * SpriteAtlas::kSize * 4);
    // Alpha is the last of the four bytes. A colour already multiplied by alpha cannot exceed it,
    // so a larger byte gives away a pixel that was not premultiplied.
    for (std::size_t i = 0; i < px.size(); i += 4)
        for (int c = 0; c < 3; ++c) ASSERT_LE(px[i + c], px[i + 3]);
    const auto sprites = atlas.Sprites();
    for (std::size_t i = 0; i < sprites.size(); ++i)
        for (std::size_t j = i + 1; j < sprites.size(); ++j) {
            // Two cells are apart when one ends where or before the other begins, on either axis;
            // <= lets neighbours share an edge.
            const bool apart = sprites[i].u1 <= sprites[j].u0 || sprites[j].u1 <= sprites[i].u0 ||
                               sprites[i].v1 <= sprites[j].v0 || sprites[j].v1 <= sprites[i].v0;
            EXPECT_TRUE(apart) << sprites[i].id << " and " << sprites[j].id;
        }
}

TEST(SpriteAtlasTest, StretchablePanelsSayHowTheirCornersAreKept) {
    const SpriteAtlas atlas;
    // A border above 0 marks a sprite whose corners are kept when it is stretched; the star's 0
    // marks one without such corners.
    EXPECT_GT(atlas.Find("panel")->border, 0.0f);
    EXPECT_GT(atlas.Find("panel")->cornerUnits, 0.0f);
    // A bar is rounded at both ends whatever its length: its corners follow its height.
    EXPECT_GT(atlas.Find("bar")->border, 0.0f);
    EXPECT_EQ(atlas.Find("bar")->cornerUnits, 0.0f);
    EXPECT_EQ(atlas.Find("star")->border, 0.0f);
}

}  // namespace
