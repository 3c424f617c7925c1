#pragma once

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/player/InputController.h"

namespace Stovenic::UI {

// The screen before a shared game. It opens from the main menu; each player presses a button on
// a controller of their own to join (the front end tells which controller that was), sees the
// colour of the chef they will play, and any of them starts the level for everyone who joined.
// There are as many places as the level has chefs. The main menu's other choice, the robot
// teammate, starts at once: one player on the first chef, the robot on the second.
class JoinPanelUI : public engine::Component {
  public:
    static constexpr int MaxSeats = Player::PlayerController::MaxSeats;

    // Authored.
    engine::Handle<engine::GameObject> joinMenu;  // shown while the screen is open
    engine::Handle<Player::InputController> inputController;
    engine::Handle<engine::TextLabel> seatLabel1, seatLabel2, seatLabel3, seatLabel4;
    engine::Handle<engine::Image> seatColour1, seatColour2, seatColour3, seatColour4;

    // True while the join screen of the scene is open: the main menu's solo start waits.
    static bool IsOpen() { return _open; }

    // On-screen and menu operations.
    void OpenJoinMenu();
    void CloseJoinMenu();
    void PlayWithRobot();
    // Starts the level with everyone who joined; false (and nothing happens) with nobody.
    bool StartTogether();
    void StartJoined() { StartTogether(); }

    // A new player: the seat they play from now on, or 0 when every chef has a player or the
    // screen is closed.
    int Join();
    // A player leaves the screen; the players after them move up a seat.
    void Leave(int seat);
    int Joined() const { return _joined; }
    int Places() const;

  protected:
    void OnCreate() override;
    void OnDestroy() override;

  private:
    void Show();
    engine::TextLabel* LabelOf(int seat) const;
    engine::Image* ColourOf(int seat) const;
    void StartLevel(int players, int robotSeat);

    static inline bool _open = false;
    int _joined = 0;
};

}  // namespace Stovenic::UI
