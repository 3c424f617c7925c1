/*
 * Runs the join screen: it counts the players who joined, draws one label and colour per seat, and
 * hands the final count to the InputController. The seats are not stored one by one: _joined is
 * the whole state, and seats 1 to _joined are taken. Join and Leave change it and redraw through
 * Show. Both ways of starting, with joined players or with the robot, meet in StartLevel. The open
 * flag is static, so it is cleared on creation and destruction to keep it from leaking into the
 * next scene.
 */
#include "game/ui/JoinPanelUI.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/reflect/OperationRegistry.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/ui/MenuPanelUI.h"

namespace Stovenic::UI {

namespace {

const engine::Color EmptySeatColour{1.0f, 1.0f, 1.0f, 0.15f};

}  // namespace

void JoinPanelUI::OnCreate() {
    _open = false;
    if (engine::GameObject* menu = joinMenu.Get()) menu->SetActive(false);
}

void JoinPanelUI::OnDestroy() { _open = false; }

// Without an InputController there are 0 places, so Join refuses everyone and PlayWithRobot does
// nothing.
int JoinPanelUI::Places() const {
    const Player::InputController* input = inputController.Get();
    return input ? input->ChefCount() : 0;
}

void JoinPanelUI::OpenJoinMenu() {
    if (_open) return;
    engine::Log::Info("[JoinPanelUI] Open");
    _open = true;
    // Each opening starts with nobody joined. The count must be reset before Show draws the seats.
    _joined = 0;
    MenuPanelUI::InitialMenuSetActive(false);
    if (engine::GameObject* menu = joinMenu.Get()) menu->SetActive(true);
    Show();
}

void JoinPanelUI::CloseJoinMenu() {
    if (!_open) return;
    _open = false;
    _joined = 0;
    if (engine::GameObject* menu = joinMenu.Get()) menu->SetActive(false);
    MenuPanelUI::InitialMenuSetActive(true);
}

int JoinPanelUI::Join() {
    if (!_open || _joined >= Places()) return 0;
    ++_joined;
    engine::Log::Info("[JoinPanelUI] P", _joined, " joined");
    Show();
    return _joined;
}

// Seats stay contiguous. If seat 1 of 3 leaves, _joined becomes 2 and the former seats 2 and 3 are
// now 1 and 2, so a caller that remembers seat numbers must shift them too.
void JoinPanelUI::Leave(int seat) {
    if (!_open || seat < 1 || seat > _joined) return;
    --_joined;
    engine::Log::Info("[JoinPanelUI] P", seat, " left");
    Show();
}

bool JoinPanelUI::StartTogether() {
    if (!_open || _joined < 1) return false;
    // Robot seat 0 means that no robot plays, as seats count from 1.
    StartLevel(_joined, 0);
    return true;
}

void JoinPanelUI::PlayWithRobot() {
    // The robot needs a second chef. The robot counts as one of the 2 players and takes seat 2.
    if (Places() < 2) return;
    StartLevel(2, 2);
}

void JoinPanelUI::StartLevel(int players, int robotSeat) {
    engine::Log::Info("[JoinPanelUI] Start with ", players, " players");
    // Unlike CloseJoinMenu, this does not bring the initial menu back, because the level starts.
    if (engine::GameObject* menu = joinMenu.Get()) menu->SetActive(false);
    _open = false;
    // StartSharedGame takes no arguments; the player count and robot seat reach it through these
    // static settings, so they are set first.
    Player::InputController::SetCoopPlayers(players);
    Player::InputController::SetRobotSeat(robotSeat);
    if (Player::InputController* input = inputController.Get()) input->StartSharedGame();
}

// Each place shows who sits there in the colour of their chef; the places the level lacks
// are hidden.
void JoinPanelUI::Show() {
    const Player::InputController* input = inputController.Get();
    for (int seat = 1; seat <= MaxSeats; ++seat) {
        const bool place = input && seat <= input->ChefCount();
        const bool joined = seat <= _joined;
        if (engine::TextLabel* label = LabelOf(seat)) {
            label->gameObject()->SetActive(place);
            std::string text(1, 'P');  // appended: GCC 12 warns falsely on `"P" + string`
            text.append(std::to_string(seat));
            text.append(joined ? " is in" : ": press a button to join");
            label->SetText(text);
        }
        if (engine::Image* colour = ColourOf(seat)) {
            colour->gameObject()->SetActive(place);
            // ChefColour is asked only for an existing place, which also guarantees that input is
            // not null.
            colour->SetColor(joined && place ? input->ChefColour(seat) : EmptySeatColour);
        }
    }
}

engine::TextLabel* JoinPanelUI::LabelOf(int seat) const {
    // Seat 1 is index 0. The list has four entries, so MaxSeats must not exceed 4 unless the list
    // and the fields grow with it.
    const engine::Handle<engine::TextLabel>* labels[] = {&seatLabel1, &seatLabel2, &seatLabel3,
                                                         &seatLabel4};
    return seat >= 1 && seat <= MaxSeats ? labels[seat - 1]->Get() : nullptr;
}

engine::Image* JoinPanelUI::ColourOf(int seat) const {
    const engine::Handle<engine::Image>* colours[] = {&seatColour1, &seatColour2, &seatColour3,
                                                      &seatColour4};
    return seat >= 1 && seat <= MaxSeats ? colours[seat - 1]->Get() : nullptr;
}

}  // namespace Stovenic::UI

using Stovenic::UI::JoinPanelUI;

STOVENIC_REGISTER_COMPONENT(JoinPanelUI, "JoinPanelUI") {
    t.Field("joinMenu", &JoinPanelUI::joinMenu);
    t.Field("inputController", &JoinPanelUI::inputController);
    t.Field("seatLabel1", &JoinPanelUI::seatLabel1);
    t.Field("seatLabel2", &JoinPanelUI::seatLabel2);
    t.Field("seatLabel3", &JoinPanelUI::seatLabel3);
    t.Field("seatLabel4", &JoinPanelUI::seatLabel4);
    t.Field("seatColour1", &JoinPanelUI::seatColour1);
    t.Field("seatColour2", &JoinPanelUI::seatColour2);
    t.Field("seatColour3", &JoinPanelUI::seatColour3);
    t.Field("seatColour4", &JoinPanelUI::seatColour4);
}

STOVENIC_REGISTER_OPERATION(Stovenic::UI::JoinPanelUI, OpenJoinMenu);
STOVENIC_REGISTER_OPERATION(Stovenic::UI::JoinPanelUI, CloseJoinMenu);
STOVENIC_REGISTER_OPERATION(Stovenic::UI::JoinPanelUI, PlayWithRobot);
// Registers the void wrapper; code that needs to know whether the level started calls
// StartTogether.
STOVENIC_REGISTER_OPERATION(Stovenic::UI::JoinPanelUI, StartJoined);
