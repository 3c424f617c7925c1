/*
 * Holds a number inside a range and mirrors it onto the fill and knob through their anchors.
 * Writes go through Apply, which clamps, stores, redraws and only then raises the event, so a
 * listener already reads the new value. The range ends are sorted on each read, so a reversed
 * authored pair still works.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float Slider::MinValue() const { return std::min(minValue, maxValue); }
float Slider::MaxValue() const { return std::max(minValue, maxValue); }

float Slider::Clamp(float v) const {
    const float lo = MinValue();
    const float hi = MaxValue();
    // std::clamp would hand NaN back, since its comparisons with NaN are false.
    if (std::isnan(v)) return lo;
    // Rounding comes before the clamp so that it can't push the result out of range; 2.5 rounds to
    // 3.
    if (wholeNumbers) v = std::round(v);
    return std::clamp(v, lo, hi);
}

float Slider::Value() const { return Clamp(value); }

void Slider::SetValue(float v) { Apply(v, true); }

void Slider::SetValueWithoutNotify(float v) { Apply(v, false); }

void Slider::Apply(float v, bool notify) {
    const float held = Clamp(v);
    const bool changed = held != value;
    value = held;
    UpdateVisuals();
    if (changed && notify) OnValueChanged.Raise(held);
}

float Slider::NormalizedValue() const {
    const float lo = MinValue();
    const float hi = MaxValue();
    // An empty range would divide by zero.
    if (hi - lo <= 0.0f) return 0.0f;
    return (Value() - lo) / (hi - lo);
}

void Slider::SetNormalizedValue(float t) {
    const float lo = MinValue();
    // With a range of 10 to 20, 0.25 gives 12.5; SetValue clamps a t outside 0..1.
    SetValue(lo + (MaxValue() - lo) * t);
}

void Slider::SetRange(float min, float max) {
    minValue = std::min(min, max);
    maxValue = std::max(min, max);
    // Raises the event if the new range moves the value: 8 in 0..5 becomes 5.
    SetValue(value);
}

Image* Slider::FillImage() const {
    RectTransform* fill = fillRect.Get();
    return fill ? fill->GetComponent<Image>() : nullptr;
}

void Slider::OnCreate() {
    // Clamped directly, so creation raises no event.
    value = Clamp(value);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float t = NormalizedValue();
    const bool horizontal =
        direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    const bool reversed =
        direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    auto axis = [horizontal](Vec2& v) -> float& { return horizontal ? v.x : v.y; };
    if (RectTransform* fill = fillRect.Get()) {
        // At 0.25, RightToLeft spans 0.75 to 1 and LeftToRight 0 to 0.25; the cross axis stays as
        // authored.
        axis(fill->anchorMin) = reversed ? 1.0f - t : 0.0f;
        axis(fill->anchorMax) = reversed ? 1.0f : t;
    }
    if (RectTransform* knob = handleRect.Get()) {
        const float at = reversed ? 1.0f - t : t;
        axis(knob->anchorMin) = at;
        axis(knob->anchorMax) = at;
    }
}

}  // namespace engine

STOVENIC_REGISTER_COMPONENT(engine::Slider, "Slider") {
    t.Base<engine::Selectable>();
    t.Field("minValue", &engine::Slider::minValue);
    t.Field("maxValue", &engine::Slider::maxValue);
    t.Field("wholeNumbers", &engine::Slider::wholeNumbers);
    t.Field("value", &engine::Slider::value);
    t.Field("direction", &engine::Slider::direction);
    t.Field("fillRect", &engine::Slider::fillRect);
    t.Field("handleRect", &engine::Slider::handleRect);
}
