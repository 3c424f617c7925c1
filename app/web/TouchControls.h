#pragma once

#include <array>
#include <string>

#include "engine/core/Handle.h"
#include "engine/gfx/Sprite.h"
#include "engine/math/Vec2.h"
#include "engine/ui/UiRect.h"

namespace engine {
class Button;
class Canvas;
class GameObject;
class Image;
class Joystick;
class Scene;
class World;
}  // namespace engine

namespace web {

class GameParts;
class PointerInput;

// The phone's controls, drawn over the kitchen as scene UI so that the renderer draws them like
// the rest of the HUD and the engine's UI routes the touches: a floating stick on the left half
// (it shows up under the finger and fades out when the finger lifts) and round buttons on the
// right for the chef in control: pick up / put down, use (work at a station), chop, dash and
// switch chef, with a pause button at the top right. They show only while the chefs take orders.
//
// The stick is the scene's own on-screen stick when the kitchen has one; otherwise one is made
// here with the game's settings writer on it, so movement reaches the chefs through the stored
// settings "h" and "v" either way.
class TouchControls {
  public:
    enum class Control { PickUp, Use, Chop, Dash, Switch, Pause, Count };
    static constexpr int kControlCount = static_cast<int>(Control::Count);

    TouchControls(engine::World& world, const GameParts& parts);
    ~TouchControls();
    TouchControls(const TouchControls&) = delete;
    TouchControls& operator=(const TouchControls&) = delete;

    // Adds the controls to a freshly loaded scene.
    void Build(engine::Scene& scene);
    // Once a frame before input: shows or hides the controls, keeps the buttons clear of the ad
    // banner and lights the ones a finger holds.
    void Update(const PointerInput& pointers);

    // The stick the keys and the gamepad feed as well; nullptr before a scene is built.
    engine::Joystick* Stick() const { return stick_.Get(); }
    bool Visible() const;
    // A control's rectangle in screen pixels (origin lower left); empty when hidden.
    engine::UiRect ScreenRect(Control control) const;
    static const char* Name(Control control);

    // What each button does; public for the keyboard shortcuts of the same actions.
    void Perform(Control control);

  private:
    struct ButtonParts {
        engine::Handle<engine::Button> button;
        engine::Handle<engine::Image> face;
    };

    engine::Joystick* MakeStick(engine::Scene& scene, engine::GameObject& root);
    void MakeButton(engine::Scene& scene, engine::GameObject& root, Control control);
    void Place(Control control, float bannerHeight);
    float BannerHeightInUnits() const;

    void HandlePickUp();
    void HandleUse();
    void HandleChop();
    void HandleDash();
    void HandleSwitch();
    void HandlePause();

    engine::World& world_;
    const GameParts& parts_;
    engine::Handle<engine::GameObject> root_;
    engine::Handle<engine::Canvas> canvas_;
    engine::Handle<engine::Joystick> stick_;
    std::array<ButtonParts, kControlCount> buttons_{};
    // Pictures shared by the controls; the scene's images point at them.
    engine::Sprite ring_;
    engine::Sprite circle_;
    engine::Sprite pause_;
};

}  // namespace web
