#pragma once

#include "engine/core/Handle.h"
#include "engine/event/Event.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiRect.h"

namespace engine {

class CanvasGroup;
class RectTransform;

// The on-screen stick. Its value is (0, 0) at rest and inside the dead zone, and otherwise
// grows with the deflection up to length 1. A deflection of one background radius is full.
//
// Kinds: a fixed stick stays where it is authored; a floating stick is hidden until a finger
// touches its zone, appears centred there, and fades out again when the finger lifts.
//
// Front ends feed it either with touches (PointerDown / PointerDrag / PointerUp, positions in
// the canvas's UI units, y up) or with a direct deflection (DragValue / Release) from keys or a
// gamepad stick. Notifications, for code that acts on the value:
//   OnDrag(value)           every drag, after the value is computed and the thumb placed;
//   OnRelease(value)        on release, after the value is reset to 0 and the thumb re-centred;
//   OnFloatingUpdate(value) every frame while enabled, floating kind only, before the fade.
class Joystick : public Component {
  public:
    enum class Kind { Fixed, Floating };
    enum class AxisOptions { Both, Horizontal, Vertical };

    // Authored.
    Kind kind = Kind::Fixed;
    AxisOptions axisOptions = AxisOptions::Both;
    float deadZone = 0.0f;             // 0..1: deflections up to this length read as 0
    float handleRange = 1.0f;          // how far the thumb travels, in background radii
    float fadeDuration = 0.2f;         // floating: seconds (real time) to fade fully in or out
    Handle<RectTransform> background;  // the ring; its size sets the radius
    Handle<RectTransform> handle;      // the thumb, a child of the background
    Handle<CanvasGroup> fadeGroup;     // floating: shows the fade; optional

    Event<Vec2> OnDrag;
    Event<Vec2> OnRelease;
    Event<Vec2> OnFloatingUpdate;

    Vec2 Value() const { return value_; }
    float Horizontal() const { return value_.x; }
    float Vertical() const { return value_.y; }
    bool IsPressed() const { return pressed_; }
    // How visible the stick is, 0..1: always 1 for the fixed kind.
    float VisibleAlpha() const { return alpha_; }

    // Touches, in the canvas's UI units. A floating stick moves its background to the point
    // first touched; a drag then deflects from the background's centre.
    void PointerDown(Vec2 point);
    void PointerDrag(Vec2 point);
    void PointerUp();
    // A deflection given directly (length 1 is full); the dead zone and axis options apply.
    void DragValue(Vec2 deflection);
    void Release();

    // Whether a touch at `point` (canvas UI units) belongs to this stick: its own rectangle
    // (the touch zone) for the floating kind, the background's for the fixed kind.
    bool Accepts(Vec2 point) const;

  protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnDisable() override;

  private:
    Vec2 Radius() const;
    Vec2 ShapeInput(Vec2 input) const;
    void PlaceThumb();
    void UpdateFade(float realDelta);
    void ApplyAlpha();

    Vec2 value_{};
    Vec2 center_{};  // the background's centre while pressed, canvas UI units
    bool pressed_ = false;
    float alpha_ = 1.0f;
};

}  // namespace engine
