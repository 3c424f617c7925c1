/*
 * Carries out one chef's list of steps, working on a single step per frame. Assign replaces the
 * list, and Tick hands the current step to its handler, which finishes it, fails it or keeps it
 * for the next frame. The handlers move the chef only by leaving wishes and a stick value in
 * shared members, which the caller reads after Tick. Presses go out directly through Press. A step
 * that finds the chef facing elsewhere puts a walk in front of itself and resumes after it.
 */
#include "play/BotChef.h"

#include <algorithm>
#include <cmath>

#include "engine/input/InputSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/OperationRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/world/World.h"
#include "game/player/InteractableController.h"
#include "play/InputRecorder.h"
#include "play/Seats.h"

namespace play {

namespace {

// Frames to give a press to show its effect before pressing again, and how often to press.
constexpr int kSettleFrames = 6;
// A step fails once its third press has also had its settle time. Without a delay, presses fall on
// ticks 0, 7 and 14 of the pressing, and tick 21 gives up.
constexpr int kMaxPresses = 3;
// How close to the centre of its working place a chef gets before it turns to the station.
constexpr float kArrived = 0.15f;
// Work that has not advanced for this long (game seconds) is started again.
constexpr double kStalled = 0.25;

// Unit direction on the floor plane, with world z as the stick's y: an offset of x 3, z 4 gives
// (0.6, 0.8). Points that practically coincide give (0, 0), which avoids dividing by zero.
engine::Vec2 Towards(engine::Vec3 from, engine::Vec3 to) {
    const float dx = to.x - from.x;
    const float dz = to.z - from.z;
    const float length = std::sqrt(dx * dx + dz * dz);
    if (length < 1e-4f) return {};
    return {dx / length, dz / length};
}

bool Holds(const std::vector<Cell>& cells, Cell cell) {
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

}  // namespace

BotChef::BotChef(engine::World& world, const KitchenMap& map, int index)
    : world_(world), map_(map), index_(index) {}

double BotChef::Now() const { return world_.Time().time; }

// An empty list is allowed and leaves the chef idle at once.
void BotChef::Assign(std::string what, std::vector<Step> steps) {
    doing_ = std::move(what);
    steps_ = std::move(steps);
    next_ = 0;
    failed_ = false;
    StartStep();
}

void BotChef::Clear() {
    steps_.clear();
    next_ = 0;
    failed_ = false;  // told once
    doing_.clear();
    wantsToMove_ = false;
    wantsToPress_ = false;
    steer_ = {};
}

// The -1 in lastProgress_ makes a first reading of 0 or more count as a change.
// framesSinceAnyPress_ is left alone on purpose, because a press can still be on its way when the
// next step starts.
void BotChef::StartStep() {
    stepStarted_ = Now();
    waitingSince_ = -1.0;
    pressCount_ = 0;
    framesSincePress_ = 0;
    leaning_ = false;
    lastProgress_ = -1.0f;
    progressSince_ = Now();
}

// The next step first runs on the following Tick, so the wishes are cleared here to keep the
// finished step from asking for the stick.
void BotChef::FinishStep() {
    ++next_;
    wantsToMove_ = false;
    wantsToPress_ = false;
    steer_ = {};
    if (next_ < steps_.size()) StartStep();
}

// The walk goes in at next_, so the interrupted step moves one place back and starts afresh
// afterwards, with its full time limit.
void BotChef::StepAside(Cell cell, float limitSeconds) {
    if (IsIdle()) return;
    Step aside;
    aside.kind = Step::Kind::Walk;
    aside.cell = cell;
    aside.limitSeconds = limitSeconds;
    aside.skippable = true;
    steps_.insert(steps_.begin() + static_cast<std::ptrdiff_t>(next_), std::move(aside));
    StartStep();
}

void BotChef::FailStep(const Step& step) {
    if (step.skippable) return FinishStep();
    Fail();
}

// Moving next_ past the end makes the chef idle, while failed_ stays set until the next Assign or
// Clear so the caller can tell failure from completion.
void BotChef::Fail() {
    failed_ = true;
    next_ = steps_.size();
    wantsToMove_ = false;
    wantsToPress_ = false;
    steer_ = {};
}

engine::Vec3 BotChef::Position() const {
    const auto* chef = chef_.Get();
    return chef ? chef->transform()->Position() : engine::Vec3{};
}

engine::Vec3 BotChef::SteeringPosition() const {
    const engine::Vec3 position = Position();
    const auto* chef = chef_.Get();
    const engine::Rigidbody* body = chef ? chef->playerRigidbody.Get() : nullptr;
    if (inputDelay_ == 0 || !body) return position;
    // The chef walks on at its speed until the stick's new value is played.
    const float ahead = static_cast<float>(inputDelay_) * world_.Time().deltaTime;
    // At a speed of 3 with 6 frames of delay and 1/60 s per frame, the point lies 0.3 ahead.
    const engine::Vec3 predicted{position.x + body->velocity.x * ahead, position.y,
                                 position.z + body->velocity.z * ahead};
    // A prediction that lands off the floor, such as inside a counter, is no use as the start of a
    // path, so the present position is used instead.
    return map_.IsFloor(KitchenMap::CellOf(predicted)) ? predicted : position;
}

bool BotChef::IsStill() const {
    const auto* chef = chef_.Get();
    if (!chef) return true;
    const engine::Rigidbody* body = chef->playerRigidbody.Get();
    const engine::Vec3 v = body ? body->velocity : engine::Vec3{};
    // Both tests are needed: a chef that has no speed yet but reads a stick direction is about to
    // move.
    return v.x * v.x + v.z * v.z < 0.05f * 0.05f && chef->InputDirection().SqrLength() < 1e-6f;
}

bool BotChef::Faces(const Station* station) const {
    const auto* chef = chef_.Get();
    const auto* eyes = chef ? chef->GetInteractableController() : nullptr;
    return station && eyes && eyes->CurrentInteractable() == station;
}

bool BotChef::StandOf(const Station& station, Cell& stand) const {
    const engine::Transform* t = station.transform();
    return map_.StandFor(KitchenMap::CellOf(t->Position()), t->Forward(), stand);
}

void BotChef::Tick(bool inControl, const std::vector<Cell>& otherChefs) {
    wantsToMove_ = false;
    wantsToPress_ = false;
    steer_ = {};
    // The cap keeps the counter from overflowing in a long game.
    if (framesSinceAnyPress_ < (1 << 20)) ++framesSinceAnyPress_;
    if (IsIdle() || !chef_) return;
    Step& step = steps_[next_];
    // The limit is tested before the handler runs, so a step that is over time fails even if its
    // condition has just come true.
    if (Now() - stepStarted_ > step.limitSeconds) return FailStep(step);
    switch (step.kind) {
        case Step::Kind::Go:
            return TickGo(step, inControl, otherChefs);
        case Step::Kind::PickUp:
            return TickPress(step, false, inControl);
        case Step::Kind::Interact:
            return TickPress(step, true, inControl);
        case Step::Kind::Wait:
            return TickWait(step, inControl);
        case Step::Kind::Walk:
            return TickWalk(step, inControl, otherChefs);
    }
}

// IsIdle must come first, as it guards the index into steps_.
bool BotChef::IsWaiting() const { return IsIdle() || steps_[next_].kind == Step::Kind::Wait; }

void BotChef::TickWalk(Step& step, bool inControl, const std::vector<Cell>& otherChefs) {
    const engine::Vec3 position = SteeringPosition();
    const Cell here = KitchenMap::CellOf(position);
    const engine::Vec3 centre = KitchenMap::Centre(step.cell);
    if (here == step.cell && KitchenMap::FlatDistance(position, centre) <= kArrived)
        return FinishStep();
    if (here != step.cell) {
        // Unlike a walk to a station, a blocked walk aside does not wait for its way to clear.
        if (Holds(otherChefs, step.cell) || !map_.FindPath(here, step.cell, otherChefs, path_))
            return FailStep(step);
        wantsToMove_ = true;
        // The path is found anew each frame and only its first cell is steered for, so the chef
        // adapts as others move.
        if (inControl && !path_.empty())
            steer_ = Towards(position, KitchenMap::Centre(path_.front()));
        return;
    }
    wantsToMove_ = true;
    if (inControl) steer_ = Towards(position, centre);
}

void BotChef::TickGo(Step& step, bool inControl, const std::vector<Cell>& otherChefs) {
    const Station* station = step.station.Get();
    Cell stand;
    if (!station || !StandOf(*station, stand)) return Fail();
    const engine::Vec3 position = SteeringPosition();
    const Cell here = KitchenMap::CellOf(position);
    if (here == stand && Faces(station)) return FinishStep();

    if (here != stand) {
        const bool open = map_.FindPath(here, stand, otherChefs, path_);
        // wantsToMove_ stays false while blocked, so the stick is free for another chef. Only the
        // first blocked frame sets the time, which lets WaitedForWay grow.
        if (!open || Holds(otherChefs, stand)) {  // wait for the way to clear
            if (waitingSince_ < 0.0) waitingSince_ = Now();
            return;
        }
        waitingSince_ = -1.0;
        wantsToMove_ = true;
        if (!inControl || path_.empty()) return;
        steer_ = Towards(position, KitchenMap::Centre(path_.front()));
        return;
    }
    wantsToMove_ = true;
    if (!inControl) return;
    const engine::Vec3 centre = KitchenMap::Centre(stand);
    // leaning_ latches: leaning can push the chef more than kArrived off centre, and without the
    // latch it would swing between centring and turning.
    if (KitchenMap::FlatDistance(position, centre) > kArrived && !leaning_) {
        steer_ = Towards(position, centre);
        return;
    }
    // At the working place: lean towards the station until the chef's eyes settle on it.
    leaning_ = true;
    steer_ = Towards(centre, station->transform()->Position());
}

void BotChef::TickPress(Step& step, bool interact, bool inControl) {
    if (step.done && step.done()) return FinishStep();
    if (!Faces(step.station.Get())) {
        // Pushed off the station (or it never came into view): face it again first.
        Step go;
        go.kind = Step::Kind::Go;
        go.station = step.station;
        // The insertion can move the list's elements, so `step` must not be used after it. Its
        // station is copied beforehand for that reason.
        steps_.insert(steps_.begin() + static_cast<std::ptrdiff_t>(next_), std::move(go));
        return StartStep();
    }
    // A press shows its effect once it has reached the game, the input delay later.
    if (pressCount_ > 0 && framesSincePress_ < kSettleFrames + inputDelay_) {
        ++framesSincePress_;
        return;
    }
    if (pressCount_ >= kMaxPresses) return Fail();
    // A refused press is not counted, so waiting for control uses up no attempts.
    if (!Press(interact, inControl)) return;
    ++pressCount_;
    framesSincePress_ = 0;
}

void BotChef::TickWait(Step& step, bool inControl) {
    if (step.done && step.done()) return FinishStep();
    if (!Faces(step.station.Get())) {
        Step go;
        go.kind = Step::Kind::Go;
        go.station = step.station;
        steps_.insert(steps_.begin() + static_cast<std::ptrdiff_t>(next_), std::move(go));
        const double started = stepStarted_;
        StartStep();
        stepStarted_ = started;  // the wait's own limit keeps counting
        return;
    }
    if (!step.progress) return;
    const float progress = step.progress();
    // Any change counts as progress, a fall included, and restarts the stall clock.
    if (progress != lastProgress_) {
        lastProgress_ = progress;
        progressSince_ = Now();
    } else if (Now() - progressSince_ > kStalled + inputDelay_ * world_.Time().deltaTime &&
               Press(true, inControl)) {
        // Reached only if the press went out; a refused one is tried again next tick. With 6
        // frames of delay at 1/60 s, the stall time is 0.25 + 0.1 = 0.35 s.
        progressSince_ = Now();
    }
}

bool BotChef::Press(bool interact, bool inControl) {
    auto* chef = chef_.Get();
    if (!chef) return false;
    // The wish is how the caller learns that this chef needs control although it is not walking.
    if (!inControl && !pressesOutOfControl_) {
        wantsToPress_ = true;
        return false;
    }
    // The last press may not have reached the game yet: its effect, which the next step waits
    // for or a new look at the station calls for, is not to be seen before.
    if (inputDelay_ > 0 && framesSinceAnyPress_ <= inputDelay_) return false;
    framesSinceAnyPress_ = 0;
    const double now = world_.Time().realTime;
    // With seats, control plays no part in the choice of channel: the press goes to the chef's own
    // seat.
    if (seats_) {
        using Stovenic::Player::SeatInput;
        if (recorder_) recorder_->Action(now, interact ? "Interact" : "PickUp", seat_);
        seats_->Press({play::Device::Kind::Robot, seat_},
                      interact ? SeatInput::Interact : SeatInput::PickUp);
        return true;
    }
    if (inControl) {
        const char* action = interact ? "Interact" : "PickUp";
        if (recorder_) recorder_->Action(now, action);
        world_.Input().PerformAction(action);
        return true;
    }
    // The operation is passed as text, so a changed spelling would still compile.
    const char* operation = interact ? "HandleInteract" : "HadlePickupForMob";
    if (recorder_) recorder_->Call(now, chef->gameObject()->Name(), operation);
    engine::OperationRegistry::Call(*chef->gameObject(), operation);
    return true;
}

}  // namespace play
