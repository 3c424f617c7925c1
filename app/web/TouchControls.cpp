#include "app/web/TouchControls.h"

#include "app/web/GameParts.h"
#include "app/web/PointerInput.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/KeepClear.h"
#include "engine/ui/OperationButton.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/World.h"
#include "game/player/InputController.h"

namespace web {

namespace {

// How much of its colour a held button keeps.
constexpr float kHeldShade = 0.7f;

}  // namespace

void TouchControls::Find(const engine::Scene& scene) {
    root_ = nullptr;
    canvas_ = nullptr;
    held_ = {};
    bindings_.clear();
    std::vector<engine::Joystick*> sticks;
    scene.FindAll(sticks);
    stick_ = sticks.empty() ? nullptr : sticks.front();
    engine::Canvas* canvas = stick_ ? engine::Canvas::Of(*stick_->gameObject()) : nullptr;
    if (!canvas) {
        engine::Log::Warning("[Web] The scene '", scene.Name(),
                             "' has no on-screen stick on a canvas: touch play is not possible");
        return;
    }
    canvas_ = canvas;
    root_ = canvas->gameObject();
    std::vector<engine::OperationButton*> bound;
    scene.FindAll(bound);
    for (engine::OperationButton* b : bound)
        if (engine::Canvas::Of(*b->gameObject()) == canvas) bindings_.emplace_back(b);
    ShowDevice(scene);
}

void TouchControls::FollowDevice(const engine::Scene& scene, bool touched, bool keys, bool pad) {
    const Device used = touched ? Device::Touch
                        : keys  ? Device::Keyboard
                        : pad   ? Device::Gamepad
                                : device_;
    if (used == device_) return;
    device_ = used;
    ShowDevice(scene);
}

void TouchControls::ShowDevice(const engine::Scene& scene) {
    using Stovenic::UI::ControlHints;
    const bool touch = device_ == Device::Touch;
    if (engine::Canvas* canvas = canvas_.Get()) {
        std::vector<engine::KeepClear*> marks;
        canvas->GetComponentsInChildren(marks, true);
        for (engine::KeepClear* mark : marks) mark->SetEnabled(touch);
    }
    if (touch)
        ControlHints::Hide(scene);
    else
        ControlHints::Show(scene, device_ == Device::Gamepad ? ControlHints::Device::Gamepad
                                                             : ControlHints::Device::Keyboard);
}

bool TouchControls::Visible() const {
    const engine::GameObject* root = root_.Get();
    return root && root->ActiveInHierarchy();
}

bool TouchControls::ShouldShow() const {
    // A shared game is played from the seats alone: the stick and buttons would drive one chef.
    return device_ == Device::Touch && !Stovenic::Player::InputController::IsCoop() &&
           parts_.GameplayControls() && parts_.ActiveChef() && !parts_.AnyMenuOpen() &&
           !parts_.InterstitialShowing();
}

void TouchControls::Update(engine::World& world, const PointerInput& pointers) {
    engine::GameObject* root = root_.Get();
    if (!root) return;
    const bool show = ShouldShow();
    if (show != root->ActiveSelf()) {
        // Fingers (and keys driving the stick) on controls that go away must neither keep a
        // chef walking nor click later.
        if (!show) {
            world.Ui().CancelPointers();
            if (engine::Joystick* stick = stick_.Get()) stick->Release();
        }
        root->SetActive(show);
    }
    ShowHeld(pointers);
}

void TouchControls::ShowHeld(const PointerInput& pointers) {
    // Give back the colour of buttons no finger holds any more.
    for (Held& h : held_) {
        engine::Image* face = h.face.Get();
        if (!face) continue;
        const engine::Button* button = face->GetComponent<engine::Button>();
        if (button && pointers.Holds(button) && Visible()) continue;
        face->color = h.authored;
        h = Held{};
    }
    if (!Visible()) return;
    for (const engine::Button* button : pointers.HeldButtons()) {
        engine::Image* face = button ? button->GetComponent<engine::Image>() : nullptr;
        if (!face || engine::Canvas::Of(*button->gameObject()) != canvas_.Get()) continue;
        bool known = false;
        for (const Held& h : held_) known = known || h.face.Get() == face;
        if (known) continue;
        for (Held& h : held_) {
            if (h.face.Get()) continue;
            h = {face, face->color};
            const engine::Color c = face->color;
            face->color = {c.r * kHeldShade, c.g * kHeldShade, c.b * kHeldShade, c.a};
            break;
        }
    }
}

}  // namespace web
