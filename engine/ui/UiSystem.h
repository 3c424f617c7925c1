#pragma once

#include <array>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/event/Event.h"
#include "engine/math/Vec2.h"

namespace engine {

class World;
class GameObject;
class Button;
class Joystick;
class Selectable;
class Slider;

// Widget-wide state: the selection focus (keyboard and gamepad navigation of menus) and the
// routing of touches to buttons and on-screen sticks.
class UiSystem {
  public:
    enum class MoveDirection { Left, Right, Up, Down };

    explicit UiSystem(World& world);

    // The selected object, or nullptr (also once it was destroyed).
    GameObject* Selected() const { return selected_.Get(); }
    void SetSelected(GameObject* object);
    void ClearSelection() { SetSelected(nullptr); }
    Event<GameObject*> OnSelectionChanged;

    // Moves the selection to the nearest interactable control in that direction on the same
    // canvas (screen placement). With nothing selected, selects the first interactable
    // control. False when nothing changed.
    bool MoveSelection(MoveDirection direction);
    // The submit action on the selection: clicks a selected button. False when nothing ran.
    bool SubmitSelected();

    // Touches and the mouse, in screen pixels with the origin at the lower left, y up. A touch
    // that starts on a stick drives it until it lifts; one that starts on a button clicks it
    // when it lifts over the same button. Up to eight touches at once.
    void PointerDown(int pointerId, Vec2 screenPixels);
    void PointerMove(int pointerId, Vec2 screenPixels);
    void PointerUp(int pointerId, Vec2 screenPixels);
    // Drops every touch in progress (the window lost focus); held sticks are released.
    void CancelPointers();

    // The topmost interactable button or stick under a screen point; nullptr when none.
    Button* ButtonAt(Vec2 screenPixels);
    Joystick* JoystickAt(Vec2 screenPixels);

  private:
    struct Pointer {
        int id = -1;
        Handle<Joystick> joystick;
        Handle<Button> button;
    };
    Pointer* FindPointer(int id);
    Selectable* SelectableOf(GameObject* object) const;

    World& world_;
    Handle<GameObject> selected_;
    std::array<Pointer, 8> pointers_{};
    std::vector<Button*> buttons_;  // reused scratch, no steady-state allocation
    std::vector<Joystick*> joysticks_;
    std::vector<Selectable*> selectables_;
};

}  // namespace engine
