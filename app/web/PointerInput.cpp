#include "app/web/PointerInput.h"

#include <emscripten/html5.h>

#include "app/web/WebCanvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/World.h"

namespace web {

namespace {

// Where a cancelled touch lifts: it clicks nothing.
constexpr engine::Vec2 kAwayFromEveryControl{-1e6f, -1e6f};

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* user) {
    auto* input = static_cast<PointerInput*>(user);
    PointerInput::Phase phase = PointerInput::Phase::Move;
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) phase = PointerInput::Phase::Down;
    if (type == EMSCRIPTEN_EVENT_TOUCHEND) phase = PointerInput::Phase::Up;
    if (type == EMSCRIPTEN_EVENT_TOUCHCANCEL) phase = PointerInput::Phase::Cancel;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        // Touch identifiers are small on most browsers, large on some; only their sign matters
        // to the UI, which takes non-negative ids.
        const int id = static_cast<int>(static_cast<unsigned long>(t.identifier) & 0x3fffffff);
        input->Queue(phase, id, static_cast<double>(t.targetX), static_cast<double>(t.targetY));
    }
    // Kept from the page: no scrolling, zooming or emulated mouse events. A cancel cannot be
    // kept (the browser refuses, with a console error), and there is nothing to keep.
    return type == EMSCRIPTEN_EVENT_TOUCHCANCEL ? EM_FALSE : EM_TRUE;
}

EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void* user) {
    static_cast<PointerInput*>(user)->CancelAll();
    return EM_FALSE;
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* user) {
    if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    auto* input = static_cast<PointerInput*>(user);
    PointerInput::Phase phase = PointerInput::Phase::Move;
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) phase = PointerInput::Phase::Down;
    if (type == EMSCRIPTEN_EVENT_MOUSEUP) phase = PointerInput::Phase::Up;
    // The canvas fills the window from its corner, so window coordinates are canvas ones; moves
    // and the release are followed on the whole window.
    input->Queue(phase, PointerInput::kMouseId, static_cast<double>(e->clientX),
                 static_cast<double>(e->clientY));
    return EM_TRUE;
}

}  // namespace

PointerInput::PointerInput(engine::World& world, const WebCanvas& canvas)
    : world_(world), canvas_(canvas) {}

PointerInput::~PointerInput() {
    emscripten_set_touchstart_callback(WebCanvas::kSelector, nullptr, EM_FALSE, nullptr);
    emscripten_set_touchmove_callback(WebCanvas::kSelector, nullptr, EM_FALSE, nullptr);
    emscripten_set_touchend_callback(WebCanvas::kSelector, nullptr, EM_FALSE, nullptr);
    emscripten_set_touchcancel_callback(WebCanvas::kSelector, nullptr, EM_FALSE, nullptr);
    emscripten_set_mousedown_callback(WebCanvas::kSelector, nullptr, EM_FALSE, nullptr);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
}

void PointerInput::Attach() {
    emscripten_set_touchstart_callback(WebCanvas::kSelector, this, EM_FALSE, OnTouch);
    emscripten_set_touchmove_callback(WebCanvas::kSelector, this, EM_FALSE, OnTouch);
    emscripten_set_touchend_callback(WebCanvas::kSelector, this, EM_FALSE, OnTouch);
    emscripten_set_touchcancel_callback(WebCanvas::kSelector, this, EM_FALSE, OnTouch);
    emscripten_set_mousedown_callback(WebCanvas::kSelector, this, EM_FALSE, OnMouse);
    // A drag that leaves the canvas still moves and ends.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnMouse);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnBlur);
}

void PointerInput::Queue(Phase phase, int id, double cssX, double cssY) {
    if (id == kMouseId) {
        // Window-wide mouse moves only matter while the button is held.
        if (phase == Phase::Down)
            mouseDown_ = true;
        else if (!mouseDown_)
            return;
        if (phase == Phase::Up) mouseDown_ = false;
    }
    if (queued_ == kQueueSize) {
        // More events than one frame can use: drop the oldest move, never a press or a release.
        for (std::size_t i = 0; i < queued_; ++i)
            if (queue_[i].phase == Phase::Move) {
                for (std::size_t j = i + 1; j < queued_; ++j) queue_[j - 1] = queue_[j];
                --queued_;
                break;
            }
        if (queued_ == kQueueSize) return;
    }
    queue_[queued_++] = {phase, id, canvas_.PageToScreen(cssX, cssY)};
}

bool PointerInput::TouchDownQueued() const {
    for (std::size_t i = 0; i < queued_; ++i)
        if (queue_[i].phase == Phase::Down && queue_[i].id != kMouseId) return true;
    return false;
}

