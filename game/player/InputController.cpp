/*
 * Turns start buttons, avatar switches and per-seat input into events and chef activity.
 * SwitchActionMap swaps the gameplay and menu handlers, and the two subscription flags also tell a
 * seat's start button which map it belongs to. In the solo game a switch request hands control
 * between the first two chefs. In a shared game ApplySeatInput writes a seat's stick to the
 * settings and passes its presses to its chef. Lost seats are bits in _lostSeats: the first one
 * stops time, and clearing the last one restores it. The player count and the reload mark are
 * static, so they outlast the controller when a scene load replaces it.
 */
#include "game/player/InputController.h"

#include <algorithm>
#include <string>

#include "engine/input/InputActionMap.h"
#include "engine/io/Settings.h"
#include "engine/log/Log.h"
#include "engine/reflect/OperationRegistry.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/world/World.h"
#include "game/data/KitchenLayoutScene.h"

namespace Stovenic::Player {

// --- Action maps --------------------------------------------------------------------------

void InputController::EnableGameplayControls() {
    engine::Log::Info("[InputController] Enable GamePlayControls");
    SwitchActionMap(ActionMapGameplay, &InputController::UnsubscribeMenuActions,
                    &InputController::SubscribePlayerActions);
}

void InputController::EnableMenuControls() {
    engine::Log::Info("[InputController] Enable MenuControls");
    SwitchActionMap(ActionMapMenu, &InputController::UnsubscribePlayerActions,
                    &InputController::SubscribeMenuActions);
}

// The old handlers go before the player input is checked, so they are dropped even when there is
// none; in that case the new ones are not added either. The new handlers are in place before the
// new map is enabled.
void InputController::SwitchActionMap(const char* mapName, void (InputController::*unsubscribe)(),
                                      void (InputController::*subscribe)()) {
    (this->*unsubscribe)();
    engine::PlayerInput* input = playerInput.Get();
    if (!input) return;
    if (engine::InputActionMap* current = input->CurrentActionMap()) current->Disable();
    input->SwitchCurrentActionMap(mapName);
    (this->*subscribe)();
    if (engine::InputActionMap* current = input->CurrentActionMap()) current->Enable();
}

// The flag makes a repeated call harmless: without it a second call would add the same handlers
// again. Either action may be absent from the input, and then just the other one is hooked up.
void InputController::SubscribePlayerActions() {
    if (_hasSubscribedPlayerActions) return;
    _hasSubscribedPlayerActions = true;
    engine::PlayerInput* input = playerInput.Get();
    if (!input) return;
    _switchAvatarAction = input->FindAction("SwitchAvatar");
    _startAtPlayerAction = input->FindAction("Start@Player");
    if (_startAtPlayerAction)
        _startAtPlayerAction->performed.Add<&InputController::HandleStartAtPLayer>(this);
    if (_switchAvatarAction)
        _switchAvatarAction->performed.Add<&InputController::HandleSwitchAvatar>(this);
}

void InputController::UnsubscribePlayerActions() {
    if (!_hasSubscribedPlayerActions) return;
    _hasSubscribedPlayerActions = false;
    // The flag is already cleared here, so a later subscribe starts afresh and looks the actions
    // up again instead of using the old pointers.
    if (!playerInput.Get()) return;  // the actions went with their player input
    if (_startAtPlayerAction)
        _startAtPlayerAction->performed.Remove<&InputController::HandleStartAtPLayer>(this);
    if (_switchAvatarAction)
        _switchAvatarAction->performed.Remove<&InputController::HandleSwitchAvatar>(this);
}

void InputController::SubscribeMenuActions() {
    if (_hasSubscribedMenuActions) return;
    _hasSubscribedMenuActions = true;
    engine::PlayerInput* input = playerInput.Get();
    if (!input) return;
    _startAtMenuAction = input->FindAction("Start@Menu");
    if (_startAtMenuAction)
        _startAtMenuAction->performed.Add<&InputController::HandleStartAtMenu>(this);
}

void InputController::UnsubscribeMenuActions() {
    if (!_hasSubscribedMenuActions) return;
    _hasSubscribedMenuActions = false;
    if (!playerInput.Get()) return;
    if (_startAtMenuAction)
        _startAtMenuAction->performed.Remove<&InputController::HandleStartAtMenu>(this);
}

// --- Avatars ------------------------------------------------------------------------------

void InputController::EnableFirstPlayerController() {
    // Runs before the solo or shared choice because the player count may have changed since
    // creation: going back from four players to solo has to take chefs three and four out again.
    LeaveOutUnseatedChefs();
    if (IsCoop()) {
        EnableSeatedPlayerControllers();
        return;
    }
    // The second chef is released before the first takes over, and the flag is set before the
    // event, so a listener that reads it sees the new state.
    if (PlayerController* second = playerController2.Get()) second->DeactivatePlayer();
    if (PlayerController* first = playerController1.Get()) first->ActivatePlayer();
    _isFirstPlayerControllerActive = true;
    OnSwitchPlayerController.Raise(PlayerControllerIndex::First);
}

// Reached only through TogglePlayerController, which a shared game never gets to, so unlike its
// counterpart it has no branch for seats.
void InputController::EnableSecondPlayerController() {
    if (PlayerController* first = playerController1.Get()) first->DeactivatePlayer();
    if (PlayerController* second = playerController2.Get()) second->ActivatePlayer();
    _isFirstPlayerControllerActive = false;
    OnSwitchPlayerController.Raise(PlayerControllerIndex::Second);
}

void InputController::DisableAllPlayerControllers() {
    if (PlayerController* first = playerController1.Get()) first->DeactivatePlayer();
    if (PlayerController* second = playerController2.Get()) second->DeactivatePlayer();
    if (PlayerController* third = playerController3.Get()) third->DeactivatePlayer();
    if (PlayerController* fourth = playerController4.Get()) fourth->DeactivatePlayer();
    // With the flag false, the next toggle goes to the first chef. The start and switch actions
    // are dropped as well; enabling a chef does not bring them back, EnableGameplayControls does.
    _isFirstPlayerControllerActive = false;
    UnsubscribePlayerActions();
}

void InputController::TogglePlayerController() {
    if (_isFirstPlayerControllerActive)
        EnableSecondPlayerController();
    else
        EnableFirstPlayerController();
}

// The action's callback drops its context and shares one path with the on-screen control, which
// has none to give.
void InputController::HandleSwitchAvatar(const engine::CallbackContext&) { HandleSwitchAvater(); }

void InputController::HandleSwitchAvater() {
    if (IsCoop()) return;  // every player keeps their own chef
    TogglePlayerController();
    engine::Log::Info("Player Changes");
}

// --- Shared game -------------------------------------------------------------------------

void InputController::SetCoopPlayers(int players) {
    // Clamps to 0 up to MaxSeats: -1 becomes 0, the solo game, and a count above MaxSeats becomes
    // MaxSeats. The layout scene gets the clamped value, so both agree on the number of players.
    _coopPlayers = players < 0                            ? 0
                   : players > PlayerController::MaxSeats ? PlayerController::MaxSeats
                                                          : players;
    Data::KitchenLayoutScene::SetPlayers(_coopPlayers);  // chefs three and four when seated
}

// Yields the highest seat that has a chef rather than a tally: with chefs in seats 1 and 2 the
// last match leaves 2, and with none it stays 0.
int InputController::BuiltChefs() const {
    int count = 0;
    for (int seat = 1; seat <= PlayerController::MaxSeats; ++seat)
        if (ChefOfSeat(seat)) count = seat;
    return count;
}

// A layout may declare more chefs than it built: 2 built and chefStarts 4 give 4. With chefStarts
// at 0 the built ones decide.
int InputController::ChefCount() const { return std::max(BuiltChefs(), chefStarts); }

engine::Color InputController::ChefColour(int seat) const {
    // A built chef's own colour wins. The authored colours serve seats 3 and 4 while their chefs
    // are not built; another seat without a chef gets a default colour.
    if (const PlayerController* chef = ChefOfSeat(seat)) return chef->playerColor;
    return seat == 3 ? chefColour3 : seat == 4 ? chefColour4 : engine::Color{};
}

bool InputController::LacksChefsForPlayers() const {
    // Capping the players at what the level can hold keeps a small level from asking for a reload
    // that cannot help. Three players, 4 declared and 2 built: min(3, 4) = 3 > 2, so chefs are
    // lacking. Four players with 2 declared and 2 built: min(4, 2) = 2, so none are.
    return std::min(_coopPlayers, ChefCount()) > BuiltChefs();
}

bool InputController::TakeLoadedForPlayers() {
    // Reading clears the mark, so one reload is reported once and a later ordinary load is not
    // taken for it.
    const bool loaded = _loadedForPlayers;
    _loadedForPlayers = false;
    return loaded;
}

PlayerController* InputController::ChefOfSeat(int seat) const {
    switch (seat) {
        case 1:
            return playerController1.Get();
        case 2:
            return playerController2.Get();
        case 3:
            return playerController3.Get();
        case 4:
            return playerController4.Get();
        default:
            return nullptr;
    }
}

// The guard for code that uses a seat's chef without a null check: true means the chef exists, the
// seat is within the player count and its player has not left.
bool InputController::IsSeated(int seat) const {
    return IsCoop() && seat >= 1 && seat <= _coopPlayers && !HasLeft(seat) && ChefOfSeat(seat);
}

void InputController::OnCreate() { LeaveOutUnseatedChefs(); }

// The first two chefs are the solo game's; the others come in only with a seat of their own.
void InputController::LeaveOutUnseatedChefs() {
    // With three players seat 3 stays, since 3 > 3 is false, and seat 4 goes. In the solo game the
    // count is 0, so both go.
    for (int seat = 3; seat <= PlayerController::MaxSeats; ++seat)
        if (PlayerController* chef = ChefOfSeat(seat); chef && seat > _coopPlayers)
            chef->gameObject()->SetActive(false);
}

void InputController::EnableSeatedPlayerControllers() {
    for (int seat = 1; seat <= PlayerController::MaxSeats; ++seat)
        if (IsSeated(seat)) {
            // Players who joined in this scene's menu bring in the chefs it left out.
            ChefOfSeat(seat)->gameObject()->SetActive(true);
            // Each chef is told its seat number, after its object has been switched on. Seats
            // whose player left are skipped, so their chefs are not started again.
            ChefOfSeat(seat)->ActivateSeat(seat);
        }
    // Several chefs are in control now, but the flag and the event can name just one, so the first
    // is reported.
    _isFirstPlayerControllerActive = true;
    OnSwitchPlayerController.Raise(PlayerControllerIndex::First);
}

void InputController::ApplySeatInput(int seat, const SeatInput& input) {
    // A player whose chef is not built yet still starts the level, which brings it in.
    const bool joined = IsCoop() && seat >= 1 && seat <= _coopPlayers && !HasLeft(seat);
    // Needed ahead of the seat check, because a seat without a chef does not count as seated and
    // its start press would be lost on the next line.
    if (joined && !ChefOfSeat(seat) && input.Pressed(SeatInput::Start)) PressStartOfSeat();
    if (!IsSeated(seat)) return;
    if (input.Pressed(SeatInput::Start)) PressStartOfSeat();
    // Read after the start press, which may have cleared lost seats. An away seat gets zeroes so
    // that the last stick position does not stay in the settings.
    const bool away = (_lostSeats & SeatBit(seat)) != 0;
    engine::Settings& settings = GetWorld().GetSettings();
    settings.SetFloat(PlayerController::HorizontalKeyOf(seat), away ? 0.0f : input.stickX);
    settings.SetFloat(PlayerController::VerticalKeyOf(seat), away ? 0.0f : input.stickY);
    PlayerController* chef = ChefOfSeat(seat);
    // Presses call the chef's handlers directly, so stopping time alone would not hold them back.
    // While one seat is waited for, no seat's buttons get through.
    if (!away && !IsWaitingForSeat() && chef->IsActive()) PressChefButtons(*chef, input);
}

void InputController::PressChefButtons(PlayerController& chef, const SeatInput& input) {
    engine::CallbackContext context;
    context.time = GetWorld().Time().realTime;
    // These are separate tests, not alternatives: one frame can carry several presses, handled in
    // the order dash, pick up, interact.
    if (input.Pressed(SeatInput::Dash)) chef.HandleDash(context);
    if (input.Pressed(SeatInput::PickUp)) chef.HandlePickUp(context);
    if (input.Pressed(SeatInput::Interact)) chef.HandleInteract(context);
}

// While the level waits for a lost controller, start goes on without its player; otherwise it
// is the start button of whichever map is current.
void InputController::PressStartOfSeat() {
    if (IsWaitingForSeat()) {
        // Each SeatLeft clears its own bit, and the last one lets time run. With seats 2 and 4
        // lost the mask is 4 + 16 = 20, then 16 after seat 2, then 0. Returning afterwards keeps
        // the same press from also pausing the level.
        for (int seat = 1; seat <= PlayerController::MaxSeats; ++seat)
            if (_lostSeats & SeatBit(seat)) SeatLeft(seat);
        return;
    }
    // With neither set of handlers subscribed, as can be the case after
    // DisableAllPlayerControllers, the press does nothing.
    if (_hasSubscribedPlayerActions)
        OnStartPressedAtPlayer.Raise();
    else if (_hasSubscribedMenuActions)
        StartSharedGame();
}

void InputController::SeatLost(int seat) {
    if (!IsSeated(seat) || (_lostSeats & SeatBit(seat))) return;
    const PlayerController* chef = ChefOfSeat(seat);
    if (!chef->IsActive()) return;  // outside a level nothing waits for it
    engine::Log::Info("[InputController] Seat ", seat, " lost");
    // Only the first loss saves the time scale. When a second seat is lost the scale is already 0,
    // and saving that would leave the level stopped for good. The test therefore has to come
    // before the bit is set.
    if (!IsWaitingForSeat()) _timeScaleBeforeWait = GetWorld().TimeScale();
    _lostSeats |= SeatBit(seat);
    GetWorld().SetTimeScale(0.0f);
    ShowSeatNotice();
}

void InputController::SeatRegained(int seat) {
    if (!(_lostSeats & SeatBit(seat))) return;
    engine::Log::Info("[InputController] Seat ", seat, " regained");
    _lostSeats &= ~SeatBit(seat);
    // With seats 1 and 3 lost, the return of seat 1 leaves the bit of seat 3, so time stays
    // stopped until that one is settled too.
    if (!IsWaitingForSeat()) GetWorld().SetTimeScale(_timeScaleBeforeWait);
    ShowSeatNotice();
}

void InputController::SeatLeft(int seat) {
    // Also protects StopSeat, which uses the chef unchecked. It must run before the left bit is
    // set, since IsSeated is false from then on.
    if (!IsSeated(seat)) return;
    engine::Log::Info("[InputController] Seat ", seat, " left");
    const bool wasLost = (_lostSeats & SeatBit(seat)) != 0;
    _lostSeats &= ~SeatBit(seat);
    StopSeat(seat);
    _leftSeats |= SeatBit(seat);
    // A player who leaves without having been lost must not touch the time scale: the saved value
    // may be from an earlier wait, or still its initial 1.
    if (wasLost && !IsWaitingForSeat()) GetWorld().SetTimeScale(_timeScaleBeforeWait);
    ShowSeatNotice();
}

// The chef of a player who left stands where it is, holding what it held.
void InputController::StopSeat(int seat) {
    engine::Settings& settings = GetWorld().GetSettings();
    // The stick values outlive the input that wrote them, so they are zeroed along with the body's
    // velocity; otherwise the chef could keep moving with nobody steering.
    settings.SetFloat(PlayerController::HorizontalKeyOf(seat), 0.0f);
    settings.SetFloat(PlayerController::VerticalKeyOf(seat), 0.0f);
    PlayerController* chef = ChefOfSeat(seat);
    chef->DeactivatePlayer();
    if (engine::Rigidbody* body = chef->playerRigidbody.Get()) body->velocity = {};
}

void InputController::ShowSeatNotice() {
    engine::TextLabel* label = seatNotice.Get();
    if (!label) return;
    label->gameObject()->SetActive(IsWaitingForSeat());
    if (!IsWaitingForSeat()) return;
    // With seats 2 and 3 lost the list becomes "P2, P3" and appears twice in the text: as who is
    // missing and as whom start will play on without.
    std::string players;
    for (int seat = 1; seat <= PlayerController::MaxSeats; ++seat)
        if (_lostSeats & SeatBit(seat)) {
            players.append(players.empty() ? "P" : ", P");
            players.append(std::to_string(seat));
        }
    std::string text = players;
    text.append(": controller lost. Connect it again, or press start to play on without ");
    text.append(players);
    label->SetText(text);
}

// --- Start buttons ------------------------------------------------------------------------

void InputController::HandleStartAtPLayer(const engine::CallbackContext&) {
    OnStartPressedAtPlayer.Raise();
}

void InputController::HandleStartAtMenu(const engine::CallbackContext&) { OnStartMenu(); }

void InputController::OnStartMenu() {
    // Player count and robot seat are class-wide and may remain from an earlier shared game. They
    // are reset before the event so that its listeners start a solo game.
    SetCoopPlayers(0);
    SetRobotSeat(0);
    OnStartPressedAtMenu.Raise();
}

void InputController::StartSharedGame() {
    if (!LacksChefsForPlayers()) {
        OnStartPressedAtMenu.Raise();
        return;
    }
    // The level again, built with a chef for every player, straight into play.
    _loadedForPlayers = true;
    // A failed load takes the mark back, or the next load for another reason would be reported as
    // one made for the players.
    if (!GetWorld().LoadScene(gameObject()->GetScene().BuildIndex())) _loadedForPlayers = false;
}

void InputController::Action(const engine::CallbackContext&) { engine::Log::Info("Action"); }

// --- Devices ------------------------------------------------------------------------------

void InputController::OnEnable() { SubscribeInputEvents(); }

void InputController::OnDisable() { UnsubscribeInputEvents(); }

void InputController::OnDestroy() {
    // The player input may live on elsewhere: its actions must not call a controller that is gone.
    UnsubscribePlayerActions();
    UnsubscribeMenuActions();
}

void InputController::SubscribeInputEvents() {
    engine::PlayerInput* input = playerInput.Get();
    if (!input) return;
    input->OnDeviceLost.Add<&InputController::HandleDeviceLost>(this);
    input->OnDeviceRegained.Add<&InputController::HandleDeviceRegained>(this);
    input->OnControlsChanged.Add<&InputController::HandleControlsChanged>(this);
    // Remembers the input that got the handlers, so OnDisable removes them from that one even if
    // playerInput has been pointed elsewhere meanwhile.
    _notifyingInput = input;
}

void InputController::UnsubscribeInputEvents() {
    engine::PlayerInput* input = _notifyingInput.Get();
    // Cleared before the null check, so a second call finds nothing to remove.
    _notifyingInput = nullptr;
    if (!input) return;
    input->OnDeviceLost.Remove<&InputController::HandleDeviceLost>(this);
    input->OnDeviceRegained.Remove<&InputController::HandleDeviceRegained>(this);
    input->OnControlsChanged.Remove<&InputController::HandleControlsChanged>(this);
}

// The device events are only logged. Holding the level for a missing controller goes through
// SeatLost and SeatRegained, which know the seat.
void InputController::HandleDeviceLost(engine::PlayerInput&) { engine::Log::Info("Device Lost"); }

void InputController::HandleDeviceRegained(engine::PlayerInput&) {
    engine::Log::Info("Device Regained");
}

void InputController::HandleControlsChanged(engine::PlayerInput&) {
    const engine::PlayerInput* input = playerInput.Get();
    engine::Log::Info("ControlsChanged ", input ? input->CurrentControlScheme() : std::string());
}

}  // namespace Stovenic::Player

using Stovenic::Player::InputController;

// Registers the authored fields only; run-time state such as the seat masks and subscription flags
// stays out.
STOVENIC_REGISTER_COMPONENT(InputController, "InputController") {
    t.Field("playerInput", &InputController::playerInput);
    t.Field("playerController1", &InputController::playerController1);
    t.Field("playerController2", &InputController::playerController2);
    t.Field("playerController3", &InputController::playerController3);
    t.Field("playerController4", &InputController::playerController4);
    t.Field("chefStarts", &InputController::chefStarts);
    t.Field("chefColour3", &InputController::chefColour3);
    t.Field("chefColour4", &InputController::chefColour4);
    t.Field("seatNotice", &InputController::seatNotice);
}

// Both operations take no arguments, unlike the action callbacks that lead to them.
STOVENIC_REGISTER_OPERATION(Stovenic::Player::InputController, HandleSwitchAvater);
STOVENIC_REGISTER_OPERATION(Stovenic::Player::InputController, OnStartMenu);
