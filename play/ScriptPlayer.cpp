/*
 * Drives a game from a timed list of commands. Check is meant to run first, against the loaded
 * scene, and reports the first command that could not work; RunDue is then called as time goes on
 * and performs what has come due, with next_ marking the first command not yet played. Perform
 * offers each command to the player's seat when there are seats, and what the seat does not take
 * goes to the world's input, the stick or a named object. Objects are looked up by name both
 * times, as no pointer is kept between the check and the run.
 */
#include "play/ScriptPlayer.h"

#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/input/PlayerInput.h"
#include "engine/log/Log.h"
#include "engine/reflect/OperationRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/world/World.h"
#include "play/Seats.h"
#include "play/StickFeed.h"

namespace play {

namespace {

using Kind = InputScript::Command::Kind;

// A tolerance for times written with a few decimals against frame times of n / fps.
constexpr double kTimeSlack = 1e-9;

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// Looks through all the maps of each PlayerInput found, not just the one in use, so an action
// whose map becomes current later in the script passes too.
bool SceneHasAction(const engine::Scene& scene, const std::string& name) {
    std::vector<engine::PlayerInput*> inputs;
    scene.FindAll(inputs);
    for (engine::PlayerInput* input : inputs)
        for (const auto& map : input->ActionMaps())
            if (map->FindAction(name)) return true;
    return false;
}

}  // namespace

bool ScriptPlayer::CheckOne(const InputScript::Command& c, std::string& why) const {
    const engine::Scene& scene = world_.GetScene();
    // Tested before the kind, so it holds for sticks and clicks as well. With players_ at its
    // default of 1, any line of P2 is turned down.
    if (c.player > players_) {
        why = "P" + std::to_string(c.player) + " plays only in a game of " +
              std::to_string(c.player) + " players or more (--players)";
        return false;
    }
    switch (c.kind) {
        case Kind::Action:
            if (SceneHasAction(scene, c.target)) return true;
            why = "no input map of the scene has an action " + Quoted(c.target);
            return false;
        case Kind::Call: {
            engine::GameObject* go = scene.FindObject(c.target);
            // The comma sets the reason first and then returns false.
            if (!go) return why = "no object named " + Quoted(c.target) + " in the scene", false;
            if (engine::OperationRegistry::FindTarget(*go, c.operation)) return true;
            why = Quoted(c.target) + " has no operation " + Quoted(c.operation);
            return false;
        }
        case Kind::Click: {
            engine::GameObject* go = scene.FindObject(c.target);
            if (!go) return why = "no object named " + Quoted(c.target) + " in the scene", false;
            if (go->GetComponent<engine::Button>()) return true;
            why = Quoted(c.target) + " has no button";
            return false;
        }
        case Kind::Stick:
        case Kind::Release:
            return true;
    }
    return true;
}

bool ScriptPlayer::Check(std::string& error) const {
    for (const InputScript::Command& c : script_.commands) {
        std::string why;
        if (!CheckOne(c, why)) {
            error = "line " + std::to_string(c.line) + ": " + why;
            return false;
        }
    }
    return true;
}

// Stops at the first command not yet due, so the list has to be in time order: an earlier time
// placed behind a later one waits for it. With times 0.5, 0.5 and 0.6, a call at 0.55 performs two
// and leaves next_ at 2. After a long gap everything overdue is performed in one call. next_ moves
// on before Perform runs, so a command is never played twice.
void ScriptPlayer::RunDue(double realTime) {
    while (next_ < script_.commands.size() && script_.commands[next_].time <= realTime + kTimeSlack)
        Perform(script_.commands[next_++]);
}

// The chef's actions and both start buttons, and the stick, are the seat's in a shared game.
bool ScriptPlayer::PerformAtSeat(const InputScript::Command& c) {
    using Button = Stovenic::Player::SeatInput::Button;
    using Stovenic::Player::SeatInput;
    // The player's number is the device's number, so each player of the script is a controller of
    // its own to the seats.
    const play::Device device{play::Device::Kind::Script, c.player};
    switch (c.kind) {
        case Kind::Action: {
            // Names must match in full, map suffix included; a plain "Start" is not in the table
            // and goes on to the world's input. A match counts as handled whatever Press makes of
            // it, so the action is not performed a second time there.
            const std::pair<const char*, Button> buttons[] = {{"Dash", SeatInput::Dash},
                                                              {"PickUp", SeatInput::PickUp},
                                                              {"Interact", SeatInput::Interact},
                                                              {"Start@Player", SeatInput::Start},
                                                              {"Start@Menu", SeatInput::Start}};
            for (const auto& [name, button] : buttons)
                if (c.target == name) return seats_->Press(device, button), true;
            return false;
        }
        case Kind::Stick:
            seats_->Stick(device, c.stick);
            return true;
        case Kind::Release:
            // An empty vector centres the stick; without it the seat would keep the last
            // direction.
            seats_->Stick(device, {});
            return true;
        // Calls and clicks belong to no seat, so Perform carries them out on the scene's objects.
        default:
            return false;
    }
}

void ScriptPlayer::Perform(const InputScript::Command& c) {
    engine::Scene& scene = world_.GetScene();
    if (seats_ && PerformAtSeat(c)) return;
    switch (c.kind) {
        case Kind::Action:
            world_.Input().PerformAction(c.target);
            return;
        case Kind::Stick:
            stick_.Hold(c.stick);
            return;
        case Kind::Release:
            stick_.Release();
            return;
        case Kind::Call: {
            // The scene may have been reloaded since the check: look the object up again.
            engine::GameObject* go = scene.FindObject(c.target);
            // A call that finds no target is logged and the script goes on with its next command.
            if (!go || !engine::OperationRegistry::Call(*go, c.operation))
                engine::Log::Warning("[Sim] Script line ", c.line, ": no ", c.target, ".",
                                     c.operation, " to call");
            return;
        }
        case Kind::Click: {
            engine::GameObject* go = scene.FindObject(c.target);
            engine::Button* button = go ? go->GetComponent<engine::Button>() : nullptr;
            if (!button)
                engine::Log::Warning("[Sim] Script line ", c.line, ": no button ", c.target,
                                     " to click");
            else if (!button->Click())
                engine::Log::Info("[Sim] Script line ", c.line, ": button ", c.target,
                                  " is not interactable");
            return;
        }
    }
}

}  // namespace play