PointerInput::Finger* PointerInput::FindFinger(int id) {
    for (Finger& f : fingers_)
        if (f.id == id) return &f;
    return nullptr;
}

bool PointerInput::Holds(const engine::Button* button) const {
    if (!button) return false;
    for (const Finger& f : fingers_)
        if (f.id >= 0 && f.button.Get() == button) return true;
    return false;
}

std::array<const engine::Button*, 8> PointerInput::HeldButtons() const {
    std::array<const engine::Button*, 8> held{};
    for (std::size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i].id >= 0) held[i] = fingers_[i].button.Get();
    return held;
}

void PointerInput::Handle(const Event& e) {
    engine::UiSystem& ui = world_.Ui();
    switch (e.phase) {
        case Phase::Down: {
            if (FindFinger(e.id)) return;  // a repeated start for a finger we follow
            if (interceptDown && interceptDown(e.screen)) return;
            Finger* finger = FindFinger(-1);
            if (!finger) return;
            // The UI gives a touch to a stick before a button, and so does the record here.
            const bool onStick = ui.JoystickAt(e.screen) != nullptr;
            finger->id = e.id;
            finger->button = onStick ? nullptr : ui.ButtonAt(e.screen);
            finger->free = !onStick && !finger->button;
            ui.PointerDown(e.id, e.screen);
            return;
        }
        case Phase::Move:
            if (FindFinger(e.id)) ui.PointerMove(e.id, e.screen);
            return;
        case Phase::Up:
        case Phase::Cancel: {
            Finger* finger = FindFinger(e.id);
            if (!finger) return;
            const bool tap = finger->free && e.phase == Phase::Up;
            *finger = Finger{};
            // A cancelled touch (the browser took it over) lifts without clicking: it is released
            // away from every control.
            ui.PointerUp(e.id, e.phase == Phase::Up ? e.screen : kAwayFromEveryControl);
            if (tap && onFreeTap) onFreeTap(e.screen);
            return;
        }
    }
}

void PointerInput::CancelIfAsked() {
    if (!cancelAll_) return;
    // The page lost the focus: its releases may never come.
    cancelAll_ = false;
    queued_ = 0;
    fingers_ = {};
    mouseDown_ = false;
    world_.Ui().CancelPointers();
}

void PointerInput::Deliver() {
    CancelIfAsked();
    // Handling may not queue more (callbacks only run between frames), so the count is stable.
    for (std::size_t i = 0; i < queued_; ++i) Handle(queue_[i]);
    queued_ = 0;
}

void PointerInput::DeliverToControls(const engine::Canvas* controls) {
    CancelIfAsked();
    for (std::size_t i = 0; i < queued_; ++i) HandleInRoom(queue_[i], controls);
    queued_ = 0;
}

// The UI sees the fingers on the stick only; a button's finger is followed here, and a tap is
// its release over the button it went down on, as a click is.
void PointerInput::HandleInRoom(const Event& e, const engine::Canvas* controls) {
    engine::UiSystem& ui = world_.Ui();
    Finger* finger = FindFinger(e.id);
    switch (e.phase) {
        case Phase::Down: {
            if (finger || !(finger = FindFinger(-1))) return;
            const engine::Joystick* stick = controls ? ui.JoystickAt(e.screen) : nullptr;
            engine::Button* button = controls && !stick ? ui.ButtonAt(e.screen) : nullptr;
            if (stick && engine::Canvas::Of(*stick->gameObject()) == controls) {
                finger->id = e.id;
                ui.PointerDown(e.id, e.screen);
            } else if (button && engine::Canvas::Of(*button->gameObject()) == controls) {
                *finger = {e.id, false, true, button};
            } else {
                *finger = {e.id, true, true, {}};  // a tap of the front end's, if it lifts
            }
            return;
        }
        case Phase::Move:
            if (finger && !finger->aside) ui.PointerMove(e.id, e.screen);
            return;
        case Phase::Up:
        case Phase::Cancel: {
            if (!finger) return;
            const Finger lifted = *finger;
            *finger = Finger{};
            if (!lifted.aside) {
                ui.PointerUp(e.id, e.phase == Phase::Up ? e.screen : kAwayFromEveryControl);
                return;
            }
            if (lifted.free) {
                if (e.phase == Phase::Up && onFreeTap) onFreeTap(e.screen);
                return;
            }
            const engine::Button* button = lifted.button.Get();
            if (e.phase == Phase::Up && button && button->IsInteractable() &&
                ui.ButtonAt(e.screen) == button && onControlTap)
                onControlTap(*button);
            return;
        }
    }
}

}  // namespace web
