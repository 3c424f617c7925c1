/*
 * Routes touches to sticks and buttons and moves the selection between controls. Each query
 * gathers the active controls afresh into a reused list, then tests them in their own canvas's
 * space. A touch claims one of the fixed pointer slots when it goes down on a control, and later
 * moves and the lift find that slot by id. Targets are kept as handles, so one destroyed in
 * mid-touch is skipped.
 */
#include "engine/ui/UiSystem.h"

#include <cmath>

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/world/World.h"

namespace engine {

namespace {

// Only screen canvases take touches; world panels are for looking at.
bool OnScreenCanvas(const GameObject& object, const Canvas*& canvas) {
    // An object under no canvas counts as on screen; ToCanvas then leaves its pixels unchanged and
    // SortingOrder gives 0.
    canvas = Canvas::Of(object);
    return !canvas || canvas->renderMode == Canvas::RenderMode::ScreenSpace;
}

Vec2 ToCanvas(const Canvas* canvas, Vec2 screen) {
    return canvas ? canvas->ScreenToCanvas(screen) : screen;
}

int SortingOrder(const Canvas* canvas) { return canvas ? canvas->sortingOrder : 0; }

// Later candidates win ties: they were made later and are drawn later.
template <typename T, typename Hit>
T* Topmost(const std::vector<T*>& candidates, Vec2 screen, Hit hit) {
    T* best = nullptr;
    int bestOrder = 0;
    for (T* c : candidates) {
        const Canvas* canvas = nullptr;
        if (!OnScreenCanvas(*c->gameObject(), canvas)) continue;
        if (!hit(*c, ToCanvas(canvas, screen))) continue;
        const int order = SortingOrder(canvas);
        // Without the null test a canvas of order -1 could not beat the initial 0. For orders 0,
        // 5, 5 the third candidate wins.
        if (!best || order >= bestOrder) {
            best = c;
            bestOrder = order;
        }
    }
    return best;
}

Vec2 ScreenCenter(const RectTransform& rect) {
    const Canvas* canvas = Canvas::Of(*rect.gameObject());
    // Brought to screen pixels so that MoveSelection measures distances in one space.
    const Vec2 c = rect.CanvasRect().Center();
    return canvas ? canvas->CanvasToScreen(c) : c;
}

Vec2 DirectionVector(UiSystem::MoveDirection d) {
    switch (d) {
        case UiSystem::MoveDirection::Left:
            return {-1.0f, 0.0f};
        case UiSystem::MoveDirection::Right:
            return {1.0f, 0.0f};
        case UiSystem::MoveDirection::Up:
            return {0.0f, 1.0f};
        case UiSystem::MoveDirection::Down:
            return {0.0f, -1.0f};
    }
    return {};
}

}  // namespace

UiSystem::UiSystem(World& world) : world_(world) {
    buttons_.reserve(32);
    joysticks_.reserve(4);
    selectables_.reserve(32);
}

void UiSystem::SetSelected(GameObject* object) {
    if (selected_.Get() == object) return;
    // Stored before the event, so listeners that ask for Selected() get the new object.
    selected_ = object;
    OnSelectionChanged.Raise(object);
}

Selectable* UiSystem::SelectableOf(GameObject* object) const {
    return object ? object->GetComponent<Selectable>() : nullptr;
}

bool UiSystem::MoveSelection(MoveDirection direction) {
    selectables_.clear();
    world_.GetScene().FindAllActive<Selectable>(selectables_);
    Selectable* current = SelectableOf(Selected());
    const RectTransform* from = current ? current->GetComponent<RectTransform>() : nullptr;
    // Also taken when the selected object has no Selectable or no RectTransform to measure from.
    // Skipping the selected object itself means true is returned only for a real change.
    if (!current || !from) {
        for (Selectable* s : selectables_)
            if (s->IsInteractable() && s->gameObject() != Selected()) {
                SetSelected(s->gameObject());
                return true;
            }
        return false;
    }
    const Canvas* canvas = Canvas::Of(*current->gameObject());
    const Vec2 origin = ScreenCenter(*from);
    const Vec2 dir = DirectionVector(direction);
    Selectable* best = nullptr;
    float bestScore = 0.0f;
    for (Selectable* s : selectables_) {
        if (s == current || !s->IsInteractable() || Canvas::Of(*s->gameObject()) != canvas)
            continue;
        const RectTransform* rect = s->GetComponent<RectTransform>();
        if (!rect) continue;
        const Vec2 d = ScreenCenter(*rect) - origin;
        const float along = d.x * dir.x + d.y * dir.y;
        // Drops controls behind, exactly sideways or at the same centre; what passes has a
        // non-zero distance, which the division below needs.
        if (along <= 0.0f) continue;
        // Prefer near and straight ahead: the cosine to the direction over the distance squared.
        const float sqr = d.SqrLength();
        // Moving right, an offset of (100, 0) scores 100 / (10000 * 100) = 0.0001, while (30, 40)
        // scores 30 / (2500 * 50) = 0.00024 and wins by being nearer.
        const float score = along / (sqr * std::sqrt(sqr));
        if (!best || score > bestScore) {
            best = s;
            bestScore = score;
        }
    }
    if (!best) return false;
    SetSelected(best->gameObject());
    return true;
}

bool UiSystem::SubmitSelected() {
    GameObject* selected = Selected();
    Button* button = selected ? selected->GetComponent<Button>() : nullptr;
    return button && button->Click();
}

Button* UiSystem::ButtonAt(Vec2 screenPixels) {
    buttons_.clear();
    world_.GetScene().FindAllActive<Button>(buttons_);
    // The interactable test is part of the hit, so a locked button lets the touch through to one
    // beneath it.
    return Topmost(buttons_, screenPixels, [](Button& b, Vec2 p) {
        const RectTransform* rect = b.GetComponent<RectTransform>();
        return b.IsInteractable() && rect && rect->CanvasRect().Contains(p);
    });
}

Joystick* UiSystem::JoystickAt(Vec2 screenPixels) {
    joysticks_.clear();
    world_.GetScene().FindAllActive<Joystick>(joysticks_);
    return Topmost(joysticks_, screenPixels, [](Joystick& j, Vec2 p) { return j.Accepts(p); });
}

UiSystem::Pointer* UiSystem::FindPointer(int id) {
    // Free slots carry id -1, so searching for -1 finds a free one. This is why the public calls
    // refuse negative ids.
    for (Pointer& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

void UiSystem::PointerDown(int pointerId, Vec2 screenPixels) {
    if (pointerId < 0 || FindPointer(pointerId)) return;
    Pointer* slot = FindPointer(-1);
    if (!slot) return;  // more fingers than we follow
    // Sticks come before buttons whatever their sorting order. A stick already held by another
    // finger falls through to the button test.
    if (Joystick* stick = JoystickAt(screenPixels); stick && !stick->IsPressed()) {
        slot->id = pointerId;
        slot->joystick = stick;
        stick->PointerDown(ToCanvas(Canvas::Of(*stick->gameObject()), screenPixels));
        return;
    }
    // A touch that hits neither takes no slot, so its later move and lift do nothing.
    if (Button* button = ButtonAt(screenPixels)) {
        slot->id = pointerId;
        slot->button = button;
    }
}

void UiSystem::PointerMove(int pointerId, Vec2 screenPixels) {
    Pointer* p = FindPointer(pointerId);
    if (!p || pointerId < 0) return;
    if (Joystick* stick = p->joystick.Get())
        stick->PointerDrag(ToCanvas(Canvas::Of(*stick->gameObject()), screenPixels));
}

void UiSystem::PointerUp(int pointerId, Vec2 screenPixels) {
    Pointer* p = FindPointer(pointerId);
    if (!p || pointerId < 0) return;
    // Both targets are read before the slot is cleared, and the slot is freed before either is
    // called, so a click handler that calls back in here doesn't meet this finished touch.
    Joystick* stick = p->joystick.Get();
    Button* pressed = p->button.Get();
    *p = Pointer{};
    if (stick) stick->PointerUp();
    // The hit test runs again at the lift, so sliding off the button, or the button being disabled
    // meanwhile, cancels the click.
    if (pressed && ButtonAt(screenPixels) == pressed) pressed->Click();
}

void UiSystem::CancelPointers() {
    for (Pointer& p : pointers_) {
        Joystick* stick = p.joystick.Get();
        // A held button is forgotten without a click.
        p = Pointer{};
        if (stick) stick->PointerUp();
    }
}

}  // namespace engine
