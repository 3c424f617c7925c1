#include "play/ScriptPlayer.h"

#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/input/PlayerInput.h"
#include "engine/log/Log.h"
#include "engine/reflect/OperationRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/world/World.h"
#include "play/StickFeed.h"

namespace play {

namespace {

using Kind = InputScript::Command::Kind;

// A tolerance for times written with a few decimals against frame times of n / fps.
constexpr double kTimeSlack = 1e-9;

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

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
    switch (c.kind) {
        case Kind::Action:
            if (SceneHasAction(scene, c.target)) return true;
            why = "no input map of the scene has an action " + Quoted(c.target);
            return false;
        case Kind::Call: {
            engine::GameObject* go = scene.FindObject(c.target);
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

void ScriptPlayer::RunDue(double realTime) {
    while (next_ < script_.commands.size() && script_.commands[next_].time <= realTime + kTimeSlack)
        Perform(script_.commands[next_++]);
}

void ScriptPlayer::Perform(const InputScript::Command& c) {
    engine::Scene& scene = world_.GetScene();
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
