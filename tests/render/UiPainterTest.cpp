/*
 * Lays out canvases on a 1280 x 720 screen, paints them and checks the vertices, whose positions
 * are pixels with y growing upward. Paint starts a frame, paints the scene's canvases and returns
 * the painter's vertices, six to a plain quad and 54 to a nine-slice. Vertices stand in drawing
 * order, so the tests use their index to tell which image they belong to and what covers what. Ads
 * are added behind the canvases in the same list.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ads/AdsProvider.h"
#include "engine/gfx/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "render/UiPainter.h"
#include "tests/support/WorldFixture.h"

namespace {

using engine::Canvas;
using engine::GameObject;
using engine::Vec2;
using render::UiVertex;

// Starts inside out, so that the first vertex sets all four sides.
struct Box {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
};

// The range counts vertices, not quads: the second plain quad starts at 6. It must lie within v,
// since the index is not checked.
Box BoundsOf(const std::vector<UiVertex>& v, std::size_t first, std::size_t count) {
    Box b;
    for (std::size_t i = first; i < first + count; ++i) {
        b.x0 = std::min(b.x0, v[i].x), b.x1 = std::max(b.x1, v[i].x);
        b.y0 = std::min(b.y0, v[i].y), b.y1 = std::max(b.y1, v[i].y);
    }
    return b;
}

class UiPainterTest : public testsupport::WorldFixture {
  protected:
    // The painter is built from sprites and font, so both have to stay declared before it: members
    // are initialised in the order of their declaration.
    UiPainterTest() : painter(sprites, font) { world.SetScreenSize(1280, 720); }

    // The scale is the number of pixels per canvas unit, and a canvas with a higher order is
    // painted over one with a lower order.
    Canvas* MakeCanvas(const char* name, float scale = 1.0f, int order = 0) {
        GameObject* go = scene().CreateObject(name);
        go->AddComponent<engine::RectTransform>();
        auto* canvas = go->AddComponent<Canvas>();
        canvas->scaleFactor = scale;
        canvas->sortingOrder = order;
        return canvas;
    }
    // Both anchors get the same point, so the image does not stretch with its parent: size is its
    // full size, and position is the offset of its pivot from that point.
    engine::Image* MakeImage(engine::Transform* parent, Vec2 anchor, Vec2 pivot, Vec2 position,
                             Vec2 size, engine::Color color = engine::Color::White()) {
        GameObject* go = scene().CreateObject("Image", parent);
        auto* rt = go->AddComponent<engine::RectTransform>();
        rt->anchorMin = rt->anchorMax = anchor;
        rt->pivot = pivot;
        rt->anchoredPosition = position;
        rt->sizeDelta = size;
        auto* image = go->AddComponent<engine::Image>();
        image->color = color;
        return image;
    }
    // Begin has to come first, or the new vertices would join those of the last frame. The result
    // refers to the painter's own list, so a later Paint changes what an earlier reference shows.
    const std::vector<UiVertex>& Paint() {
        painter.Begin(1280, 720);
        painter.PaintCanvases(
            scene(), render::ScreenProjector(engine::CameraView{}, 1280, 720, 0.1f, 100.0f));
        return painter.Vertices();
    }

    // Drawing the icons takes a moment; every test shares one atlas.
    static const render::SpriteAtlas& SharedSprites() {
        static const render::SpriteAtlas atlas;
        return atlas;
    }
    const render::SpriteAtlas& sprites = SharedSprites();
    render::FontAtlas font;  // not baked: text lays out nothing, which these tests do not need
    render::UiPainter painter;
};

TEST_F(UiPainterTest, AnImageLandsWhereItsAnchorsPivotAndScaleFactorPutIt) {
    Canvas* canvas = MakeCanvas("Hud", 2.0f);
    // Top-left anchor, top-left pivot, 10 right and 20 down from the corner, 100 x 50 units.
    MakeImage(canvas->transform(), {0, 1}, {0, 1}, {10, -20}, {100, 50});
    const auto& v = Paint();
    ASSERT_EQ(v.size(), 6u);
    const Box b = BoundsOf(v, 0, 6);
    // The canvas is 640 x 360 units; every unit is two pixels.
    EXPECT_FLOAT_EQ(b.x0, 20.0f);
    // Across, 10 x 2 = 20 is the left edge and (10 + 100) x 2 = 220 the right.
    EXPECT_FLOAT_EQ(b.x1, 220.0f);
    // The offset of -20 runs down from the top: 720 - 20 x 2 = 680, and the lower edge is 50 x 2 =
    // 100 below that.
    EXPECT_FLOAT_EQ(b.y1, 680.0f);
    EXPECT_FLOAT_EQ(b.y0, 580.0f);
}

TEST_F(UiPainterTest, LocalScaleAndRotationApplyAboutThePivotAndReachTheChildren) {
    Canvas* canvas = MakeCanvas("Hud");
    engine::Image* face =
        MakeImage(canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 100});
    MakeImage(face->transform(), {1, 1}, {1, 1}, {}, {20, 20});  // an icon in the face's corner
    face->transform()->SetLocalScale({0.5f, 0.5f, 1});
    const auto& v = Paint();
    // The parent's quad comes first and the child's second, so the icon is drawn over the face.
    ASSERT_EQ(v.size(), 12u);
    const Box f = BoundsOf(v, 0, 6), icon = BoundsOf(v, 6, 6);
    // Halved about its centre pivot, the face is 100 x 50 pixels: 50 to each side of 640 and 25
    // above and below 360.
    EXPECT_FLOAT_EQ(f.x0, 640 - 50);
    EXPECT_FLOAT_EQ(f.x1, 640 + 50);
    EXPECT_FLOAT_EQ(f.y0, 360 - 25);
    EXPECT_FLOAT_EQ(f.y1, 360 + 25);
    // The icon shrinks with the face and stays in its corner.
    EXPECT_FLOAT_EQ(icon.x1, 690);
    // The icon's 20 units shrink to 10 pixels, so it reaches from 690 back to 680.
    EXPECT_FLOAT_EQ(icon.x0, 680);
    EXPECT_FLOAT_EQ(icon.y1, 385);

    // The scale goes back to 1 so that the turn is measured alone: a quarter turn makes 200 x 100
    // into 100 x 200.
    face->transform()->SetLocalScale({1, 1, 1});
    face->transform()->SetLocalRotation(engine::Quat::Euler(0, 0, 90));
    const auto& turned = Paint();
    const Box t = BoundsOf(turned, 0, 6);
    EXPECT_NEAR(t.x1 - t.x0, 100.0f, 1e-3f);
    EXPECT_NEAR(t.y1 - t.y0, 200.0f, 1e-3f);
}

TEST_F(UiPainterTest, GroupAlphaMultipliesDownAndHiddenThingsDrawNothing) {
    Canvas* canvas = MakeCanvas("Menu");
    auto* group = canvas->gameObject()->AddComponent<engine::CanvasGroup>();
    group->alpha = 0.5f;
    engine::Image* panel =
        MakeImage(canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {10, 10}, {1, 0, 0, 0.5f});
    const auto& v = Paint();
    ASSERT_EQ(v.size(), 6u);
    // The colour is not multiplied by alpha here: red stays at 255, while alpha is 255 x 0.25 =
    // 63.75, rounded to 64.
    EXPECT_EQ(v[0].color[0], 255);
    EXPECT_EQ(v[0].color[3], 64);  // 0.5 x 0.5

    // The lambdas below capture nothing, so they fit these plain function pointers. The cases
    // share one group and one panel, so each show has to undo its hide before the next case runs.
    struct Case {
        const char* what;
        void (*hide)(engine::CanvasGroup&, engine::Image&);
        void (*show)(engine::CanvasGroup&, engine::Image&);
    };
    const Case cases[] = {
        {"group at alpha 0", [](auto& g, auto&) { g.alpha = 0; },
         [](auto& g, auto&) { g.alpha = 1; }},
        {"image disabled", [](auto&, auto& i) { i.SetEnabled(false); },
         [](auto&, auto& i) { i.SetEnabled(true); }},
        {"object inactive", [](auto&, auto& i) { i.gameObject()->SetActive(false); },
         [](auto&, auto& i) { i.gameObject()->SetActive(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.hide(*group, *panel);
        EXPECT_TRUE(Paint().empty());
        c.show(*group, *panel);
        // Getting the quad back shows that the empty result came from the hiding. The first case
        // leaves the group at alpha 1, not 0.5, which makes no difference to the vertex count.
        EXPECT_EQ(Paint().size(), 6u);
    }
}

TEST_F(UiPainterTest, HigherSortingOrderDrawsLaterWhateverTheCreationOrder) {
    // The menu is created first although it belongs on top, so painting in creation order would
    // fail the test.
    Canvas* top = MakeCanvas("Menus", 1.0f, 10);
    Canvas* hud = MakeCanvas("Hud", 1.0f, 0);
    MakeImage(top->transform(), {0, 0}, {0, 0}, {}, {10, 10}, {0, 0, 1, 1});
    MakeImage(hud->transform(), {0, 0}, {0, 0}, {}, {10, 10}, {1, 0, 0, 1});
    const auto& v = Paint();
    ASSERT_EQ(v.size(), 12u);
    EXPECT_EQ(v[0].color[0], 255);  // the HUD's red first
    EXPECT_EQ(v[6].color[2], 255);  // the menu's blue over it
}

TEST_F(UiPainterTest, WorldCanvasesFaceTheCameraAtTheirSizeFarOnesFirst) {
    // The default view looks along +Z from the origin with a 60 degree field.
    auto world = [&](const char* name, float z, engine::Color color) {
        GameObject* go = scene().CreateObject(name);
        go->transform()->SetPosition({0, 0, z});
        auto* rt = go->AddComponent<engine::RectTransform>();
        rt->sizeDelta = {100, 100};
        auto* canvas = go->AddComponent<Canvas>();
        canvas->renderMode = Canvas::RenderMode::WorldSpace;
        // 100 units x 0.01 make each canvas one world unit wide and high.
        canvas->worldUnitsPerUnit = 0.01f;
        auto* image = go->AddComponent<engine::Image>();
        image->color = color;
    };
    // The near canvas is created before the far one, so green coming out first is due to distance
    // and not to creation order.
    world("Near", 5.0f, {1, 0, 0, 1});
    world("Far", 10.0f, {0, 1, 0, 1});
    world("Behind", -3.0f, {0, 0, 1, 1});
    const auto& v = Paint();
    ASSERT_EQ(v.size(), 12u);       // the one behind the camera is left out
    EXPECT_EQ(v[0].color[1], 255);  // far first
    const Box nearBox = BoundsOf(v, 6, 6);
    // One world unit at depth 5: 360 / tan(30°) / 5 pixels.
    const float expected = 360.0f * 1.7320508f / 5.0f;
    EXPECT_NEAR(nearBox.x1 - nearBox.x0, expected, 0.05f);
    EXPECT_NEAR((nearBox.x0 + nearBox.x1) / 2, 640.0f, 0.05f);
    EXPECT_NEAR((nearBox.y0 + nearBox.y1) / 2, 360.0f, 0.05f);
}

TEST_F(UiPainterTest, IconsMapToTheirCellAndUnknownOnesAreReportedOnce) {
    Canvas* canvas = MakeCanvas("Hud");
    engine::Image* image = MakeImage(canvas->transform(), {0, 0}, {0, 0}, {}, {64, 64});
    engine::Sprite star;
    star.icon = "star";
    image->SetSprite(&star);
    const auto& v = Paint();
    ASSERT_EQ(v.size(), 6u);
    const auto* cell = sprites.Find("star");
    // Screen y grows upward but the cell's v grows downward, so the first vertex, at the bottom,
    // takes v1, the larger of the two.
    EXPECT_FLOAT_EQ(v[0].u, cell->u0);  // lower-left corner takes the cell's bottom
    EXPECT_FLOAT_EQ(v[0].v, cell->v1);

    engine::Sprite unknown;
    unknown.icon = "dragon";
    image->SetSprite(&unknown);
    // Two frames are painted with the unknown icon before the log is counted, so a message per
    // frame would show as 2.
    Paint();
    Paint();
    EXPECT_EQ(log.Count("[Renderer] No icon named \"dragon\"; drawn as a plain rectangle"), 1);
    EXPECT_EQ(Paint().size(), 6u);

    // A stretched panel keeps its corners: nine quads.
    engine::Sprite panel;
    panel.icon = "panel";
    image->SetSprite(&panel);
    image->GetComponent<engine::RectTransform>()->sizeDelta = {300, 80};
    EXPECT_EQ(Paint().size(), 54u);
}

TEST_F(UiPainterTest, TheSelectedControlGetsAFrameAroundIt) {
    Canvas* canvas = MakeCanvas("Menu");
    engine::Image* restart =
        MakeImage(canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 60});
    MakeImage(canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -100}, {200, 60});
    painter.Begin(1280, 720);
    const render::ScreenProjector projector(engine::CameraView{}, 1280, 720, 0.1f, 100.0f);
    // Without a selected object there is no frame, which gives the count to compare with: two
    // images, 12 vertices.
    painter.PaintCanvases(scene(), projector, nullptr);
    ASSERT_EQ(painter.Vertices().size(), 12u);
    // A fresh Begin drops the first picture, so the next count covers the second one alone.
    painter.Begin(1280, 720);
    painter.PaintCanvases(scene(), projector, restart->gameObject());
    const auto& v = painter.Vertices();
    ASSERT_EQ(v.size(), 12u + 54u);  // the frame is a stretched nine-slice
    // Drawn right over the selected control, a little larger than it.
    const Box frame = BoundsOf(v, 6, 54);
    // The control spans 540 to 740 across and 330 to 390 up. The frame has to pass its sides, yet
    // may reach less than 10 pixels beyond it above and below.
    EXPECT_LT(frame.x0, 540.0f);
    EXPECT_GT(frame.x1, 740.0f);
    EXPECT_GT(frame.y0, 320.0f);
    EXPECT_LT(frame.y1, 400.0f);
}

TEST_F(UiPainterTest, ASteadyFrameReusesItsBuffers) {
    Canvas* canvas = MakeCanvas("Hud");
    for (int i = 0; i < 20; ++i)
        MakeImage(canvas->transform(), {0, 0}, {0, 0}, {i * 10.0f, 0}, {8, 8});
    // The first Paint makes room for 20 x 6 = 120 vertices. An unchanged address afterwards means
    // that the later frames fit into that room without a new allocation.
    const auto* before = Paint().data();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Paint().data(), before);
}

// Ads from a network the painter knows nothing of: a red square, and a picture the atlas lacks.
class OtherAds : public engine::AdsProvider {
  public:
    // The test depends on what Paint describes, so the two Create methods can return null: no
    // banner or interstitial is asked for here.
    void Initialize(std::string_view, InitializeCallback) override {}
    bool IsInitialized() const override { return true; }
    std::unique_ptr<engine::BannerAd> CreateBanner(std::string_view, engine::AdSize,
                                                   engine::AdPosition) override {
        return nullptr;
    }
    std::unique_ptr<engine::InterstitialAd> CreateInterstitial(std::string_view) override {
        return nullptr;
    }
    void Advance(float) override {}
    void Paint(std::vector<engine::AdPaintItem>& out) const override {
        // The rectangle is given as x, y, width and height, so its far corner is 100 + 50 = 150
        // and 200 + 40 = 240.
        out.push_back(engine::AdPaintItem::Fill({100, 200, 50, 40}, engine::Color{1, 0, 0, 1}));
        out.push_back(engine::AdPaintItem::Picture("no-such-picture", {0, 0, 10, 10}, {}));
    }
};

TEST_F(UiPainterTest, AnyProvidersAdsArePaintedOverTheCanvasesFromTheirDescription) {
    Canvas* canvas = MakeCanvas("Hud");
    MakeImage(canvas->transform(), {0, 0}, {0, 0}, {0, 0}, {1280, 720});
    // Kept as a number because PaintAds adds to the same list without a new Begin; the ads'
    // vertices start at this index.
    const std::size_t canvasVertices = Paint().size();
    ASSERT_EQ(canvasVertices, 6u);
    painter.PaintAds(OtherAds{});
    const auto& v = painter.Vertices();
    ASSERT_EQ(v.size(), canvasVertices + 6) << "the unknown picture is left out";
    const Box square = BoundsOf(v, canvasVertices, 6);
    EXPECT_FLOAT_EQ(square.x0, 100.0f);
    EXPECT_FLOAT_EQ(square.y0, 200.0f);
    EXPECT_FLOAT_EQ(square.x1, 150.0f);
    EXPECT_FLOAT_EQ(square.y1, 240.0f);
    // Full red with no green tells the ad's fill from the white image that covers the screen
    // beneath it.
    EXPECT_EQ(v[canvasVertices].color[0], 255);
    EXPECT_EQ(v[canvasVertices].color[1], 0);
}

}  // namespace
