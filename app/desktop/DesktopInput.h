#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>

#include "engine/math/Vec2.h"
#include "game/ui/ControlHints.h"
#include "play/PadButtons.h"
#include "play/SeatPads.h"
#include "play/SharedGame.h"
#include "play/StickFeed.h"

struct GLFWwindow;

namespace engine {
class World;
}

namespace desktop {

// Keyboard, mouse and gamepad for the window, delivered to the game the way its own channels
// take them: presses as control paths through the input system ("<Keyboard>/e",
// "<Gamepad>/buttonSouth"), movement keys and the left stick through the on-screen stick (so
// the stored settings "h" and "v" carry them), the mouse as a touch on the UI (buttons and the
// floating stick), and arrows / d-pad / Enter as menu navigation while a menu control is
// selected. Events are queued by GLFW's callbacks and handed over once per frame.
//
// In a shared game (its join screen open, or its level) the two keyboard halves and every
// gamepad are players' controllers of their own: their keys, buttons and sticks go to the seats
// instead, and a pad unplugged in a level holds it until it is back or its player leaves.
//
// A room across devices: while its screen is up the menus below take nothing (the mouse goes to
// the screen's button, Esc / Backspace / a pad's B or Back leave); in the room's game every
// key of a half and every pad give their seat's input only, nothing reaching the game directly,
// and the seats' frame is the room's to run (SeatsFrame, inside the world's input step).
//
// The HUD's hint line names the keys or the pad's buttons, whichever was used last: it changes
// when a key is pressed after a pad was used or the other way round, and in every scene loaded.
class DesktopInput {
  public:
    enum class Mode { Game, RoomScreen, RoomGame };

    DesktopInput(GLFWwindow* window, engine::World& world);
    ~DesktopInput();
    DesktopInput(const DesktopInput&) = delete;
    DesktopInput& operator=(const DesktopInput&) = delete;

    // Hands this frame's input to the world; call before World::Frame.
    void Deliver();
    // F11 was pressed since the last call.
    bool TakeFullscreenToggle();
    // The window lost the focus or was minimised since the last call.
    bool TakePlayerLeft();

    void SetMode(Mode mode);
    // On the room's screen, the player asked to leave since the last call.
    bool TakeLeave();
    play::Seats& GetSeats() { return shared_.GetSeats(); }
    play::StickFeed& Stick() { return stick_; }
    // In a room's game, once the room handed every seat's input over.
    void SeatsFrame() { shared_.Frame(); }

  private:
    struct KeyEvent {
        int key;
    };
    struct MouseEvent {
        enum class Kind { Down, Up } kind;
        double x, y;  // window coordinates, origin top left
    };

    static void OnKey(GLFWwindow* window, int key, int scancode, int action, int mods);
    static void OnMouseButton(GLFWwindow* window, int button, int action, int mods);
    static void OnFocus(GLFWwindow* window, int focused);
    static void OnIconify(GLFWwindow* window, int iconified);

    bool MenuHasSelection() const;
    bool CloseInterstitial();
    void HandleKey(int key);
    void HandleRoomScreenKey(int key);
    void PollRoomScreenPads();
    void HandleMouse(const MouseEvent& event);
    void PollGamepad();
    void HandleGamepadButton(int button);
    void FeedStick();
    bool HandleSharedKey(const std::string& path);
    void PollSharedPads(bool menu);
    void FeedSharedSticks();
    void FollowDevice(bool keyboardUsed);
    bool PadUsed() const;
    engine::Vec2 ToScreen(double x, double y) const;

    GLFWwindow* window_;
    engine::World& world_;
    play::StickFeed stick_;
    std::array<KeyEvent, 64> keys_{};
    std::size_t keyCount_ = 0;
    std::array<MouseEvent, 32> mouse_{};
    std::size_t mouseCount_ = 0;
    bool mouseDown_ = false;
    bool focusLost_ = false;
    bool fullscreenToggle_ = false;
    bool playerLeft_ = false;
    Mode mode_ = Mode::Game;
    // The device the hints name; shared with the world's scene-loaded observer, which may
    // outlive this object.
    std::shared_ptr<Stovenic::UI::ControlHints::Device> hintDevice_;
    bool leave_ = false;
    play::PadButtons padButtons_;
    int pad_ = -1;
    bool padNavHeld_ = false;
    play::SharedGame shared_;
    play::SeatPads seatPads_;
};

}  // namespace desktop
