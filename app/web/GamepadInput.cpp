#include "app/web/GamepadInput.h"

#include <emscripten/html5.h>

#include <cmath>

#include "app/web/GameParts.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/World.h"
#include "play/SeatControls.h"
#include "play/SharedGame.h"

namespace web {

namespace {

// The control paths of the standard layout's buttons, by index.
constexpr const char* kButtonPaths[] = {
    "<Gamepad>/buttonSouth", "<Gamepad>/buttonEast",     "<Gamepad>/buttonWest",
    "<Gamepad>/buttonNorth", "<Gamepad>/leftShoulder",   "<Gamepad>/rightShoulder",
    "<Gamepad>/leftTrigger", "<Gamepad>/rightTrigger",   "<Gamepad>/select",
    "<Gamepad>/start",       "<Gamepad>/leftStickPress", "<Gamepad>/rightStickPress",
    "<Gamepad>/dpad/up",     "<Gamepad>/dpad/down",      "<Gamepad>/dpad/left",
    "<Gamepad>/dpad/right",  "<Gamepad>/home",
};

constexpr int kSouth = 0;
constexpr int kDpadUp = 12;
constexpr int kDpadDown = 13;
constexpr int kDpadLeft = 14;
constexpr int kDpadRight = 15;

EM_BOOL OnGamepad(int type, const EmscriptenGamepadEvent*, void* user) {
    static_cast<GamepadInput*>(user)->Connected(type == EMSCRIPTEN_EVENT_GAMEPADCONNECTED);
    return EM_FALSE;
}

}  // namespace

GamepadInput::GamepadInput(engine::World& world, const GameParts& parts)
    : world_(world), parts_(parts) {}

GamepadInput::~GamepadInput() {
    emscripten_set_gamepadconnected_callback(nullptr, EM_FALSE, nullptr);
    emscripten_set_gamepaddisconnected_callback(nullptr, EM_FALSE, nullptr);
}

const char* GamepadInput::ButtonPath(int index) {
    return index >= 0 && index < kButtons ? kButtonPaths[index] : "";
}

void GamepadInput::Attach() {
    // Browsers without the gamepad API refuse the callbacks; the game simply has no pads then.
    emscripten_set_gamepadconnected_callback(this, EM_FALSE, OnGamepad);
    emscripten_set_gamepaddisconnected_callback(this, EM_FALSE, OnGamepad);
}

void GamepadInput::Connected(bool connected) {
    if (connected) {
        if (connected_++ > 0) return;
        world_.Input().NotifyDeviceRegained("<Gamepad>");
    } else {
        if (connected_ == 0 || --connected_ > 0) return;
        world_.Input().NotifyDeviceLost("<Gamepad>");
        down_ = {};
        direction_ = {};
    }
}

void GamepadInput::Poll() {
    if (seats_ && play::SharedGame::Active()) {
        PollSeats();
        return;
    }
    if (connected_ == 0 || emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return;
    // The first pad in use steers; buttons of every pad count.
    std::array<bool, kButtons> now{};
    engine::Vec2 stick{};
    const int pads = emscripten_get_num_gamepads();
    for (int i = 0; i < pads; ++i) {
        EmscriptenGamepadEvent pad;
        if (emscripten_get_gamepad_status(i, &pad) != EMSCRIPTEN_RESULT_SUCCESS || !pad.connected)
            continue;
        for (int b = 0; b < kButtons && b < pad.numButtons; ++b)
            now[b] = now[b] || pad.digitalButton[b] || pad.analogButton[b] > 0.5;
        if (stick.SqrLength() == 0.0f && pad.numAxes >= 2) {
            // The browser's y axis points down; the game's up.
            const engine::Vec2 axes{static_cast<float>(pad.axis[0]),
                                    static_cast<float>(-pad.axis[1])};
            if (axes.Length() > kDeadZone) stick = axes;
        }
    }
    if (stick.SqrLength() == 0.0f) {
        stick = {(now[kDpadRight] ? 1.0f : 0.0f) - (now[kDpadLeft] ? 1.0f : 0.0f),
                 (now[kDpadUp] ? 1.0f : 0.0f) - (now[kDpadDown] ? 1.0f : 0.0f)};
    }
    if (const float length = stick.Length(); length > 1.0f) stick = stick * (1.0f / length);

    const bool menu = parts_.MenuHasSelection();
    for (int b = 0; b < kButtons; ++b) {
        if (!now[b] || down_[b]) continue;
        if (parts_.CloseInterstitial()) continue;  // any button closes the ad
        if (menu && b == kSouth)
            world_.Ui().SubmitSelected();
        else if (!(menu && b >= kDpadUp && b <= kDpadRight))
            world_.Input().PressBinding(kButtonPaths[b]);
    }
    down_ = now;
    if (menu) {
        Navigate(stick);
        direction_ = {};
    } else {
        navigating_ = false;
        direction_ = stick;
    }
}

bool GamepadInput::InUse() const {
    const auto any = [](const std::array<bool, kButtons>& buttons) {
        for (const bool down : buttons)
            if (down) return true;
        return false;
    };
    if (direction_.SqrLength() > 0.0f || any(down_)) return true;
    for (const auto& pad : seatDown_)
        if (any(pad)) return true;
    return false;
}

// Each pad of a shared game is its player's: buttons and stick to its seat; a pad that went
// away or came back is reported.
void GamepadInput::PollSeats() {
    const bool sampled = emscripten_sample_gamepad_data() == EMSCRIPTEN_RESULT_SUCCESS;
    const int pads = sampled ? emscripten_get_num_gamepads() : 0;
    const bool menu = parts_.MenuHasSelection();
    for (int i = 0; i < kPads; ++i) {
        EmscriptenGamepadEvent pad;
        const bool present = i < pads &&
                             emscripten_get_gamepad_status(i, &pad) == EMSCRIPTEN_RESULT_SUCCESS &&
                             pad.connected;
        const play::Device device{play::Device::Kind::Gamepad, i};
        if (present != seatPresent_[i]) {
            if (present)
                seats_->Back(device);
            else
                seats_->Lost(device);
            seatPresent_[i] = present;
            seatDown_[i] = {};
        }
        if (!present) continue;
        bool now[kButtons] = {};
        for (int b = 0; b < kButtons && b < pad.numButtons; ++b)
            now[b] = pad.digitalButton[b] || pad.analogButton[b] > 0.5;
        for (int b = 0; b < kButtons; ++b) {
            const bool pressed = now[b] && !seatDown_[i][b];
            seatDown_[i][b] = now[b];
            if (!pressed) continue;
            play::SeatControls::Button button;
            if (parts_.CloseInterstitial()) continue;
            if (menu && b == kSouth)
                world_.Ui().SubmitSelected();
            else if (menu)
                world_.Input().PressBinding(kButtonPaths[b]);
            else if (play::SeatControls::PadButton(kButtonPaths[b], button))
                seats_->Press(device, button);
        }
        engine::Vec2 stick{};
        if (pad.numAxes >= 2)
            stick = {static_cast<float>(pad.axis[0]), static_cast<float>(-pad.axis[1])};
        if (stick.Length() <= kDeadZone)
            stick = play::SeatControls::StickOf(now[kDpadUp], now[kDpadDown], now[kDpadLeft],
                                                now[kDpadRight]);
        seats_->Stick(device, menu ? engine::Vec2{} : stick.ClampedTo(1.0f));
    }
}

void GamepadInput::Navigate(engine::Vec2 direction) {
    // One selection move per push of the stick or the d-pad.
    if (direction.Length() < 0.5f) {
        navigating_ = false;
        return;
    }
    if (navigating_) return;
    navigating_ = true;
    using Dir = engine::UiSystem::MoveDirection;
    if (std::fabs(direction.x) > std::fabs(direction.y))
        world_.Ui().MoveSelection(direction.x > 0.0f ? Dir::Right : Dir::Left);
    else
        world_.Ui().MoveSelection(direction.y > 0.0f ? Dir::Up : Dir::Down);
}

}  // namespace web
