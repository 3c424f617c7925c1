/*
 * Decides whether the on-screen controls are shown, and feeds a seat from them in a room's game.
 * Find collects the stick, its canvas and that canvas's operation buttons from a scene;
 * FollowDevice then tracks the device in use, and Update switches the canvas's root object on or
 * off and shades held buttons. SteerSeat and Tap pass input to the seat and do nothing unless Find
 * was told it is a room's game. Without a root object, Update does nothing.
 */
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
#include "game/player/JoystickSettingsWriter.h"
#include "play/SeatControls.h"
#include "play/Seats.h"

namespace web {

namespace {

// How much of its colour a held button keeps.
constexpr float kHeldShade = 0.7f;

constexpr play::Device kTouch{play::Device::Kind::Touch, 0};

}  // namespace

void TouchControls::Find(const engine::Scene& scene, bool room) {
    room_ = room;
    Stovenic::Player::InputController::SetSeatButtonsShown(room);
    // What the previous scene left is cleared first, so the early return below leaves no controls
    // found and Update idle; device_ and seats_ carry over.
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
    if (room_) PlayFromSeat();
    // A fresh scene's hints and keep-clear marks are not yet set for the device in use, and
    // FollowDevice acts only on a change.
    ShowDevice(scene);
}

void TouchControls::PlayFromSeat() {
    std::vector<Stovenic::Player::JoystickSettingsWriter*> writers;
    canvas_.Get()->GetComponentsInChildren(writers, true);
    for (Stovenic::Player::JoystickSettingsWriter* writer : writers) writer->SetEnabled(false);
    // Needed only as an out-parameter: the return value tells whether the operation has a seat
    // button, and the button itself is not read.
    play::SeatControls::Button button;
    for (const auto& handle : bindings_)
        if (engine::OperationButton* b = handle.Get();
            b && !play::SeatControls::OnScreenButton(b->operation, button))
            b->gameObject()->SetActive(false);
}

bool TouchControls::Seated() const { return seats_ && seats_->SeatOf(kTouch) != 0; }

void TouchControls::SteerSeat() {
    if (!room_ || !seats_) return;
    // Hidden controls send a zero direction instead of skipping the call, so the seat is told that
    // the stick is at rest.
    const engine::Joystick* stick = Visible() ? stick_.Get() : nullptr;
    seats_->Stick(kTouch, stick ? stick->Value() : engine::Vec2{});
}

void TouchControls::Tap(const engine::Button& button) {
    if (!room_ || !seats_ || !Visible()) return;
    play::SeatControls::Button pressed;
    // The tapped Button and its OperationButton sit on one game object, which is how they are
    // matched; an operation without a seat button presses nothing.
    for (const auto& handle : bindings_)
        if (const engine::OperationButton* b = handle.Get();
            b && b->gameObject() == button.gameObject() &&
            play::SeatControls::OnScreenButton(b->operation, pressed))
            seats_->Press(kTouch, pressed);
}

void TouchControls::FollowDevice(const engine::Scene& scene, bool touched, bool keys, bool pad) {
    // Touch wins over keys, and keys over a pad: a touch and a key press in one frame give Touch.
    // With no input the last device stays.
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
    // Recorded for touch too, though Update compares it only while another device is in use.
    hintsShared_ = Stovenic::Player::InputController::IsCoop();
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
    // A shared game is played from the seats alone: on one screen the stick and buttons would
    // drive one chef; a room's game takes them as this device's seat's, while it has one.
    const bool forThisGame = room_ ? Seated() : !Stovenic::Player::InputController::IsCoop();
    return device_ == Device::Touch && forThisGame && parts_.GameplayControls() &&
           parts_.ActiveChef() && !parts_.AnyMenuOpen() && !parts_.InterstitialShowing();
}

void TouchControls::Update(engine::World& world, const PointerInput& pointers) {
    engine::GameObject* root = root_.Get();
    if (!root) return;
    // A shared game that started or ended in this scene changes the hints (no chef swap in it):
    // they are made again once, at the change.
    if (device_ != Device::Touch && hintsShared_ != Stovenic::Player::InputController::IsCoop())
        ShowDevice(world.GetScene());
    const bool show = ShouldShow();
    // Compares the root's own flag, the one SetActive changes, so an inactive parent does not
    // cause a new switch every frame.
    if (show != root->ActiveSelf()) {
        // Fingers (and keys driving the stick) on controls that go away must neither keep a
        // chef walking nor click later.
        if (!show) {
            world.Ui().CancelPointers();
            if (engine::Joystick* stick = stick_.Get()) stick->Release();
        }
        root->SetActive(show);
    }
    // Runs after the switch: when the controls were just hidden, Visible() is false and the shaded
    // buttons get their colours back.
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
        // A button already shaded is skipped: storing its colour again would make the shaded one
        // the authored one, and 1.0 would go to 0.7, then 0.49.
        for (const Held& h : held_) known = known || h.face.Get() == face;
        if (known) continue;
        // The first free slot takes the button; with all eight in use it stays unshaded.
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
