/*
 * Finds the part of the screen where the picture can go without being covered. Update gathers the
 * KeepClear rectangles and the ad banner, each grown by a margin, and passes them with the live
 * camera's aspect to Largest, whose result becomes the world's safe area. Largest pairs candidate
 * left and right edges, takes the tallest free gap between them, and lets CenteredPicture place
 * the picture in the best one.
 */
#include "engine/ui/ClearArea.h"

#include <algorithm>

#include "engine/ads/AdsProvider.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/ViewFraming.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/KeepClear.h"
#include "engine/world/World.h"

namespace engine {

namespace {

// Wider than high, as a kitchen seen from above and in front is, when no framed camera says.
constexpr float kDefaultAspect = 1.3f;

// Strict on both sides, so intervals that only touch do not overlap: a column starting at an
// obstacle's right edge is not blocked by it.
bool Overlaps(float min0, float max0, float min1, float max1) { return min0 < max1 && min1 < max0; }

// The tallest stretch of [bottom, top] that none of the intervals covers.
float TallestGap(float bottom, float top, std::array<Vec2, ClearArea::kMaxObstacles>& spans,
                 int count) {
    // The order is left in the caller's array on purpose: GapStart walks the same spans afterwards
    // and relies on it.
    std::sort(spans.begin(), spans.begin() + count, [](Vec2 a, Vec2 b) { return a.x < b.x; });
    float best = 0.0f;
    float reached = bottom;
    for (int i = 0; i < count; ++i) {
        best = std::max(best, std::min(spans[i].x, top) - reached);
        // The max keeps `reached` from dropping back when a span ends inside an earlier one. In
        // 0..100 with spans 10..30 and 20..60 the gaps are 10, -10 and 40, so the answer is 40.
        reached = std::max(reached, spans[i].y);
    }
    return std::max(best, top - reached);
}

// Where that gap starts.
float GapStart(float bottom, float top, const std::array<Vec2, ClearArea::kMaxObstacles>& sorted,
               int count, float height) {
    float reached = bottom;
    for (int i = 0; i < count; ++i) {
        // Repeats TallestGap's subtraction on the same values, so the tallest gap compares equal
        // to `height` without a tolerance. The lowest of equal gaps is taken; if none matches
        // here, it is the one above the last span.
        if (std::min(sorted[i].x, top) - reached >= height) return reached;
        reached = std::max(reached, sorted[i].y);
    }
    return reached;
}

}  // namespace

// Update clears the vector but keeps this capacity from frame to frame.
ClearArea::ClearArea() { marks_.reserve(kMaxObstacles); }

UiRect ClearArea::Largest(const UiRect& screen, const UiRect* obstacles, int count, float aspect) {
    // Obstacles past the limit are ignored; the arrays below have one slot for each, plus one for
    // the screen's own edge.
    count = std::min(count, kMaxObstacles);
    // A free rectangle as large as possible has each side on the screen's edge or on an
    // obstacle's; the left and right sides are tried from those, the tallest gap between them
    // gives the rest.
    std::array<float, kMaxObstacles + 1> lefts{}, rights{};
    int leftCount = 0, rightCount = 0;
    lefts[leftCount++] = screen.x;
    rights[rightCount++] = screen.XMax();
    for (int i = 0; i < count; ++i) {
        // Edges on or beyond the screen's border add no candidate, since the border itself is
        // already one.
        if (obstacles[i].XMax() > screen.x && obstacles[i].XMax() < screen.XMax())
            lefts[leftCount++] = obstacles[i].XMax();
        if (obstacles[i].x > screen.x && obstacles[i].x < screen.XMax())
            rights[rightCount++] = obstacles[i].x;
    }
    UiRect best = screen;
    // Negative means nothing found yet: a candidate that gets as far as scoring has a positive
    // width and height.
    float bestScore = -1.0f, bestArea = -1.0f;
    std::array<Vec2, kMaxObstacles> spans{};
    for (int l = 0; l < leftCount; ++l)
        for (int r = 0; r < rightCount; ++r) {
            const float left = lefts[l], right = rights[r];
            if (right <= left) continue;
            int spanCount = 0;
            for (int i = 0; i < count; ++i)
                if (Overlaps(left, right, obstacles[i].x, obstacles[i].XMax()))
                    spans[spanCount++] = {obstacles[i].y, obstacles[i].YMax()};
            const float height = TallestGap(screen.y, screen.YMax(), spans, spanCount);
            if (height <= 0.0f) continue;
            const float width = right - left;
            // The score is the width of the picture that fits, not the free area. At aspect 1.3, a
            // 600 by 200 gap scores 260 and a 300 by 300 gap scores 300, so the smaller area wins.
            const float score = std::min(width, height * aspect);
            const float area = width * height;
            // Between equal pictures the larger area wins, which leaves more room to move towards
            // the middle.
            if (score < bestScore || (score == bestScore && area <= bestArea)) continue;
            bestScore = score;
            bestArea = area;
            best = {left, GapStart(screen.y, screen.YMax(), spans, spanCount, height), width,
                    height};
        }
    return bestScore < 0.0f ? screen : CenteredPicture(screen, best, aspect);
}

UiRect ClearArea::CenteredPicture(const UiRect& screen, const UiRect& free, float aspect) {
    // Only the picture's own size is needed; inside the free rectangle it sits as near the
    // middle of the screen as it can.
    const float width = std::min(free.width, free.height * aspect);
    // A 600 by 200 space at aspect 1.3 gives 260 by 200. The min stops rounding in the division
    // from passing the free height.
    const float height = std::min(free.height, width / aspect);
    const Vec2 middle = screen.Center();
    return {std::clamp(middle.x - width * 0.5f, free.x, free.XMax() - width),
            std::clamp(middle.y - height * 0.5f, free.y, free.YMax() - height), width, height};
}

void ClearArea::Add(const UiRect& rect, float margin) {
    // Empty rectangles are dropped before the margin could give them an area.
    if (count_ >= kMaxObstacles || rect.width <= 0.0f || rect.height <= 0.0f) return;
    obstacles_[count_++] = {rect.x - margin, rect.y - margin, rect.width + 2.0f * margin,
                            rect.height + 2.0f * margin};
}

float ClearArea::FramedAspect(World& world) {
    const VirtualCamera* live = world.Cameras().LiveCamera();
    if (!live || !live->Frames()) return kDefaultAspect;
    const Transform* own = live->transform();
    ViewFraming::Extent extent;
    // The height test also guards the division below.
    if (!ViewFraming::Measure(CameraView{own->Position(), own->Rotation(), live->fieldOfView, {}},
                              live->frameMin, live->frameMax, extent) ||
        extent.Height() <= 0.0f)
        return kDefaultAspect;
    return extent.Width() / extent.Height();
}

void ClearArea::Update(World& world) {
    const UiRect screen{0.0f, 0.0f, world.ScreenWidth(), world.ScreenHeight()};
    // On a 1080 by 1920 screen this is 1080 * 8 / 1000 = 8.64 pixels.
    const float margin = std::min(screen.width, screen.height) * kMarginPerMille / 1000.0f;
    count_ = 0;
    marks_.clear();
    world.GetScene().FindAll(marks_);
    for (const KeepClear* mark : marks_) {
        UiRect r;
        if (mark->Counts() && mark->ScreenRect(r)) Add(r, margin);
    }
    if (AdRect banner; world.Ads().BannerArea(banner))
        Add({banner.x, banner.y, banner.width, banner.height}, margin);
    // The screen's edges get the same margin as the obstacles.
    const UiRect inner{screen.x + margin, screen.y + margin, screen.width - 2.0f * margin,
                       screen.height - 2.0f * margin};
    world.SetSafeArea(Largest(inner, obstacles_.data(), count_, FramedAspect(world)));
}

}  // namespace engine
