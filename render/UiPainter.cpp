/*
 * Turns a scene's canvases and the ad provider's items into one list of screen-space triangles
 * that the renderer uploads and draws in a single call. Begin empties the list, PaintCanvases
 * sorts the canvases and walks each tree, and PaintAds adds its items last. There is no depth
 * between elements, so the order in which quads are appended is the order in which they cover each
 * other. Rectangles stay in canvas units while an Affine2 travels down the tree beside them, and
 * Quad applies it at the very end. Images, nine-slices, plain fills and glyphs all end up in Quad.
 */
#include "render/UiPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/ads/AdsProvider.h"
#include "engine/gfx/Sprite.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

namespace render {

using engine::Color;
using engine::Color32;
using engine::UiRect;
using engine::Vec2;

namespace {

// Adding 0.5 before the cast rounds to the nearest step instead of cutting down: 0.5 gives 127.5 +
// 0.5 = 128. The clamp comes first because converting a float outside the byte's range is
// undefined.
std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Scales only the alpha; the colour channels are not premultiplied here.
Color WithAlpha(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

// Center leaves the switch and shares the last return with any value outside the enumeration. With
// no default label, a compiler can still warn when a new alignment is added and not handled.
FontAtlas::Align AlignOf(engine::TextLabel::Alignment a) {
    switch (a) {
        case engine::TextLabel::Alignment::Left:
            return FontAtlas::Align::Left;
        case engine::TextLabel::Alignment::Right:
            return FontAtlas::Align::Right;
        case engine::TextLabel::Alignment::Center:
            break;
    }
    return FontAtlas::Align::Center;
}

// The element's own scale and rotation about its pivot, on top of its parent's map.
Affine2 LocalMap(const engine::Transform& t, Vec2 pivot) {
    // Only x and y scale and the turn about z matter on a flat canvas. The common case of neither
    // returns the identity and saves the trigonometry.
    const engine::Vec3 s = t.LocalScale();
    const float degrees = t.LocalRotation().ZDegrees();
    if (s.x == 1.0f && s.y == 1.0f && degrees == 0.0f) return {};
    // Read from right to left: move the pivot to the origin, scale, rotate, move back. With the
    // pivot at (10, 0) and scale 2, the point (15, 0) becomes 5, then 10, then 20, while the pivot
    // itself stays at 10.
    return Affine2::Translation(pivot) * Affine2::Rotation(degrees) * Affine2::Scale(s.x, s.y) *
           Affine2::Translation({-pivot.x, -pivot.y});
}

}  // namespace

// Keeps references, so the atlas and the font must outlive the painter. They are not read here and
// may be filled later, before the first paint.
UiPainter::UiPainter(const SpriteAtlas& sprites, const FontAtlas& font)
    : sprites_(sprites), font_(font) {
    // Room for 4096 quads at six vertices each. Like the other buffers it is a starting size, not
    // a limit: the vectors grow when a frame needs more.
    vertices_.reserve(24 * 1024);
    roots_.reserve(64);
    canvasScratch_.reserve(64);
    glyphs_.reserve(256);
    adItems_.reserve(16);
}

// Must open each frame. Without the clear, the new triangles would be added behind those of the
// last frame; clearing keeps the allocated memory.
void UiPainter::Begin(float screenWidth, float screenHeight, float realTime) {
    width_ = screenWidth;
    height_ = screenHeight;
    time_ = realTime;
    vertices_.clear();
}

// Fills roots_ with a map from canvas units to screen pixels for each active canvas and puts them
// in drawing order. The canvas pointers are borrowed from the scene and are collected anew on each
// call.
void UiPainter::CollectRoots(const engine::Scene& scene, const ScreenProjector& projector) {
    roots_.clear();
    canvasScratch_.clear();
    scene.FindAllActive<engine::Canvas>(canvasScratch_);
    for (engine::Canvas* canvas : canvasScratch_) {
        if (canvas->renderMode == engine::Canvas::RenderMode::ScreenSpace) {
            // A scale factor of zero or less counts as 1, so such a canvas is drawn at one pixel
            // per unit instead of vanishing or being mirrored.
            const float k = canvas->scaleFactor > 0.0f ? canvas->scaleFactor : 1.0f;
            roots_.push_back(
                {canvas, Affine2::Scale(k, k), true, static_cast<float>(canvas->sortingOrder)});
            continue;
        }
        const engine::Transform* t = canvas->transform();
        Vec2 pixel;
        float depth = 0.0f;
        // A canvas whose position the projector rejects is left out with its whole tree, even if
        // part of its panel would reach into view.
        if (!projector.Project(t->Position(), pixel, depth)) continue;
        // Pixels per canvas unit at this distance: with 0.01 world units per canvas unit, a scale
        // of 1 and 80 pixels per world unit, k is 0.8. Only the x scale counts, so world panels
        // keep their proportions and face the screen.
        const float k =
            canvas->worldUnitsPerUnit * t->LossyScale().x * projector.PixelsPerUnitAt(depth);
        if (k <= 0.0f) continue;
        // Farther panels first, so nearer ones cover them.
        roots_.push_back(
            {canvas, Affine2::Translation(pixel) * Affine2::Scale(k, k), false, -depth});
    }
    // Insertion sort: stable and allocation-free for the few canvases a scene has.
    auto before = [](const CanvasRoot& a, const CanvasRoot& b) {
        // When the kinds differ, a goes first exactly if b is the screen canvas. Among world
        // canvases the order is the negated depth, so one at depth 12 (-12) comes before one at
        // depth 5 (-5).
        return a.screen != b.screen ? b.screen : a.order < b.order;
    };
    for (std::size_t i = 1; i < roots_.size(); ++i)
        for (std::size_t j = i; j > 0 && before(roots_[j], roots_[j - 1]); --j)
            std::swap(roots_[j], roots_[j - 1]);
}

// Call between Begin and PaintAds; painting the ads first would put them under the canvases. A
// null selection draws no frame.
void UiPainter::PaintCanvases(const engine::Scene& scene, const ScreenProjector& projector,
                              const engine::GameObject* selected) {
    selected_ = selected;
    CollectRoots(scene, projector);
    for (const CanvasRoot& root : roots_) {
        const UiRect rect = root.canvas->Rect();
        PaintTree(*root.canvas->transform(), rect, root.toScreen, 1.0f, true, rect);
    }
}

// Paints a node and then its children, so a child covers its parent and a later sibling covers an
// earlier one. The rectangle, map and alpha are passed by value or as locals, so one branch cannot
// disturb another.
void UiPainter::PaintTree(const engine::Transform& node, const UiRect& parentRect,
                          const Affine2& parentMap, float alpha, bool isRoot,
                          const UiRect& rootRect) {
    const engine::GameObject* object = node.gameObject();
    if (!object->ActiveInHierarchy()) return;
    UiRect rect = parentRect;
    Affine2 map = parentMap;
    if (isRoot) {
        rect = rootRect;
    } else if (const auto* rt = object->GetComponent<engine::RectTransform>()) {
        // The rectangle is laid out in the parent's rectangle before scale and rotation, which go
        // into the map alone. A node without a RectTransform keeps its parent's rectangle and map.
        rect = rt->RectIn(parentRect);
        map = parentMap * LocalMap(node, rect.PointAt(rt->pivot));
    }
    if (const auto* group = object->GetComponent<engine::CanvasGroup>(); group && group->Enabled())
        alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
    // The limit is about half a step of an 8-bit alpha (0.002 * 255 = 0.51). Group alphas multiply
    // down the tree and are clamped to 1, so no descendant can become more opaque again.
    if (alpha <= 0.002f) return;  // nothing below can show

    if (const auto* image = object->GetComponent<engine::Image>(); image && image->Enabled())
        PaintImage(*image, rect, map, alpha);
    // After the element's picture but before its text and children, so the frame never covers the
    // label.
    if (object == selected_) PaintSelection(rect, map, alpha);
    if (const auto* label = object->GetComponent<engine::TextLabel>(); label && label->Enabled())
        PaintText(*label, rect, map, alpha);

    for (const engine::Transform* child : node.Children()) {
        // A canvas further down is a root of its own.
        if (child->gameObject()->GetComponent<engine::Canvas>()) continue;
        // Skipping nested canvases above keeps them from being painted twice, since CollectRoots
        // lists each active one separately.
        PaintTree(*child, rect, map, alpha, false, rootRect);
    }
}

// Draws an image without an icon as a plain rectangle, and one with an unknown icon likewise after
// a warning, so a missing picture stays visible on screen.
void UiPainter::PaintImage(const engine::Image& image, const UiRect& rect, const Affine2& map,
                           float alpha) {
    const Color color = WithAlpha(image.DisplayColor(), alpha);
    if (color.a <= 0.002f) return;
    const engine::Sprite* sprite = image.GetSprite();
    if (!sprite || sprite->icon.empty()) {
        PaintPlain(rect, map, color);
        return;
    }
    const SpriteAtlas::Sprite* cell = sprites_.Find(sprite->icon);
    if (!cell) {
        ReportUnknown(sprite->icon);
        PaintPlain(rect, map, color);
        return;
    }
    UiRect r = rect;
    // Fits the largest centred square, as the atlas cells are square: in a 100 x 40 rectangle the
    // side is 40 and the picture starts 30 units in. Nine-slice cells ignore the setting, because
    // they are made to stretch.
    if (image.preserveAspect && cell->border <= 0.0f) {
        const float side = std::min(rect.width, rect.height);
        r = {rect.x + (rect.width - side) * 0.5f, rect.y + (rect.height - side) * 0.5f, side, side};
    }
    PaintSprite(*cell, r, map, color);
}

void UiPainter::PaintSprite(const SpriteAtlas::Sprite& s, const UiRect& r, const Affine2& map,
                            Color color) {
    if (s.border <= 0.0f) {
        // v1 is passed first because Quad wants the lower edge first, and the cell's bottom is at
        // v1.
        Quad(map, r.x, r.y, r.XMax(), r.YMax(), s.u0, s.v1, s.u1, s.v0, color);
        return;
    }
    // Nine-slice: corners keep their size, edges and middle stretch.
    const float shorter = std::min(std::fabs(r.width), std::fabs(r.height));
    // Limiting the corner to half the shorter side keeps opposite corners from overlapping: a 100
    // x 20 bar with 16-unit corners gets corners of 10.
    const float corner =
        s.cornerUnits > 0.0f ? std::min(s.cornerUnits, shorter * 0.5f) : shorter * 0.5f;
    // The border is a share of the cell, so it is turned into atlas coordinates: a cell 0.125 wide
    // with a border of 0.25 has du = 0.03125.
    const float du = (s.u1 - s.u0) * s.border, dv = (s.v1 - s.v0) * s.border;
    const float xs[4] = {r.x, r.x + corner, r.XMax() - corner, r.XMax()};
    const float ys[4] = {r.y, r.y + corner, r.YMax() - corner, r.YMax()};
    const float us[4] = {s.u0, s.u0 + du, s.u1 - du, s.u1};
    // v runs downwards in the atlas: the rectangle's bottom takes the cell's bottom.
    const float vs[4] = {s.v1, s.v1 - dv, s.v0 + dv, s.v0};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Slices without area are dropped. In the 100 x 20 bar with corners of 10 the middle
            // row has no height, which leaves six quads instead of nine.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            Quad(map, xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], vs[j], us[i + 1], vs[j + 1],
                 color);
        }
}

