#pragma once

#include <string>

#include "game/ui/ScreenLayout.h"

namespace engine {
class World;
}

namespace desktop {

// What the screenshot run's window showed of the kitchen while the level ran: for every frame,
// the chefs (where they stand, which one is in control), the screen rectangle of every station,
// chef, HUD element, order card, key hint and the banner, as the browser's test query reports
// them, and what the game finds covered or off screen. A test reads the text back to check that
// the whole kitchen stayed in view wherever the chefs walked.
//
//   frame SECONDS WIDTH HEIGHT blending|steady
//   feet X Z active|idle NAME                 where a chef stands on the floor
//   KIND X Y WIDTH HEIGHT shown|hidden NAME   screen pixels from the lower-left corner
//   fault TEXT
class LayoutReport {
  public:
    LayoutReport();
    ~LayoutReport();
    LayoutReport(const LayoutReport&) = delete;
    LayoutReport& operator=(const LayoutReport&) = delete;

    // Called after each frame: adds the frame while the level runs.
    void Frame(engine::World& world);
    // False with `error` saying why the file could not be written.
    bool Write(const std::string& path, std::string& error) const;
    int Frames() const { return frames_; }

  private:
    void HandleLevelStart() { running_ = true; }
    void HandleTimeIsOver() { running_ = false; }
    void AddChefs(engine::World& world);
    void AddLayout();

    Stovenic::UI::ScreenLayout layout_;
    std::string text_;
    bool running_ = false;
    int frames_ = 0;
};

}  // namespace desktop
