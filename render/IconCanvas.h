#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace render {

// Draws anti-aliased shapes into one square cell of an RGBA8 image with premultiplied alpha.
// Shapes are given in the cell's own units: (0, 0) is its top-left corner, (1, 1) its
// bottom-right, y grows downwards. Each shape is a signed distance (negative inside) turned into
// coverage, painted over what is there.
class IconCanvas {
  public:
    IconCanvas(std::vector<std::uint8_t>& pixels, int imageWidth, int cellX, int cellY,
               int cellSize)
        : pixels_(pixels), imageWidth_(imageWidth), x0_(cellX), y0_(cellY), size_(cellSize) {}

    using Vec2 = engine::Vec2;
    using Color = engine::Color;

    void Circle(Vec2 c, float r, Color color);
    void Ring(Vec2 c, float r, float width, Color color);
    void Ellipse(Vec2 c, Vec2 radii, Color color);
    void RoundedRect(Vec2 min, Vec2 max, float radius, Color color);
    // The border of a rounded rectangle, `width` thick inside its outline.
    void RoundedRectFrame(Vec2 min, Vec2 max, float radius, float width, Color color);
    // A thick line with round ends.
    void Line(Vec2 a, Vec2 b, float width, Color color);
    // A filled polygon (any simple outline, points in order).
    void Polygon(std::span<const Vec2> points, Color color);
    // A polygon's outline, `width` wide, centred on the edges.
    void PolygonOutline(std::span<const Vec2> points, float width, Color color);
    // Five-pointed star points: outer and inner radius, the first point straight up.
    static std::vector<Vec2> StarPoints(Vec2 c, float outer, float inner);

  private:
    template <typename Distance>
    void Paint(float minX, float minY, float maxX, float maxY, Color color, Distance distance);
    void Blend(int px, int py, Color color, float coverage);

    std::vector<std::uint8_t>& pixels_;
    int imageWidth_;
    int x0_, y0_, size_;
};

}  // namespace render
