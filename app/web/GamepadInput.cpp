#include "app/web/GamepadInput.h"

#include <emscripten/html5.h>

#include <cmath>

#include "app/web/GameParts.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/World.h"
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

constexpr int kButtons = sizeof(kButtonPaths) / sizeof(kButtonPaths[0]);
static_assert(kButtons <= play::PadButtons::MaxButtons);
constexpr int kSouth = 0;
constexpr int kDpadUp = 12;
constexpr int kDpadDown = 13;
constexpr int kDpadLeft = 14;
constexpr int kDpadRight = 15;

constexpr play::PadLayout kLayout{kButtonPaths, kButtons,  kDpadUp,
                                  kDpadDown,    kDpadLeft, kDpadRight};

// A button held or the stick (or d-pad) out of centre.
bool PadInUse(const play::PadFrame& pad) {
    for (int b = 0; b < kButtons; ++b)
        if (pad.held[b]) return true;
    return kLayout.Walk(pad).SqrLength() > 0.0f;
}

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

void GamepadInput::Attach() {
    // Browsers without the gamepad API refuse the callbacks; the game simply has no pads then.
    emscripten_set_gamepadconnected_callback(this, EM_FALSE, OnGamepad);
    emscripten_set_gamepaddisconnected_callback(this, EM_FALSE, OnGamepad);
}

void GamepadInput::SetSeats(play::Seats* seats) {
    seatPads_.reset();
    if (!seats) return;
    seatPads_.emplace(*seats, kLayout);
    seatPads_->closeAd = [this] { return parts_.CloseInterstitial(); };
    seatPads_->menuPress = [this](int button) { PressInMenu(button); };
}

void GamepadInput::Connected(bool connected) {
    if (connected) {
        if (connected_++ > 0) return;
        world_.Input().NotifyDeviceRegained("<Gamepad>");
    } else {
        if (connected_ == 0 || --connected_ > 0) return;
        world_.Input().NotifyDeviceLost("<Gamepad>");
        buttons_.Release();
        direction_ = {};
    }
}

bool GamepadInput::ReadPad(int index, play::PadFrame& frame) {
    EmscriptenGamepadEvent pad;
    if (emscripten_get_gamepad_status(index, &pad) != EMSCRIPTEN_RESULT_SUCCESS || !pad.connected)
        return false;
    frame = {};
    for (int b = 0; b < kButtons && b < pad.numButtons; ++b)
        frame.held[b] = pad.digitalButton[b] || pad.analogButton[b] > 0.5;
    // The browser's y axis points down; the game's up.
    if (pad.numAxes >= 2)
        frame.stick = {static_cast<float>(pad.axis[0]), static_cast<float>(-pad.axis[1])};
    return true;
}

void GamepadInput::Poll(bool roomGame) {
    inUse_ = false;
    if (seatPads_ && (roomGame || play::SharedGame::Active())) {
        PollSeats(roomGame);
        return;
    }
    if (connected_ == 0 || emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return;
    // The first pad in use steers; buttons of every pad count.
    play::PadFrame every;
    play::PadFrame pad;
    engine::Vec2 walk{};
    const int pads = emscripten_get_num_gamepads();
    for (int i = 0; i < pads; ++i) {
        if (!ReadPad(i, pad)) continue;
        inUse_ = inUse_ || PadInUse(pad);
        for (int b = 0; b < kButtons; ++b) every.held[b] = every.held[b] || pad.held[b];
        if (walk.SqrLength() == 0.0f) walk = kLayout.Walk(pad);
    }
    const bool menu = parts_.MenuHasSelection();
    for (int b = 0; b < kButtons; ++b) {
        if (!buttons_.Update(b, every.held[b])) continue;
        if (parts_.CloseInterstitial()) continue;  // any button closes the ad
        if (menu)
            PressInMenu(b);
        else
            world_.Input().PressBinding(kButtonPaths[b]);
    }
    if (menu) {
        Navigate(walk);
        direction_ = {};
    } else {
        navigating_ = false;
        direction_ = walk;
    }
}

// Each pad of a shared game is its player's (play::SeatPads); in a menu the first pad that
// walks moves the selection.
void GamepadInput::PollSeats(bool roomGame) {
    const bool sampled = emscripten_sample_gamepad_data() == EMSCRIPTEN_RESULT_SUCCESS;
    const int pads = sampled ? emscripten_get_num_gamepads() : 0;
    const bool menu = !roomGame && parts_.MenuHasSelection();
    play::PadFrame pad;
    engine::Vec2 walk{};
    for (int i = 0; i < kPads; ++i) {
        const bool present = i < pads && ReadPad(i, pad);
        inUse_ = inUse_ || (present && PadInUse(pad));
        seatPads_->Frame(i, present ? &pad : nullptr, menu);
        if (present && walk.SqrLength() == 0.0f) walk = kLayout.Walk(pad);
    }
    direction_ = {};
    if (menu)
        Navigate(walk);
    else
        navigating_ = false;
}

// In a menu the south button presses the selected control and the d-pad moves the selection
// (Navigate); the other buttons go to the menu's actions.
void GamepadInput::PressInMenu(int button) {
    if (button == kSouth)
        world_.Ui().SubmitSelected();
    else if (button < kDpadUp || button > kDpadRight)
        world_.Input().PressBinding(kButtonPaths[button]);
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
