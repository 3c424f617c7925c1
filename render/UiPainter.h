#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ads/AdPaintItem.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/ui/UiRect.h"
#include "render/Affine2.h"
#include "render/FontAtlas.h"
#include "render/ScreenProjector.h"
#include "render/SpriteAtlas.h"
#include "render/UiVertex.h"

namespace engine {
class AdsProvider;
class Canvas;
class GameObject;
class Image;
class Scene;
class TextLabel;
class Transform;
}  // namespace engine

namespace render {

// Turns the scene's UI into triangles for one draw: world canvases (billboards over the kitchen,
// farthest first), then screen canvases by sorting order, then what the ads provider describes on
// top. Reads the UI components and never changes them. Buffers are kept between frames, so a steady
// frame allocates nothing.
class UiPainter {
  public:
    UiPainter(const SpriteAtlas& sprites, const FontAtlas& font);

    // `realTime` (seconds) makes the selection frame breathe.
    void Begin(float screenWidth, float screenHeight, float realTime = 0.0f);
    // `selected` is the UI selection (keyboard and gamepad focus): a frame goes round it.
    void PaintCanvases(const engine::Scene& scene, const ScreenProjector& projector,
                       const engine::GameObject* selected = nullptr);
    void PaintAds(const engine::AdsProvider& ads);

    const std::vector<UiVertex>& Vertices() const { return vertices_; }

    // Icons the scene asked for that the atlas does not draw, each reported once.
    bool WasReported(std::string_view icon) const;

  private:
    struct CanvasRoot {
        engine::Canvas* canvas;
        Affine2 toScreen;
        bool screen;  // screen canvases draw after every world canvas
        float order;  // then by this, smallest first
    };

    void CollectRoots(const engine::Scene& scene, const ScreenProjector& projector);
    void PaintTree(const engine::Transform& node, const engine::UiRect& parentRect,
                   const Affine2& parentMap, float alpha, bool isRoot,
                   const engine::UiRect& rootRect);
    void PaintImage(const engine::Image& image, const engine::UiRect& rect, const Affine2& map,
                    float alpha);
    void PaintSelection(const engine::UiRect& rect, const Affine2& map, float alpha);
    void PaintText(const engine::TextLabel& label, const engine::UiRect& rect, const Affine2& map,
                   float alpha);
    void PaintSprite(const SpriteAtlas::Sprite& sprite, const engine::UiRect& rect,
                     const Affine2& map, engine::Color color);
    void PaintPlain(const engine::UiRect& rect, const Affine2& map, engine::Color color);
    void PaintAdItem(const engine::AdPaintItem& item);
    void PaintLine(std::string_view text, float size, const engine::UiRect& rect,
                   FontAtlas::Align align, engine::Color fill, engine::Color32 outline,
                   float outlineWidth, const Affine2& map);
    // One textured quad: (x0, y0)-(x1, y1) in the map's input space, with the texture
    // coordinates of its lower-left and upper-right corners.
    void Quad(const Affine2& map, float x0, float y0, float x1, float y1, float u0, float v0,
              float u1, float v1, engine::Color color, float kind = 0.0f,
              engine::Color32 outline = {}, float outlineWidth = 0.0f);
    void ReportUnknown(std::string_view icon);

    const SpriteAtlas& sprites_;
    const FontAtlas& font_;
    float width_ = 0.0f, height_ = 0.0f;
    float time_ = 0.0f;
    const engine::GameObject* selected_ = nullptr;
    std::vector<UiVertex> vertices_;
    std::vector<CanvasRoot> roots_;
    std::vector<engine::Canvas*> canvasScratch_;
    std::vector<FontAtlas::Quad> glyphs_;
    std::vector<engine::AdPaintItem> adItems_;
    std::vector<std::string> reported_;
};

}  // namespace render