// Samples the atlas's white spot, so plain fills share the texture and the draw call with the
// icons.
void UiPainter::PaintPlain(const UiRect& r, const Affine2& map, Color color) {
    const SpriteAtlas::Sprite& w = sprites_.White();
    Quad(map, r.x, r.y, r.XMax(), r.YMax(), w.u0, w.v0, w.u1, w.v1, color);
}

void UiPainter::PaintSelection(const UiRect& rect, const Affine2& map, float alpha) {
    const SpriteAtlas::Sprite* frame = sprites_.Find("frame");
    if (!frame) return;
    // Swings between 0.5 and 1, so the frame never fades out fully; one breath takes 2 * pi / 5,
    // about 1.26 seconds.
    const float pulse = 0.75f + 0.25f * std::sin(time_ * 5.0f);
    constexpr float kGrow = 7.0f;
    // Grows the rectangle by 7 canvas units on each side, so 100 x 40 becomes 114 x 54 about the
    // same centre. It goes through the element's own map and so scales and turns with it.
    const UiRect around{rect.x - kGrow, rect.y - kGrow, rect.width + 2 * kGrow,
                        rect.height + 2 * kGrow};
    PaintSprite(*frame, around, map, Color{0.2f, 0.55f, 1.0f, alpha * pulse});
}

