/*
 * Turns a seeded random stream into player input, one call a frame. Frame keeps a running drag on
 * the stick and, when the next action is due, has Act pick one and then draws the pause before the
 * following one.
 */
#include "tests/app/sim/ChaosPlayer.h"

#include <cmath>
#include <numbers>

#include "app/sim/StickFeed.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/world/World.h"

namespace simtest {

void ChaosPlayer::Frame(double realTime, bool playing) {
    if (!playing) {
        // Ends the drag, so that it cannot carry on into the next level.
        dragUntil_ = -1.0;
        return;
    }
    if (realTime < dragUntil_) stick_.Hold(drag_);
    if (realTime >= nextAction_) {
        Act(realTime);
        nextAction_ = realTime + Uniform(0.1, 1.2);
    }
}

void ChaosPlayer::Act(double realTime) {
    ++presses_;
    const double pick = Uniform(0.0, 1.0);
    // The bounds are cumulative: a pick of 0.6 is past 0.5 but below 0.65, so it presses interact,
    // which has a chance of 0.15.
    if (pick < 0.3) {
        const double angle = Uniform(0.0, 2.0 * std::numbers::pi);
        const double length = Uniform(0.3, 1.0);
        drag_ = {static_cast<float>(length * std::cos(angle)),
                 static_cast<float>(length * std::sin(angle))};
        dragUntil_ = realTime + Uniform(0.1, 0.8);
        // Frame has already passed its own Hold by now, so a new drag needs this one to start in
        // the same frame.
        stick_.Hold(drag_);
    } else if (pick < 0.5) {
        Click("PickUpButton2");
    } else if (pick < 0.65) {
        Click("InteractButton2");
    } else if (pick < 0.72) {
        Click("ChopButton2");
    } else if (pick < 0.87) {
        Click("SwitchButton2");
    } else {
        world_.Input().PerformAction("Dash");
    }
}

// A tap on the button: it does nothing while the button is hidden or locked, as on the phone.
void ChaosPlayer::Click(const char* button) {
    if (engine::GameObject* go = world_.GetScene().FindObject(button))
        if (auto* b = go->GetComponent<engine::Button>()) b->Click();
}

}  // namespace simtest
