#pragma once

#include "engine/core/Handle.h"
#include "engine/event/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Image;
class RectTransform;

// A value within an authored range, drawn as a fill that grows along `direction`. The value is
// always held inside the range: SetValue clamps (NaN goes to the minimum), and so does a change
// of the range. Write the value through SetValue so the fill follows.
class Slider : public Selectable {
  public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    // Authored.
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    float value = 0.0f;
    Direction direction = Direction::LeftToRight;
    Handle<RectTransform> fillRect;    // stretched from the start to the value
    Handle<RectTransform> handleRect;  // placed at the value; optional

    Event<float> OnValueChanged;  // raised when SetValue changes the held value

    float Value() const;
    void SetValue(float v);
    // Sets the value without raising OnValueChanged.
    void SetValueWithoutNotify(float v);
    // The held value as 0..1 of the range (0 for an empty range).
    float NormalizedValue() const;
    void SetNormalizedValue(float t);
    // Changes the range (a reversed pair is put in order) and clamps the value into it.
    void SetRange(float min, float max);
    float MinValue() const;
    float MaxValue() const;

    // The image on the fill rectangle, or nullptr.
    Image* FillImage() const;

  protected:
    void OnCreate() override;

  private:
    float Clamp(float v) const;
    void Apply(float v, bool notify);
    void UpdateVisuals();
};

}  // namespace engine
