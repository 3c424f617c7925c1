#pragma once

namespace render {

// How fine a browser page draws, chosen from the frame rate the page really reaches: a phone
// whose screen has more pixels than its GPU can fill gets fewer of them. It starts at the
// plainest level (CSS pixels, no multisampling) so the first seconds run smoothly, climbs a
// level (a higher pixel ratio, then multisampling) while frames keep up, and steps back down
// when they fall behind; a level found too slow is never tried again.
class RenderQuality {
  public:
    struct Level {
        double pixelRatioCap;
        bool multisample;
    };
    static constexpr Level kLevels[] = {
        {1.0, false}, {1.5, false}, {2.0, false}, {2.0, true}, {3.0, true}};
    static constexpr int kLevelCount = sizeof(kLevels) / sizeof(kLevels[0]);
    // Frames are counted over windows of this length; the window after a change is not judged.
    static constexpr double kWindowSeconds = 1.0;
    // A window at or above this rate may climb; one below kSlowFps steps down.
    static constexpr double kSmoothFps = 55.0;
    static constexpr double kSlowFps = 40.0;

    // The device's own pixel ratio: levels above it would draw the same picture.
    explicit RenderQuality(double devicePixelRatio);

    // Called once a frame with the page's clock; true when the level changed.
    bool FrameDrawn(double nowSeconds);

    // Keeps `level` (clamped to the levels there are) whatever the frame rate from now on: a
    // test's way to draw at a level the machine's speed would not choose.
    void Hold(int level);

    const Level& Current() const { return kLevels[level_]; }
    int LevelIndex() const { return level_; }

  private:
    bool Climb();
    bool StepDown();

    int level_ = 0;
    int ceiling_ = kLevelCount - 1;  // the highest level still worth trying
    double windowStart_ = -1.0;
    int frames_ = 0;
    bool settling_ = false;
    bool held_ = false;
};

}  // namespace render
