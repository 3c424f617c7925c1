#pragma once

#include <cstdint>

#include "engine/core/Handle.h"
#include "engine/event/Event.h"
#include "engine/input/CallbackContext.h"
#include "engine/input/InputAction.h"
#include "engine/input/PlayerInput.h"
#include "engine/scene/Component.h"
#include "engine/ui/TextLabel.h"
#include "game/player/PlayerController.h"
#include "game/player/SeatInput.h"

namespace Stovenic::Player {

// Owns the scene's player input: switches between the gameplay and the menu action maps, keeps
// which avatar is in control, switches avatars on request, and forwards each map's start button
// as a callback.
//
// A shared game (two to four players on one device, or one player with a robot teammate) has
// no switch: every seat plays a chef of its own at the same time, seat N the Nth chef. Each seat's
// input of a frame arrives as a SeatInput; a seat whose controller goes away mid-level holds the
// level until it comes back or its player leaves, whose chef then stands still.
class InputController : public engine::Component {
  public:
    enum class PlayerControllerIndex : std::int32_t {
        None = 0,
        First = 1,
        Second = 2,
        Third = 3,
        Fourth = 4,
    };

    using SwitchPlayerController = engine::Event<PlayerControllerIndex>;
    using StartPressed = engine::Event<>;

    static constexpr const char* ActionMapGameplay = "PlayerControls";
    static constexpr const char* ActionMapMenu = "MenuControls";

    // Authored.
    engine::Handle<engine::PlayerInput> playerInput;
    engine::Handle<PlayerController> playerController1;
    engine::Handle<PlayerController> playerController2;
    // Optional: levels with room for more players declare a third and a fourth chef. They stay
    // out of the kitchen unless a shared game has a seat for them.
    engine::Handle<PlayerController> playerController3;
    engine::Handle<PlayerController> playerController4;
    // Chefs a kitchen layout declares, built or not (0: as many as are built), and the colours
    // of the third and fourth, which are built only for a shared game that seats them.
    int chefStarts = 0;
    engine::Color chefColour3{};
    engine::Color chefColour4{};
    // Optional: the line shown while a shared game waits for a lost controller.
    engine::Handle<engine::TextLabel> seatNotice;

    // True while the first avatar is in control; the avatars read it every frame.
    bool _isFirstPlayerControllerActive = false;

    static inline SwitchPlayerController OnSwitchPlayerController;  // the active avatar changed
    StartPressed OnStartPressedAtMenu;
    StartPressed OnStartPressedAtPlayer;

    // Called by the game flow.
    void EnableMenuControls();
    void EnableGameplayControls();
    void EnableFirstPlayerController();
    void DisableAllPlayerControllers();

    // A shared game of `players` seats from the next level start on; 0 is the solo game with
    // the switch. Class-wide like the score, so a restarted level keeps its players.
    static void SetCoopPlayers(int players);
    static int CoopPlayers() { return _coopPlayers; }
    static bool IsCoop() { return _coopPlayers > 0; }
    // The seat the robot teammate plays, 0 for none; the front end runs the robot.
    static void SetRobotSeat(int seat) { _robotSeat = seat; }
    static int RobotSeat() { return _robotSeat; }
    // A shared game shows no chef's on-screen buttons, unless the front end feeds them to a
    // seat's input (a game across devices played by touch): then the first chef's group shows,
    // whatever chef the seat plays. Only the screen differs; the game hears the seat alone.
    static void SetSeatButtonsShown(bool shown) { _seatButtonsShown = shown; }
    static bool SeatButtonsShown() { return _seatButtonsShown; }
    // The main menu's start for the shared game set up above. The solo start (the "Start@Menu"
    // action, the on-screen start) goes back to the solo game first.
    void StartSharedGame();
    // Chefs the level has (two to four), and the one a seat plays (none for a seat it lacks or
    // has not built yet).
    int ChefCount() const;
    PlayerController* ChefOfSeat(int seat) const;
    engine::Color ChefColour(int seat) const;
    // True when the shared game set up has more players than this scene built chefs for: the
    // level is loaded again to bring them in.
    bool LacksChefsForPlayers() const;
    // Asked of the next scene load: true once after a load for the players of a shared game.
    static bool TakeLoadedForPlayers();

    // One seat's input for this frame, in a shared game: its stick, its chef's presses, and its
    // start button (pause, the menu's start, or going on without the players who are away).
    void ApplySeatInput(int seat, const SeatInput& input);
    // A seat's controller went away in the middle of a level / came back / its player left.
    void SeatLost(int seat);
    void SeatRegained(int seat);
    void SeatLeft(int seat);
    bool IsWaitingForSeat() const { return _lostSeats != 0; }
    bool HasLeft(int seat) const { return (_leftSeats & SeatBit(seat)) != 0; }

    // On-screen controls.
    void HandleSwitchAvater();
    void OnStartMenu();
    void Action(const engine::CallbackContext& context);

  protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    static unsigned SeatBit(int seat) { return seat >= 1 && seat <= 8 ? 1u << seat : 0u; }
    void EnableSeatedPlayerControllers();
    void LeaveOutUnseatedChefs();
    bool IsSeated(int seat) const;
    void PressStartOfSeat();
    void PressChefButtons(PlayerController& chef, const SeatInput& input);
    void StopSeat(int seat);
    void ShowSeatNotice();
    void EnableSecondPlayerController();
    void TogglePlayerController();

    void SubscribePlayerActions();
    void UnsubscribePlayerActions();
    void SubscribeMenuActions();
    void UnsubscribeMenuActions();
    void SubscribeInputEvents();
    void UnsubscribeInputEvents();
    // Disables the current map, makes `mapName` current and enables it, with the map's handlers
    // moved over in between.
    void SwitchActionMap(const char* mapName, void (InputController::*unsubscribe)(),
                         void (InputController::*subscribe)());

    void HandleSwitchAvatar(const engine::CallbackContext& context);
    void HandleStartAtPLayer(const engine::CallbackContext& context);
    void HandleStartAtMenu(const engine::CallbackContext& context);
    void HandleDeviceLost(engine::PlayerInput& input);
    void HandleDeviceRegained(engine::PlayerInput& input);
    void HandleControlsChanged(engine::PlayerInput& input);

    // Owned by the player input's maps; touched only while playerInput is alive.
    engine::InputAction* _switchAvatarAction = nullptr;
    engine::InputAction* _startAtMenuAction = nullptr;
    engine::InputAction* _startAtPlayerAction = nullptr;
    bool _hasSubscribedPlayerActions = false;
    bool _hasSubscribedMenuActions = false;
    engine::Handle<engine::PlayerInput> _notifyingInput;  // where the device handlers were added

    int BuiltChefs() const;

    static inline int _coopPlayers = 0;
    static inline bool _loadedForPlayers = false;
    static inline int _robotSeat = 0;
    static inline bool _seatButtonsShown = false;
    unsigned _lostSeats = 0;  // one bit a seat
    unsigned _leftSeats = 0;
    float _timeScaleBeforeWait = 1.0f;
};

}  // namespace Stovenic::Player
