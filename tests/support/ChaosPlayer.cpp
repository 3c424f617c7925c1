#include "tests/support/ChaosPlayer.h"

#include <cmath>
#include <numbers>

#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/world/World.h"
#include "play/StickFeed.h"

namespace testsupport {

namespace {

const char* const kButtonNames[] = {"SwitchButton1", "PickUpButton2", "InteractButton2",
                                    "DashButton2", "SwitchButton2"};

// While the first chef plays, the chance that a moment of decision is a grab for the stick.
constexpr double kTakeOverChance = 0.2;

}  // namespace

void ChaosPlayer::Frame(double realTime, bool playing) {
    if (!playing) {
        EndDrag();
        return;
    }
    engine::Button* ownSwitch = Find(kSwitch2);
    const bool inControl = ownSwitch && ownSwitch->IsInteractable();
    if (!inControl) EndDrag();  // the stick went back to the first chef
    if (inControl) ++framesInControl_;
    if (dragging_ && realTime >= dragUntil_) EndDrag();
    if (dragging_) stick_.Hold(drag_);
    if (realTime < nextAction_) return;
    nextAction_ = realTime + Uniform(0.1, 1.2);
    if (inControl)
        ActInControl(realTime);
    else
        ActWaiting();
}

void ChaosPlayer::ActWaiting() {
    if (Uniform(0.0, 1.0) >= kTakeOverChance || !Click(kSwitch1)) return;
    ++takeovers_;
    // The thumb leaves the stick for the switch: whatever the first chef was walking to stops.
    stick_.Release();
}

void ChaosPlayer::ActInControl(double realTime) {
    const double pick = Uniform(0.0, 1.0);
    if (pick < 0.35) {
        const double angle = Uniform(0.0, 2.0 * std::numbers::pi);
        const double length = Uniform(0.3, 1.0);
        drag_ = {static_cast<float>(length * std::cos(angle)),
                 static_cast<float>(length * std::sin(angle))};
        dragUntil_ = realTime + Uniform(0.1, 0.8);
        dragging_ = true;
        stick_.Hold(drag_);
        ++presses_;
    } else if (pick < 0.55) {
        Click(kPickUp2);
    } else if (pick < 0.7) {
        Click(kInteract2);
    } else if (pick < 0.77) {
        Click(kChop2);
    } else if (pick < 0.87) {
        world_.Input().PerformAction("Dash");
        ++presses_;
    } else {
        EndDrag();
        Click(kSwitch2);
    }
}

// A tap on the button: it does nothing while the button is hidden or locked, as on the phone.
bool ChaosPlayer::Click(ButtonId id) {
    engine::Button* button = Find(id);
    if (!button || !button->Click()) return false;
    ++presses_;
    return true;
}

// The buttons go with the scene a restart unloads; they are looked up again in the new one.
engine::Button* ChaosPlayer::Find(ButtonId id) {
    engine::Handle<engine::Button>& handle = buttons_[id];
    if (!handle)
        if (engine::GameObject* go = world_.GetScene().FindObject(kButtonNames[id]))
            handle = go->GetComponent<engine::Button>();
    return handle.Get();
}

void ChaosPlayer::EndDrag() {
    if (!dragging_) return;
    dragging_ = false;
    stick_.Release();
}

}  // namespace testsupport
