/*
 * Turns browser key events into game input in two stages. The callbacks run Key, which updates the
 * held flags and queues each press; later Deliver or DeliverToSeats works through the queue and
 * empties it. Steering does not use the queue: Direction and SteerSeats read the held flags, the
 * first for the keyboard as a whole and the second for each half. Attach has to be called before
 * any key arrives, and losing the window's focus clears the held flags.
 */
#include "app/web/KeyboardInput.h"

#include <emscripten/html5.h>

#include <cctype>
#include <cstring>
#include <string_view>

#include "app/web/GameParts.h"
#include "game/ui/JoinPanelUI.h"
#include "play/SeatControls.h"
#include "play/SharedGame.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/World.h"

namespace web {

namespace {

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* user) {
    auto* input = static_cast<KeyboardInput*>(user);
    // Returning EM_TRUE makes Emscripten prevent the browser's default action for the key.
    return input->Key(e->code, type == EMSCRIPTEN_EVENT_KEYDOWN, e->repeat) ? EM_TRUE : EM_FALSE;
}

EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void* user) {
    // A key let go while the window has no focus sends no key-up here, so without this the chef
    // would keep walking.
    static_cast<KeyboardInput*>(user)->ReleaseAll();
    return EM_FALSE;
}

struct Named {
    const char* code;
    const char* name;
};

// Only the keys whose names follow no pattern are listed; ControlName works out letters, digits
// and function keys itself before it looks here.
constexpr Named kNames[] = {
    {"Space", "space"},
    {"Enter", "enter"},
    {"NumpadEnter", "numpadEnter"},
    {"Tab", "tab"},
    {"Escape", "escape"},
    {"Backspace", "backspace"},
    {"ArrowUp", "upArrow"},
    {"ArrowDown", "downArrow"},
    {"ArrowLeft", "leftArrow"},
    {"ArrowRight", "rightArrow"},
    {"ShiftLeft", "leftShift"},
    {"ShiftRight", "rightShift"},
    {"ControlLeft", "leftCtrl"},
    {"ControlRight", "rightCtrl"},
    {"AltLeft", "leftAlt"},
    {"AltRight", "rightAlt"},
    {"Comma", "comma"},
    {"Period", "period"},
    {"Slash", "slash"},
    {"Semicolon", "semicolon"},
    {"Minus", "minus"},
    {"Equal", "equals"},
};

bool Is(const char* code, const char* name) { return std::strcmp(code, name) == 0; }

constexpr std::string_view kDevice = "<Keyboard>/";

}  // namespace

KeyboardInput::KeyboardInput(engine::World& world, const GameParts& parts)
    : world_(world), parts_(parts) {
    // The buffers are reused for every press. The longest path, "<Keyboard>/numpadEnter", has 22
    // characters and fits the reserved 32.
    for (Press& p : presses_) p.path.reserve(32);
    name_.reserve(32);
}

KeyboardInput::~KeyboardInput() {
    // The callbacks hold a raw pointer to this object, so they must be gone before it is.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
}

void KeyboardInput::Attach() {
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnKey);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnBlur);
}

bool KeyboardInput::ControlName(const char* code, std::string& name) {
    const std::string_view c = code;
    // "KeyW" becomes "w" here, and below "Digit5" becomes "5" and "F12" becomes "f12". A code that
    // matches nothing returns false and leaves the name as it was.
    if (c.size() == 4 && c.substr(0, 3) == "Key") {
        name.assign(1, static_cast<char>(std::tolower(static_cast<unsigned char>(c[3]))));
        return true;
    }
    if (c.size() == 6 && c.substr(0, 5) == "Digit") {
        name.assign(1, c[5]);
        return true;
    }
    if (c.size() >= 2 && c.size() <= 3 && c[0] == 'F' &&
        std::isdigit(static_cast<unsigned char>(c[1]))) {
        name.assign("f").append(c.substr(1));
        return true;
    }
    for (const Named& n : kNames)
        if (c == n.code) {
            name.assign(n.name);
            return true;
        }
    return false;
}

int KeyboardInput::HeldIndex(const char* code) {
    if (Is(code, "KeyW") || Is(code, "ArrowUp")) return Up;
    if (Is(code, "KeyS") || Is(code, "ArrowDown")) return Down;
    if (Is(code, "KeyA") || Is(code, "ArrowLeft")) return Left;
    if (Is(code, "KeyD") || Is(code, "ArrowRight")) return Right;
    return -1;
}

