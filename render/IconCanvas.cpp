/*
 * Rasterises simple shapes into one cell of a shared image by evaluating a distance function at
 * pixel centres. Each shape method hands Paint a bounding box and a function in cell units; Paint
 * turns distance into coverage and Blend composites the colour over the stored pixel. Later shapes
 * cover earlier ones, so the order of calls decides the picture.
 */
#include "render/IconCanvas.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace render {

using engine::Color;
using engine::Vec2;

namespace {

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

// Folds p into one quadrant and measures to a box shrunk by radius, then grows the result back by
// radius, which rounds the corners. For the box 0..1 with radius 0.2, the corner (1, 1) gives q =
// (0.2, 0.2) and 0.283 - 0.2 = 0.083, so it lies outside.
float RoundedRectDistance(Vec2 p, Vec2 min, Vec2 max, float radius) {
    const Vec2 c = (min + max) * 0.5f;
    const Vec2 half = (max - min) * 0.5f;
    const Vec2 q{std::fabs(p.x - c.x) - half.x + radius, std::fabs(p.y - c.y) - half.y + radius};
    const Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return outside.Length() + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 pa = p - a, ba = b - a;
    const float len2 = Dot(ba, ba);
    // Clamping to the segment's ends is what gives lines round caps. A segment of no length counts
    // as a point, which avoids dividing by zero.
    const float h = len2 > 0.0f ? std::clamp(Dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
    return (pa - ba * h).Length();
}

// Signed distance to a simple polygon: the nearest edge, negative inside (even-odd rule).
float PolygonDistance(Vec2 p, std::span<const Vec2> pts) {
    float d = std::numeric_limits<float>::max();
    bool inside = false;
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        d = std::min(d, SegmentDistance(p, pts[j], pts[i]));
        const Vec2 a = pts[i], b = pts[j];
        // Counts edges crossed by a ray towards +x. The uneven test gives a vertex at exactly p.y
        // to one side only, and rules out level edges, so b.y - a.y is never zero here.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside ? -d : d;
}

}  // namespace

// Source-over with premultiplied colour: opaque white at coverage 0.5 over opaque black gives
// 127.5, stored as 128, while alpha stays 255. The caller must keep px and py inside the image, as
// nothing is checked here.
void IconCanvas::Blend(int px, int py, Color color, float coverage) {
    const float a = std::clamp(color.a * coverage, 0.0f, 1.0f);
    if (a <= 0.0f) return;
    std::uint8_t* dst = &pixels_[(static_cast<std::size_t>(py) * imageWidth_ + px) * 4];
    const float keep = 1.0f - a;
    const float src[4] = {color.r * a, color.g * a, color.b * a, a};
    for (int i = 0; i < 4; ++i) {
        const float v = src[i] * 255.0f + dst[i] * keep;
        dst[i] = static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
    }
}

template <typename Distance>
void IconCanvas::Paint(float minX, float minY, float maxX, float maxY, Color color,
                       Distance distance) {
    const float s = static_cast<float>(size_);
    // Two spare pixels on each side leave room for the soft edge, and the clamp to the cell keeps
    // shapes out of neighbouring cells.
    const int ix0 = std::max(0, static_cast<int>(std::floor(minX * s)) - 2);
    const int iy0 = std::max(0, static_cast<int>(std::floor(minY * s)) - 2);
    const int ix1 = std::min(size_ - 1, static_cast<int>(std::ceil(maxX * s)) + 2);
    const int iy1 = std::min(size_ - 1, static_cast<int>(std::ceil(maxY * s)) + 2);
    for (int y = iy0; y <= iy1; ++y)
        for (int x = ix0; x <= ix1; ++x) {
            const Vec2 p{(x + 0.5f) / s, (y + 0.5f) / s};
            // Distance in pixels: one pixel of soft edge.
            const float d = distance(p) * s;
            // Half a pixel inside is full coverage, the outline itself 0.5, half a pixel outside
            // nothing.
            const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (coverage > 0.0f) Blend(x0_ + x, y0_ + y, color, coverage);
        }
}

void IconCanvas::Circle(Vec2 c, float r, Color color) {
    Paint(c.x - r, c.y - r, c.x + r, c.y + r, color, [&](Vec2 p) { return (p - c).Length() - r; });
}

void IconCanvas::Ring(Vec2 c, float r, float width, Color color) {
    const float outer = r + width * 0.5f;
    Paint(c.x - outer, c.y - outer, c.x + outer, c.y + outer, color,
          [&](Vec2 p) { return std::fabs((p - c).Length() - r) - width * 0.5f; });
}

void IconCanvas::Ellipse(Vec2 c, Vec2 radii, Color color) {
    // The distance is exact only on the outline; scaling by the smaller radius approximates it
    // elsewhere. With radii 0.4 and 0.2, a point 0.02 past the long end measures 0.05 * 0.2 =
    // 0.01, so that end gets a softer edge. Both radii must be nonzero.
    const float k = std::min(radii.x, radii.y);
    Paint(c.x - radii.x, c.y - radii.y, c.x + radii.x, c.y + radii.y, color, [&](Vec2 p) {
        const Vec2 q{(p.x - c.x) / radii.x, (p.y - c.y) / radii.y};
        return (q.Length() - 1.0f) * k;
    });
}

void IconCanvas::RoundedRect(Vec2 min, Vec2 max, float radius, Color color) {
    Paint(min.x, min.y, max.x, max.y, color,
          [&](Vec2 p) { return RoundedRectDistance(p, min, max, radius); });
}

void IconCanvas::RoundedRectFrame(Vec2 min, Vec2 max, float radius, float width, Color color) {
    const Vec2 in{width, width};
    // Less radius inside keeps the border even round the corners; a border at least as wide as the
    // radius gets square inner corners.
    const float innerRadius = std::max(radius - width, 0.0f);
    Paint(min.x, min.y, max.x, max.y, color, [&](Vec2 p) {
        return std::max(RoundedRectDistance(p, min, max, radius),
                        -RoundedRectDistance(p, min + in, max - in, innerRadius));
    });
}

void IconCanvas::Line(Vec2 a, Vec2 b, float width, Color color) {
    const float h = width * 0.5f;
    Paint(std::min(a.x, b.x) - h, std::min(a.y, b.y) - h, std::max(a.x, b.x) + h,
          std::max(a.y, b.y) + h, color, [&](Vec2 p) { return SegmentDistance(p, a, b) - h; });
}

void IconCanvas::Polygon(std::span<const Vec2> points, Color color) {
    if (points.size() < 3) return;
    // Starts inverted, so points within the cell set all four sides. Points beyond it can only
    // leave the box larger than needed.
    float x0 = 1, y0 = 1, x1 = 0, y1 = 0;
    for (Vec2 p : points) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    Paint(x0, y0, x1, y1, color, [&](Vec2 p) { return PolygonDistance(p, points); });
}

void IconCanvas::PolygonOutline(std::span<const Vec2> points, float width, Color color) {
    if (points.size() < 3) return;
    float x0 = 1, y0 = 1, x1 = 0, y1 = 0;
    for (Vec2 p : points) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    const float h = width * 0.5f;
    Paint(x0 - h, y0 - h, x1 + h, y1 + h, color,
          [&](Vec2 p) { return std::fabs(PolygonDistance(p, points)) - h; });
}

std::vector<Vec2> IconCanvas::StarPoints(Vec2 c, float outer, float inner) {
    std::vector<Vec2> pts;
    pts.reserve(10);
    for (int i = 0; i < 10; ++i) {
        // Steps of 36 degrees from -90, which is up because y grows downwards; even points take
        // the outer radius, odd ones the inner.
        const float a = -1.5707963f + 3.14159265f * static_cast<float>(i) / 5.0f;
        const float r = i % 2 == 0 ? outer : inner;
        pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return pts;
}

}  // namespace render
