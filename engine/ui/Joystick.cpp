/*
 * Turns touches or direct deflections into a stick value of length 1 at most. PointerDown fixes
 * the centre that PointerDrag measures from; drags and DragValue both go through ShapeInput, move
 * the thumb and then raise OnDrag, until Release returns everything to rest. A floating stick also
 * moves its alpha towards the pressed state each frame.
 */
#include "engine/ui/Joystick.h"

#include <cmath>

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Joystick::OnCreate() {
    // Without an authored fade group, the background's own group shows the fade.
    if (fadeGroup.IsUnset())
        if (RectTransform* ring = background.Get()) fadeGroup = ring->GetComponent<CanvasGroup>();
    alpha_ = kind == Kind::Floating ? 0.0f : 1.0f;
    // Written at once, so a floating stick's group is already at 0 before its first OnFrame.
    ApplyAlpha();
}

Vec2 Joystick::Radius() const {
    Vec2 r{1.0f, 1.0f};
    if (const RectTransform* ring = background.Get()) {
        // Each axis has its own radius: on a 200 by 100 ring, 100 units sideways or 50 units up is
        // full deflection.
        const Vec2 half = ring->sizeDelta * 0.5f;
        if (half.x > 0.0f) r.x = half.x;  // a ring without size would divide by zero
        if (half.y > 0.0f) r.y = half.y;
    }
    return r;
}

Vec2 Joystick::ShapeInput(Vec2 input) const {
    // NaN would fail both comparisons below and reach the listeners, so it reads as rest.
    if (!std::isfinite(input.x) || !std::isfinite(input.y)) return {};
    if (axisOptions == AxisOptions::Horizontal) input.y = 0.0f;
    if (axisOptions == AxisOptions::Vertical) input.x = 0.0f;
    const float length = input.Length();
    if (length <= deadZone || length <= 0.0f) return {};
    // The dead zone cuts off without rescaling: with 0.2, a deflection of 0.25 stays 0.25. Longer
    // input keeps its direction, so (3, 4) becomes (0.6, 0.8).
    return length > 1.0f ? input * (1.0f / length) : input;
}

void Joystick::PlaceThumb() {
    if (RectTransform* thumb = handle.Get()) {
        const Vec2 r = Radius();
        thumb->anchoredPosition = {value_.x * r.x * handleRange, value_.y * r.y * handleRange};
    }
}

void Joystick::PointerDown(Vec2 point) {
    // Must be set before the PointerDrag call at the end, which ignores a stick that is not
    // pressed.
    pressed_ = true;
    RectTransform* ring = background.Get();
    if (kind == Kind::Floating && ring) {
        // Move the ring so that its centre is under the finger.
        const Vec2 centre = ring->CanvasRect().Center();
        ring->anchoredPosition = ring->anchoredPosition + (point - centre);
    }
    // Read after the floating ring has moved, so the drag is measured from its new place. Without
    // a ring the stick's own rectangle serves, and failing that the touched point.
    if (ring)
        center_ = ring->CanvasRect().Center();
    else if (const RectTransform* own = GetComponent<RectTransform>())
        center_ = own->CanvasRect().Center();
    else
        center_ = point;
    PointerDrag(point);
}

void Joystick::PointerDrag(Vec2 point) {
    if (!pressed_) return;
    const Vec2 r = Radius();
    const Vec2 offset = point - center_;
    value_ = ShapeInput({offset.x / r.x, offset.y / r.y});
    PlaceThumb();
    OnDrag.Raise(value_);
}

void Joystick::PointerUp() { Release(); }

void Joystick::DragValue(Vec2 deflection) {
    // Counts as a press without PointerDown, so that Release later resets the value and notifies.
    pressed_ = true;
    value_ = ShapeInput(deflection);
    PlaceThumb();
    OnDrag.Raise(value_);
}

void Joystick::Release() {
    // Makes a repeated release harmless: OnRelease is raised once for each press, also when
    // OnDisable follows PointerUp.
    if (!pressed_) return;
    pressed_ = false;
    value_ = {};
    PlaceThumb();
    OnRelease.Raise(value_);
}

bool Joystick::Accepts(Vec2 point) const {
    const RectTransform* zone =
        kind == Kind::Floating ? GetComponent<RectTransform>() : background.Get();
    // A fixed stick without a background falls back to its own rectangle.
    if (!zone) zone = GetComponent<RectTransform>();
    return zone && zone->CanvasRect().Contains(point);
}

void Joystick::OnFrame() {
    if (kind != Kind::Floating) return;
    OnFloatingUpdate.Raise(value_);
    UpdateFade(Time().realDeltaTime);
}

void Joystick::OnDisable() {
    // A stick that goes away must not leave its last deflection standing.
    Release();
}

void Joystick::UpdateFade(float realDelta) {
    const float target = pressed_ ? 1.0f : 0.0f;
    // With a fade of 0.2 s, a 0.02 s frame moves alpha by 0.1. A duration of 0 or less jumps in
    // one step, and the min and max below stop at the target.
    const float step = fadeDuration > 0.0f ? realDelta / fadeDuration : 1.0f;
    if (alpha_ < target)
        alpha_ = std::min(target, alpha_ + step);
    else if (alpha_ > target)
        alpha_ = std::max(target, alpha_ - step);
    ApplyAlpha();
}

void Joystick::ApplyAlpha() {
    if (CanvasGroup* group = fadeGroup.Get()) group->alpha = alpha_;
}

}  // namespace engine

STOVENIC_REGISTER_COMPONENT(engine::Joystick, "Joystick") {
    t.Field("kind", &engine::Joystick::kind);
    t.Field("axisOptions", &engine::Joystick::axisOptions);
    t.Field("deadZone", &engine::Joystick::deadZone);
    t.Field("handleRange", &engine::Joystick::handleRange);
    t.Field("fadeDuration", &engine::Joystick::fadeDuration);
    t.Field("background", &engine::Joystick::background);
    t.Field("handle", &engine::Joystick::handle);
    t.Field("fadeGroup", &engine::Joystick::fadeGroup);
}
