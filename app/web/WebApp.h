#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/web/GameParts.h"
#include "app/web/GameQuery.h"
#include "app/web/GamepadInput.h"
#include "app/web/KeyboardInput.h"
#include "app/web/OnlinePlay.h"
#include "app/web/PointerInput.h"
#include "app/web/TouchControls.h"
#include "app/web/WebAudio.h"
#include "app/web/WebCanvas.h"
#include "engine/time/SteppedClock.h"
#include "engine/ui/ClearArea.h"
#include "engine/world/World.h"
#include "play/SharedGame.h"
#include "play/StickFeed.h"
#include "render/RenderQuality.h"

namespace engine {
class Canvas;
class ConsoleSink;
}  // namespace engine

namespace engine {
class PortraitPlacement;
}

namespace web {

class WebRenderer;

// The browser front end: the game's world on the real clock, one frame per animation frame of
// the page. Before the frame's input step it hands over the touches, keys and pads; after the
// frame it draws, plays the frame's sounds and saves the settings from time to time.
class WebApp {
  public:
    WebApp();
    ~WebApp();
    WebApp(const WebApp&) = delete;
    WebApp& operator=(const WebApp&) = delete;

    // Loads the settings and the first scene. False when the scene could not be built (the
    // reason is in the log and on the page).
    bool Start();
    void Frame();
    // The page was hidden or lost the focus: a level being played pauses.
    void PlayerLeft();
    // Writes changed settings now (the page is being hidden or closed).
    void SaveSettings();
    // What a test asks for.
    const std::string& Query();
    // A test draws at one of the quality levels from now on, whatever the frame rate.
    void HoldQuality(int level);
    // "Play with friends": the page's choices.
    OnlinePlay& Online() { return online_; }

    static constexpr const char* kContentDir = "/content";
    static constexpr double kSaveIntervalSeconds = 5.0;
    // The size the screen canvases are authored for.
    static constexpr float kReferenceWidth = 1280.0f;
    static constexpr float kReferenceHeight = 720.0f;
    // Upright phones: how much the touch controls may grow, and the fewest UI units across the
    // screen they need (the stick's zone on the left, the buttons on the right).
    static constexpr float kMaxControlsGrowth = 1.5f;
    // Upright, the HUD is laid out for this width: the row of five order cards spans it.
    static constexpr float kPortraitReferenceWidth = 980.0f;
    static constexpr float kControlsMinWidth = 900.0f;

  private:
    void HandleSceneLoaded(engine::Scene& scene);
    void BeforeInput();
    void BeforeRoomInput();
    void ScaleScreenCanvases();
    bool InterceptDown(engine::Vec2 screen);
    void HandleFreeTap(engine::Vec2 screen);
    void Stop(const char* why);
    void AdaptQuality();
    void ApplyQuality();
    void PlayWorldFrames();

    std::unique_ptr<engine::ConsoleSink> console_;
    engine::SteppedClock clock_;  // the wall clock, or a room's frames
    engine::World world_;
    WebCanvas canvas_;
    GameParts parts_;
    TouchControls controls_;
    PointerInput pointers_;
    KeyboardInput keys_;
    GamepadInput pads_;
    play::StickFeed stick_;
    play::SharedGame shared_;      // the players' seats in a shared game, the robot teammate's too
    engine::ClearArea clearArea_;  // the kitchen is framed into what the HUD leaves free
    WebAudio audio_;
    OnlinePlay online_;
    GameQuery query_;
    std::unique_ptr<WebRenderer> renderer_;
    render::RenderQuality quality_;
    std::vector<engine::Canvas*> canvases_;  // reused every frame
    std::vector<engine::PortraitPlacement*> placements_;
    double lastSave_ = 0.0;
    bool stopped_ = false;
    bool firstFrameShown_ = false;
};

}  // namespace web
