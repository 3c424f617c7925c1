/*
 * Turns GLFW keyboard, mouse and gamepad input into menu moves, binding presses and stick
 * movement. The callbacks only set flags and fill fixed queues; Deliver, called once per turn of
 * the window loop, empties the queues and polls the pads and held keys. The mode picks the route:
 * the whole game, a room's screen that can only be left, or a room's game played through seats. In
 * the whole game a key press is offered to the full-screen ad first, then to a selected menu
 * control, then to a shared keyboard seat, and last to the bindings.
 */
#include "app/desktop/DesktopInput.h"

#include <GLFW/glfw3.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "engine/ads/HouseAdsProvider.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/World.h"
#include "game/ui/JoinPanelUI.h"
#include "play/SeatControls.h"

namespace desktop {

namespace {

using Move = engine::UiSystem::MoveDirection;

// The control path of each key the game may bind, made once.
const std::string* KeyPath(int key) {
    // The table is indexed by GLFW key code and built on the first call. Keys that are not filled
    // in below keep an empty string, which marks them as having no path.
    static const auto table = [] {
        std::array<std::string, GLFW_KEY_LAST + 1> paths;
        // GLFW numbers the letters in alphabetical order without gaps, so the offset from
        // GLFW_KEY_A gives the letter: C is two further on and becomes <Keyboard>/c.
        for (int k = GLFW_KEY_A; k <= GLFW_KEY_Z; ++k)
            paths[k] = std::string("<Keyboard>/") + static_cast<char>('a' + (k - GLFW_KEY_A));
        for (int k = GLFW_KEY_0; k <= GLFW_KEY_9; ++k)
            paths[k] = std::string("<Keyboard>/") + static_cast<char>('0' + (k - GLFW_KEY_0));
        const std::pair<int, const char*> named[] = {
            {GLFW_KEY_SPACE, "space"},
            {GLFW_KEY_ENTER, "enter"},
            {GLFW_KEY_KP_ENTER, "numpadEnter"},
            {GLFW_KEY_ESCAPE, "escape"},
            {GLFW_KEY_TAB, "tab"},
            {GLFW_KEY_BACKSPACE, "backspace"},
            {GLFW_KEY_LEFT_SHIFT, "leftShift"},
            {GLFW_KEY_RIGHT_SHIFT, "rightShift"},
            {GLFW_KEY_LEFT_CONTROL, "leftCtrl"},
            {GLFW_KEY_RIGHT_CONTROL, "rightCtrl"},
            {GLFW_KEY_LEFT_ALT, "leftAlt"},
            {GLFW_KEY_RIGHT_ALT, "rightAlt"},
            {GLFW_KEY_UP, "upArrow"},
            {GLFW_KEY_DOWN, "downArrow"},
            {GLFW_KEY_LEFT, "leftArrow"},
            {GLFW_KEY_RIGHT, "rightArrow"},
        };
        for (const auto& [k, name] : named) paths[k] = std::string("<Keyboard>/") + name;
        return paths;
    }();
    // GLFW reports an unrecognised key as -1, so the range is tested before the table is indexed.
    // The pointer returned stays valid for the rest of the run.
    if (key < 0 || key > GLFW_KEY_LAST || table[key].empty()) return nullptr;
    return &table[key];
}

// The order follows GLFW's button numbers, from A at 0 to the left D-pad button at 14, because
// HandleGamepadButton uses the number as the index. A reordered entry would press the wrong
// binding.
const char* const kPadPaths[GLFW_GAMEPAD_BUTTON_LAST + 1] = {
    "<Gamepad>/buttonSouth",    "<Gamepad>/buttonEast",      "<Gamepad>/buttonWest",
    "<Gamepad>/buttonNorth",    "<Gamepad>/leftShoulder",    "<Gamepad>/rightShoulder",
    "<Gamepad>/select",         "<Gamepad>/start",           "<Gamepad>/home",
    "<Gamepad>/leftStickPress", "<Gamepad>/rightStickPress", "<Gamepad>/dpad/up",
    "<Gamepad>/dpad/right",     "<Gamepad>/dpad/down",       "<Gamepad>/dpad/left"};
// GLFW's button numbers are passed straight to PadButtons, so the highest one has to stay below
// its limit.
static_assert(GLFW_GAMEPAD_BUTTON_LAST < play::PadButtons::MaxButtons);

constexpr play::PadLayout kPadLayout{kPadPaths,
                                     GLFW_GAMEPAD_BUTTON_LAST + 1,
                                     GLFW_GAMEPAD_BUTTON_DPAD_UP,
                                     GLFW_GAMEPAD_BUTTON_DPAD_DOWN,
                                     GLFW_GAMEPAD_BUTTON_DPAD_LEFT,
                                     GLFW_GAMEPAD_BUTTON_DPAD_RIGHT};

// When the result is false, direction is left untouched, so a caller may read it only after true.
bool NavigationKey(int key, Move& direction) {
    switch (key) {
        case GLFW_KEY_UP:
        case GLFW_KEY_W:
            direction = Move::Up;
            return true;
        case GLFW_KEY_DOWN:
        case GLFW_KEY_S:
            direction = Move::Down;
            return true;
        case GLFW_KEY_LEFT:
        case GLFW_KEY_A:
            direction = Move::Left;
            return true;
        case GLFW_KEY_RIGHT:
        case GLFW_KEY_D:
            direction = Move::Right;
            return true;
        default:
            return false;
    }
}

bool SubmitKey(int key) {
    return key == GLFW_KEY_ENTER || key == GLFW_KEY_KP_ENTER || key == GLFW_KEY_SPACE;
}

// A pad's buttons and left stick this frame; false when GLFW has none to give.
bool ReadPad(int joystick, play::PadFrame& frame) {
    GLFWgamepadstate state;
    if (!glfwGetGamepadState(joystick, &state)) return false;
    // The caller reuses one frame for all pads, so whatever the previous pad left in it is cleared
    // first. On failure above, the frame is not touched.
    frame = {};
    for (int b = 0; b <= GLFW_GAMEPAD_BUTTON_LAST; ++b)
        frame.held[b] = state.buttons[b] == GLFW_PRESS;
    // GLFW's vertical axis grows downwards while the game's grows upwards, hence the minus sign.
    frame.stick = {state.axes[GLFW_GAMEPAD_AXIS_LEFT_X], -state.axes[GLFW_GAMEPAD_AXIS_LEFT_Y]};
    return true;
}

}  // namespace

DesktopInput::DesktopInput(GLFWwindow* window, engine::World& world)
    : window_(window),
      world_(world),
      stick_(world),
      shared_(world, stick_),
      seatPads_(shared_.GetSeats(), kPadLayout) {
    seatPads_.closeAd = [this] { return CloseInterstitial(); };
    seatPads_.menuPress = [this](int button) { HandleGamepadButton(button); };
    // The static callbacks find their object through this pointer, and the two lambdas above hold
    // it as well, so the object has to stay at the same address while they are in place.
    glfwSetWindowUserPointer(window_, this);
    glfwSetKeyCallback(window_, &DesktopInput::OnKey);
    glfwSetMouseButtonCallback(window_, &DesktopInput::OnMouseButton);
    glfwSetWindowFocusCallback(window_, &DesktopInput::OnFocus);
    glfwSetWindowIconifyCallback(window_, &DesktopInput::OnIconify);
    KeyPath(GLFW_KEY_A);  // build the table now, not in the first frame
    using Device = Stovenic::UI::ControlHints::Device;
    hintDevice_ = std::make_shared<Device>(
        glfwJoystickIsGamepad(GLFW_JOYSTICK_1) == GLFW_TRUE ? Device::Gamepad : Device::Keyboard);
    // The observer stays with the world after this object is gone. The weak pointer then yields
    // nothing and the observer does no work; until then it reads the device FollowDevice set last,
    // so a new scene opens with the right hints.
    world.AddSceneLoadedObserver(
        [device = std::weak_ptr<Device>(hintDevice_)](engine::Scene& scene) {
            if (const std::shared_ptr<Device> shown = device.lock())
                Stovenic::UI::ControlHints::Show(scene, *shown);
        });
}

DesktopInput::~DesktopInput() {
    // The window outlives this object, so GLFW has to forget the callbacks and the pointer before
    // the object goes away.
    glfwSetKeyCallback(window_, nullptr);
    glfwSetMouseButtonCallback(window_, nullptr);
    glfwSetWindowFocusCallback(window_, nullptr);
    glfwSetWindowIconifyCallback(window_, nullptr);
    glfwSetWindowUserPointer(window_, nullptr);
}

void DesktopInput::OnKey(GLFWwindow* window, int key, int, int action, int) {
    auto* self = static_cast<DesktopInput*>(glfwGetWindowUserPointer(window));
    // Releases and auto-repeats are dropped, so a held key counts as one press. Movement by held
    // keys is read separately in FeedStick and FeedSharedSticks.
    if (!self || action != GLFW_PRESS) return;
    if (key == GLFW_KEY_F11) {
        self->fullscreenToggle_ = true;
        return;
    }
    // Once the queue is full, further presses are dropped until Deliver empties it.
    if (self->keyCount_ < self->keys_.size()) self->keys_[self->keyCount_++] = {key};
}

void DesktopInput::OnMouseButton(GLFWwindow* window, int button, int action, int) {
    auto* self = static_cast<DesktopInput*>(glfwGetWindowUserPointer(window));
    if (!self || button != GLFW_MOUSE_BUTTON_LEFT || self->mouseCount_ >= self->mouse_.size())
        return;
    double x = 0, y = 0;
    // The position is taken now, because the cursor may have moved on by the time Deliver handles
    // the click.
    glfwGetCursorPos(window, &x, &y);
    const auto kind = action == GLFW_PRESS ? MouseEvent::Kind::Down : MouseEvent::Kind::Up;
    self->mouse_[self->mouseCount_++] = {kind, x, y};
}

void DesktopInput::OnFocus(GLFWwindow* window, int focused) {
    auto* self = static_cast<DesktopInput*>(glfwGetWindowUserPointer(window));
    // Two flags because there are two readers: Deliver uses focusLost_ to cancel a pointer still
    // held down, and the window loop takes playerLeft_ to pause the level.
    if (self && !focused) self->focusLost_ = self->playerLeft_ = true;
}

void DesktopInput::OnIconify(GLFWwindow* window, int iconified) {
    auto* self = static_cast<DesktopInput*>(glfwGetWindowUserPointer(window));
    if (self && iconified) self->playerLeft_ = true;
}

// Reading also clears the flag, so losing the focus and being minimised before the same read count
// as one departure.
bool DesktopInput::TakePlayerLeft() { return std::exchange(playerLeft_, false); }

bool DesktopInput::TakeFullscreenToggle() { return std::exchange(fullscreenToggle_, false); }

engine::Vec2 DesktopInput::ToScreen(double x, double y) const {
    // Window coordinates (top left, screen points) to framebuffer pixels with y up.
    int ww = 1, wh = 1, fw = 1, fh = 1;
    glfwGetWindowSize(window_, &ww, &wh);
    glfwGetFramebufferSize(window_, &fw, &fh);
    // On high-density screens the framebuffer has more pixels than the window has units. With a
    // 1280 x 720 window and a 2560 x 1440 framebuffer, the point (100, 50) becomes (200, 1340). A
    // window size of zero falls back to a factor of 1 to avoid dividing by zero.
    const double sx = ww > 0 ? static_cast<double>(fw) / ww : 1.0;
    const double sy = wh > 0 ? static_cast<double>(fh) / wh : 1.0;
    return {static_cast<float>(x * sx), static_cast<float>(fh - y * sy)};
}

bool DesktopInput::MenuHasSelection() const {
    const engine::GameObject* selected = world_.Ui().Selected();
    // A selection inside a hidden panel does not count, or it would swallow the keys that should
    // play the game.
    return selected && selected->ActiveInHierarchy();
}

bool DesktopInput::CloseInterstitial() {
    // With a different ads provider the cast gives null and the press goes on to its usual use.
    auto* house = dynamic_cast<engine::HouseAdsProvider*>(&world_.Ads());
    return house && house->CloseInterstitial();
}

void DesktopInput::HandleKey(int key) {
    if (CloseInterstitial()) return;  // any key closes the full-screen ad
    // Only navigation and submit keys are taken by the menu. Others, such as Escape, fall through
    // to the bindings even while a control is selected.
    if (MenuHasSelection()) {
        Move direction;
        if (NavigationKey(key, direction)) {
            world_.Ui().MoveSelection(direction);
            return;
        }
        if (SubmitKey(key)) {
            world_.Ui().SubmitSelected();
            return;
        }
    }
    const std::string* path = KeyPath(key);
    // A key owned by a seat stops here, so it does not also trigger the ordinary binding with the
    // same path.
    if (!path || HandleSharedKey(*path)) return;
    world_.Input().PressBinding(*path);
}

// A key of a keyboard half that has joined (or may join, on the join screen) is that player's.
bool DesktopInput::HandleSharedKey(const std::string& path) {
    if (!play::SharedGame::Active()) return false;
    play::Device half;
    play::SeatControls::Button button;
    if (!play::SeatControls::KeyButton(path, half, button)) return false;
    // Returning false lets HandleKey go on and treat the key as an ordinary binding.
    if (!Stovenic::UI::JoinPanelUI::IsOpen() && !shared_.GetSeats().SeatOf(half)) return false;
    shared_.GetSeats().Press(half, button);
    return true;
}

void DesktopInput::HandleMouse(const MouseEvent& event) {
    const engine::Vec2 p = ToScreen(event.x, event.y);
    if (event.kind == MouseEvent::Kind::Down) {
        if (CloseInterstitial()) return;
        // Set only for a press that reached the UI. The release after a click that closed the ad,
        // or after the pointers were cancelled, therefore does nothing.
        mouseDown_ = true;
        world_.Ui().PointerDown(0, p);
    } else if (mouseDown_) {
        mouseDown_ = false;
        world_.Ui().PointerUp(0, p);
    }
}

// Reached both from PollGamepad and through seatPads_.menuPress. The number indexes kPadPaths at
// the end, so it has to be a valid GLFW gamepad button.
void DesktopInput::HandleGamepadButton(int button) {
    if (CloseInterstitial()) return;
    if (MenuHasSelection()) {
        switch (button) {
            case GLFW_GAMEPAD_BUTTON_DPAD_UP:
                world_.Ui().MoveSelection(Move::Up);
                return;
            case GLFW_GAMEPAD_BUTTON_DPAD_DOWN:
                world_.Ui().MoveSelection(Move::Down);
                return;
            case GLFW_GAMEPAD_BUTTON_DPAD_LEFT:
                world_.Ui().MoveSelection(Move::Left);
                return;
            case GLFW_GAMEPAD_BUTTON_DPAD_RIGHT:
                world_.Ui().MoveSelection(Move::Right);
                return;
            case GLFW_GAMEPAD_BUTTON_A:
                world_.Ui().SubmitSelected();
                return;
            default:
                break;
        }
    }
    world_.Input().PressBinding(kPadPaths[button]);
}

void DesktopInput::PollGamepad() {
    // In a shared game each pad belongs to a player, so the search for one common pad below does
    // not apply.
    if (play::SharedGame::Active()) {
        PollSharedPads(MenuHasSelection());
        return;
    }
    int found = -1;
    // The connected pad with the lowest number is the one used; -1 means there is none.
    for (int id = GLFW_JOYSTICK_1; id <= GLFW_JOYSTICK_LAST && found < 0; ++id)
        if (glfwJoystickIsGamepad(id)) found = id;
    // Also true when one pad takes over from another, which counts as regained and not lost.
    if (found != pad_) {
        if (found >= 0)
            world_.Input().NotifyDeviceRegained("<Gamepad>");
        else
            world_.Input().NotifyDeviceLost("<Gamepad>");
        pad_ = found;
        padButtons_.Release();
    }
    if (pad_ < 0) return;
    GLFWgamepadstate state;
    if (!glfwGetGamepadState(pad_, &state)) return;
    for (int b = 0; b <= GLFW_GAMEPAD_BUTTON_LAST; ++b)
        if (padButtons_.Update(b, state.buttons[b] == GLFW_PRESS)) HandleGamepadButton(b);
    // The left stick steers menus with a flick.
    if (MenuHasSelection()) {
        const float x = state.axes[GLFW_GAMEPAD_AXIS_LEFT_X];
        const float y = -state.axes[GLFW_GAMEPAD_AXIS_LEFT_Y];
        const bool pushed = std::fabs(x) > 0.6f || std::fabs(y) > 0.6f;
        // padNavHeld_ turns a push into a single step: a stick held at x = 0.8 for ten frames
        // moves the selection once, and both axes must come back to 0.6 or less before the next
        // step. The larger axis picks the direction, and a tie goes to the vertical one.
        if (pushed && !padNavHeld_) {
            const Move direction = std::fabs(x) > std::fabs(y) ? (x > 0 ? Move::Right : Move::Left)
                                                               : (y > 0 ? Move::Up : Move::Down);
            world_.Ui().MoveSelection(direction);
        }
        padNavHeld_ = pushed;
    }
}

void DesktopInput::FeedStick() {
    engine::Vec2 v{};
    // With a menu control selected, a zero vector is still sent on, so a player who was walking
    // stops instead of keeping the last direction.
    if (!MenuHasSelection()) {
        auto down = [&](int a, int b) {
            return glfwGetKey(window_, a) == GLFW_PRESS || glfwGetKey(window_, b) == GLFW_PRESS;
        };
        if (down(GLFW_KEY_A, GLFW_KEY_LEFT)) v.x -= 1.0f;
        if (down(GLFW_KEY_D, GLFW_KEY_RIGHT)) v.x += 1.0f;
        if (down(GLFW_KEY_W, GLFW_KEY_UP)) v.y += 1.0f;
        if (down(GLFW_KEY_S, GLFW_KEY_DOWN)) v.y -= 1.0f;
        GLFWgamepadstate state;
        if (pad_ >= 0 && glfwGetGamepadState(pad_, &state)) {
            const engine::Vec2 axes{state.axes[GLFW_GAMEPAD_AXIS_LEFT_X],
                                    -state.axes[GLFW_GAMEPAD_AXIS_LEFT_Y]};
            // Inside the dead zone the stick adds nothing, so a slightly off-centre pad does not
            // make the player drift.
            if (axes.Length() > play::PadLayout::DeadZone) v = v + axes;
            if (state.buttons[GLFW_GAMEPAD_BUTTON_DPAD_LEFT]) v.x -= 1.0f;
            if (state.buttons[GLFW_GAMEPAD_BUTTON_DPAD_RIGHT]) v.x += 1.0f;
            if (state.buttons[GLFW_GAMEPAD_BUTTON_DPAD_UP]) v.y += 1.0f;
            if (state.buttons[GLFW_GAMEPAD_BUTTON_DPAD_DOWN]) v.y -= 1.0f;
        }
    }
    // Keys, stick and D-pad add up and may exceed full speed, so the sum is cut to length 1: W and
    // D together give (1, 1), which becomes about (0.71, 0.71). Opposite keys cancel out.
    stick_.Steer(v.ClampedTo(1.0f));
    stick_.Frame();
}

// Every pad is a player's own (play::SeatPads); `menu`: a menu control is selected, and the
// pads' presses move and press it.
void DesktopInput::PollSharedPads(bool menu) {
    play::PadFrame frame;
    for (int pad = 0; pad < play::SeatPads::MaxPads; ++pad) {
        const int joystick = GLFW_JOYSTICK_1 + pad;
        // A pad that is not connected is reported with a null frame, whereas one that is connected
        // but cannot be read is skipped for this frame. Each pad keeps the number of its joystick,
        // even if one before it is missing.
        if (glfwJoystickIsGamepad(joystick) != GLFW_TRUE)
            seatPads_.Frame(pad, nullptr, menu);
        else if (ReadPad(joystick, frame))
            seatPads_.Frame(pad, &frame, menu);
    }
}

void DesktopInput::FeedSharedSticks() {
    auto down = [&](int key) { return glfwGetKey(window_, key) == GLFW_PRESS; };
    // WASD and the arrows also move a menu selection, so both halves get a zero stick while a
    // control is selected.
    const bool menu = MenuHasSelection();
    shared_.GetSeats().Stick({play::Device::Kind::KeyboardLeft, 0},
                             menu
                                 ? engine::Vec2{}
                                 : play::SeatControls::StickOf(down(GLFW_KEY_W), down(GLFW_KEY_S),
                                                               down(GLFW_KEY_A), down(GLFW_KEY_D)));
    shared_.GetSeats().Stick(
        {play::Device::Kind::KeyboardRight, 0},
        menu ? engine::Vec2{}
             : play::SeatControls::StickOf(down(GLFW_KEY_UP), down(GLFW_KEY_DOWN),
                                           down(GLFW_KEY_LEFT), down(GLFW_KEY_RIGHT)));
}

void DesktopInput::SetMode(Mode mode) {
    // The window loop calls this every turn, so the resets below must run only on a real change.
    // They keep a click begun in one mode from being finished in the next.
    if (mode == mode_) return;
    mode_ = mode;
    world_.Ui().CancelPointers();
    mouseDown_ = false;
    padButtons_.Release();
}

bool DesktopInput::TakeLeave() { return std::exchange(leave_, false); }

void DesktopInput::HandleRoomScreenKey(int key) {
    if (key == GLFW_KEY_ESCAPE || key == GLFW_KEY_BACKSPACE) leave_ = true;
}

// B or Back on any pad leaves the room's screen.
void DesktopInput::PollRoomScreenPads() {
    // The buttons of all pads are merged into one held state, tracked under B's number, so several
    // pads act here as a single leave button.
    bool held = false;
    GLFWgamepadstate state;
    for (int id = GLFW_JOYSTICK_1; id <= GLFW_JOYSTICK_LAST; ++id)
        if (glfwJoystickIsGamepad(id) && glfwGetGamepadState(id, &state))
            held = held || state.buttons[GLFW_GAMEPAD_BUTTON_B] == GLFW_PRESS ||
                   state.buttons[GLFW_GAMEPAD_BUTTON_BACK] == GLFW_PRESS;
    if (padButtons_.Update(GLFW_GAMEPAD_BUTTON_B, held)) leave_ = true;
}

// Any pad pressing a button or pushing its stick.
bool DesktopInput::PadUsed() const {
    GLFWgamepadstate state;
    for (int id = GLFW_JOYSTICK_1; id <= GLFW_JOYSTICK_LAST; ++id) {
        if (!glfwJoystickIsGamepad(id) || !glfwGetGamepadState(id, &state)) continue;
        for (unsigned char button : state.buttons)
            if (button == GLFW_PRESS) return true;
        // Only the length matters here, so the vertical axis is not turned round.
        const engine::Vec2 stick{state.axes[GLFW_GAMEPAD_AXIS_LEFT_X],
                                 state.axes[GLFW_GAMEPAD_AXIS_LEFT_Y]};
        if (stick.Length() > play::PadLayout::DeadZone) return true;
    }
    return false;
}

// The hints follow the device used last; only a change rebuilds them.
void DesktopInput::FollowDevice(bool keyboardUsed) {
    using Device = Stovenic::UI::ControlHints::Device;
    // A key press or click wins when a pad is used in the same turn. With nothing used, the
    // current device stays, so the hints do not flicker back.
    const Device now = *hintDevice_ == Device::Keyboard
                           ? (!keyboardUsed && PadUsed() ? Device::Gamepad : Device::Keyboard)
                           : (keyboardUsed ? Device::Keyboard : Device::Gamepad);
    if (now == *hintDevice_) return;
    *hintDevice_ = now;
    Stovenic::UI::ControlHints::Show(world_.GetScene(), now);
}

void DesktopInput::Deliver() {
    // A window without the focus may never hear of the button's release, so the pointer is
    // cancelled before the new events are handled.
    if (focusLost_) {
        focusLost_ = false;
        world_.Ui().CancelPointers();
        mouseDown_ = false;
    }
    // Has to run before the counts are reset, as they are its only sign that the keyboard or mouse
    // was used.
    FollowDevice(keyCount_ > 0 || mouseCount_ > 0);
    for (std::size_t i = 0; i < keyCount_; ++i) {
        const int key = keys_[i].key;
        if (mode_ == Mode::Game) {
            HandleKey(key);
        } else if (mode_ == Mode::RoomScreen) {
            HandleRoomScreenKey(key);
        } else if (const std::string* path = KeyPath(key)) {
            HandleSharedKey(*path);  // only a seat's keys play a room's game
        }
    }
    keyCount_ = 0;
    // The mouse has nothing to press in a room's game that every device would press alike.
    for (std::size_t i = 0; i < mouseCount_ && mode_ != Mode::RoomGame; ++i) HandleMouse(mouse_[i]);
    // Cleared in a room's game as well, so clicks ignored there do not turn up later in a menu.
    mouseCount_ = 0;
    // No cursor callback is installed, so a drag is followed by asking for the position each turn
    // while the button is down.
    if (mouseDown_) {
        double x = 0, y = 0;
        glfwGetCursorPos(window_, &x, &y);
        world_.Ui().PointerMove(0, ToScreen(x, y));
    }
    if (mode_ == Mode::RoomScreen) return PollRoomScreenPads();
    if (mode_ == Mode::RoomGame) {
        // Passing false keeps a leftover menu selection from capturing the pads' presses during a
        // room's game.
        PollSharedPads(false);
        FeedSharedSticks();
        return;
    }
    PollGamepad();
    // Follows PollGamepad because it reads the pad chosen there.
    FeedStick();
    if (play::SharedGame::Active()) FeedSharedSticks();
    // Comes last, once this turn's presses and sticks have been handed over. The two room modes
    // return earlier and do not reach it.
    shared_.Frame();
}

}  // namespace desktop