void UiPainter::PaintText(const engine::TextLabel& label, const UiRect& rect, const Affine2& map,
                          float alpha) {
    if (label.text.empty()) return;
    Color32 outline = label.outlineColor;
    // The outline is stored in bytes and is faded separately from the fill, or it would stay solid
    // while the text disappears. An outline alpha of 200 at half strength becomes 100.
    outline.a = static_cast<std::uint8_t>(outline.a * std::clamp(alpha, 0.0f, 1.0f) + 0.5f);
    PaintLine(label.text, label.fontSize, rect, AlignOf(label.alignment),
              WithAlpha(label.color, alpha), outline, label.outlineWidth, map);
}

// Shared by labels and ad texts. The glyph list is scratch space, valid only until the next line
// of text is laid out.
void UiPainter::PaintLine(std::string_view text, float size, const UiRect& rect,
                          FontAtlas::Align align, Color fill, Color32 outline, float outlineWidth,
                          const Affine2& map) {
    glyphs_.clear();
    font_.Layout(text, size, rect.x, rect.y, rect.width, rect.height, align, glyphs_);
    for (const FontAtlas::Quad& q : glyphs_)
        Quad(map, q.x0, q.y0, q.x1, q.y1, q.u0, q.v0, q.u1, q.v1, fill, 1.0f, outline,
             outlineWidth);
}