bool KeyboardInput::Key(const char* code, bool down, bool repeat) {
    const int held = HeldIndex(code);
    if (held >= 0) {
        held_[held] = down;
        // The letter A is coded "KeyA" and starts with K, so only arrow codes get the offset of 4.
        // ArrowLeft goes to Left + 4, KeyA to Left.
        halfHeld_[held + (code[0] == 'A' ? 4 : 0)] = down;  // "ArrowUp": the right half
    }
    if (!ControlName(code, name_)) return false;
    // When the queue is full further presses are dropped, but the held flags above are still
    // updated. Releases are never queued.
    if (down && pressed_ < kQueueSize) {
        presses_[pressed_].path.assign(kDevice).append(name_);
        presses_[pressed_].repeat = repeat;
        ++pressed_;
    }
    // Keys the page would otherwise scroll or move the focus with.
    return held >= 0 || name_ == "space" || name_ == "tab" || name_ == "enter";
}

// Presses already queued are kept and still get delivered.
void KeyboardInput::ReleaseAll() {
    held_ = {};
    halfHeld_ = {};
}

void KeyboardInput::SteerSeats() {
    if (!seats_ || !play::SharedGame::Active()) return;
    const bool menu = parts_.MenuHasSelection();
    for (int half = 0; half < 2; ++half) {
        const bool* h = &halfHeld_[half * 4];
        // In a menu each half is sent a centred stick rather than no call at all.
        seats_->Stick({half ? play::Device::Kind::KeyboardRight : play::Device::Kind::KeyboardLeft, 0},
                      menu ? engine::Vec2{}
                           : play::SeatControls::StickOf(h[Up], h[Down], h[Left], h[Right]));
    }
}

// A key of a keyboard half that has joined (or may join, on the join screen) is that player's.
bool KeyboardInput::PressAtSeat(const std::string& path) {
    if (!seats_ || !play::SharedGame::Active()) return false;
    play::Device half;
    play::SeatControls::Button button;
    if (!play::SeatControls::KeyButton(path, half, button)) return false;
    // On the join screen a half without a seat may press too, since that is how it joins. At other
    // times its key returns false and Deliver passes it on to the ordinary actions.
    if (!Stovenic::UI::JoinPanelUI::IsOpen() && !seats_->SeatOf(half)) return false;
    seats_->Press(half, button);
    return true;
}

engine::Vec2 KeyboardInput::Direction() const {
    // In a menu the movement keys move the selection instead.
    if (parts_.MenuHasSelection()) return {};
    // Opposite keys cancel out. Up and right give (1, 1) with length 1.41, which is scaled to
    // about (0.71, 0.71) so that diagonals are no faster; a length of 0 or 1 is returned
    // unchanged, without a division.
    engine::Vec2 d{(held_[Right] ? 1.0f : 0.0f) - (held_[Left] ? 1.0f : 0.0f),
                   (held_[Up] ? 1.0f : 0.0f) - (held_[Down] ? 1.0f : 0.0f)};
    const float length = d.Length();
    return length > 1.0f ? d * (1.0f / length) : d;
}

void KeyboardInput::Deliver() {
    using Dir = engine::UiSystem::MoveDirection;
    engine::UiSystem& ui = world_.Ui();
    for (std::size_t i = 0; i < pressed_; ++i) {
        const Press& press = presses_[i];
        const std::string_view name = std::string_view(press.path).substr(kDevice.size());
        if (!press.repeat && parts_.CloseInterstitial()) continue;  // any key closes the ad
        // This is asked again for every press, because an earlier one in the same queue may have
        // opened or closed a menu.
        if (parts_.MenuHasSelection()) {
            if (name == "upArrow" || name == "w") {
                ui.MoveSelection(Dir::Up);
                continue;
            }
            if (name == "downArrow" || name == "s") {
                ui.MoveSelection(Dir::Down);
                continue;
            }
            if (name == "leftArrow" || name == "a") {
                ui.MoveSelection(Dir::Left);
                continue;
            }
            if (name == "rightArrow" || name == "d") {
                ui.MoveSelection(Dir::Right);
                continue;
            }
            if (name == "enter" || name == "space" || name == "numpadEnter") {
                // A repeat is swallowed: holding Enter submits once, while a held arrow key goes
                // on moving the selection.
                if (!press.repeat) ui.SubmitSelected();
                continue;
            }
        }
        // A held key repeats in menus only; to the actions it is one press.
        if (!press.repeat && !PressAtSeat(press.path)) world_.Input().PressBinding(press.path);
    }
    pressed_ = 0;
}

void KeyboardInput::DeliverToSeats() {
    // Nothing here moves a menu or closes an ad, and a press that belongs to no seat is dropped
    // instead of going to the input actions.
    for (std::size_t i = 0; i < pressed_; ++i)
        if (!presses_[i].repeat) PressAtSeat(presses_[i].path);
    pressed_ = 0;
}

}  // namespace web