// Maps the four corners on the CPU, which is why elements with different transforms can share one
// vertex list.
void UiPainter::Quad(const Affine2& map, float x0, float y0, float x1, float y1, float u0, float v0,
                     float u1, float v1, Color color, float kind, Color32 outline,
                     float outlineWidth) {
    const Vec2 p00 = map.Apply({x0, y0}), p10 = map.Apply({x1, y0});
    const Vec2 p11 = map.Apply({x1, y1}), p01 = map.Apply({x0, y1});
    UiVertex v{};
    v.color[0] = Byte(color.r), v.color[1] = Byte(color.g), v.color[2] = Byte(color.b);
    v.color[3] = Byte(color.a);
    v.outlineColor[0] = outline.r, v.outlineColor[1] = outline.g, v.outlineColor[2] = outline.b;
    v.outlineColor[3] = outline.a;
    v.kind = kind;
    v.outline = std::clamp(outlineWidth, 0.0f, 1.0f);
    // Colours, kind and outline are the same for the whole quad, so one vertex is reused and only
    // its position and texture coordinates change.
    auto put = [&](Vec2 p, float u, float t) {
        v.x = p.x, v.y = p.y, v.u = u, v.v = t;
        vertices_.push_back(v);
    };
    // Two triangles that share the diagonal from p00 to p11, six vertices in all, since the UI is
    // drawn without an index buffer.
    put(p00, u0, v0), put(p10, u1, v0), put(p11, u1, v1);
    put(p00, u0, v0), put(p11, u1, v1), put(p01, u0, v1);
}

void UiPainter::PaintAds(const engine::AdsProvider& ads) {
    adItems_.clear();
    ads.Paint(adItems_);
    for (const engine::AdPaintItem& item : adItems_) PaintAdItem(item);
}

void UiPainter::PaintAdItem(const engine::AdPaintItem& item) {
    // Ad rectangles are already in screen pixels, so the map stays the identity.
    const Affine2 pixels;
    const UiRect r{item.rect.x, item.rect.y, item.rect.width, item.rect.height};
    switch (item.kind) {
        case engine::AdPaintItem::Kind::Fill:
            PaintPlain(r, pixels, item.color);
            return;
        case engine::AdPaintItem::Kind::Picture:
            // An unknown ad picture is left out without a warning or a plain rectangle, unlike an
            // unknown icon in PaintImage.
            if (const SpriteAtlas::Sprite* picture = sprites_.Find(item.picture))
                PaintSprite(*picture, r, pixels, item.color);
            return;
        case engine::AdPaintItem::Kind::Text: {
            float size = item.textSize;
            // A fitWidth that is not finite means no limit. Otherwise the text is only ever
            // shrunk, in proportion: 300 wide at size 30 with a limit of 200 gives size 20. The
            // test for wide > 0 keeps the division from a zero width.
            if (std::isfinite(item.fitWidth))
                if (const float wide = font_.Measure(item.text, size);
                    wide > item.fitWidth && wide > 0.0f)
                    size *= item.fitWidth / wide;
            PaintLine(item.text, size, r, FontAtlas::Align::Center, item.color, item.outline,
                      item.outlineWidth, pixels);
            return;
        }
    }
}

// The same image comes by each frame, so without the check the log would get a line per frame. The
// name is copied into a string, as the view may not outlive the call.
void UiPainter::ReportUnknown(std::string_view icon) {
    if (WasReported(icon)) return;
    reported_.emplace_back(icon);
    engine::Log::Warning("[Renderer] No icon named \"", icon, "\"; drawn as a plain rectangle");
}

bool UiPainter::WasReported(std::string_view icon) const {
    return std::find(reported_.begin(), reported_.end(), icon) != reported_.end();
}

}  // namespace render
