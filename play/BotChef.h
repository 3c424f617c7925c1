#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Vec2.h"
#include "game/model/Interactable.h"
#include "game/player/PlayerController.h"
#include "play/KitchenMap.h"

namespace engine {
class World;
}

namespace play {

class InputRecorder;
class Seats;

// One chef as the bot plays it: a list of steps, each carried out only through what a player
// has. Walking uses the on-screen stick (which only moves the chef in control), so a walk waits
// until the bot hands this chef the stick; pick-up and interact are the gameplay actions for
// the chef in control and the chef's on-screen buttons for the other one. A chef whose buttons
// the bot may not press while another player has the stick waits for control instead.
class BotChef {
  public:
    using Station = Stovenic::Model::Interactable;

    struct Step {
        enum class Kind {
            Go,        // walk to the station's working place and face it
            PickUp,    // press pick-up / put-down until `done`
            Interact,  // press interact until `done`
            Wait,      // stay facing the station until `done`
            Walk,      // walk to `cell` (out of the other chef's way)
        };
        Kind kind = Kind::Wait;
        engine::Handle<Station> station;
        Cell cell;
        std::function<bool()> done;
        // Wait: work that stops without the chef leaving (another chef's glance at the station
        // pauses a chop or a wash) is started again when this stops rising.
        std::function<float()> progress;
        float limitSeconds = 20.0f;  // game time before the step counts as failed
        bool skippable = false;      // failing it only skips it (a step out of the way)
    };

    BotChef(engine::World& world, const KitchenMap& map, int index);

    Stovenic::Player::PlayerController* Controller() const { return chef_.Get(); }
    void SetController(Stovenic::Player::PlayerController* chef) { chef_ = chef; }
    // Every press is also written here, when set.
    void SetRecorder(InputRecorder* recorder) { recorder_ = recorder; }
    int Index() const { return index_; }
    // A shared game: the chef is played from its own seat, its presses that seat's.
    void SetSeat(play::Seats* seats, int seat) {
        seats_ = seats;
        seat_ = seat;
    }
    int Seat() const { return seat_; }
    // Frames from the bot's input to the game (across devices): a press is judged that much
    // later, and the chef is steered from where it will be once the stick's value arrives.
    void SetInputDelay(int frames) { inputDelay_ = frames > 0 ? frames : 0; }
    // False: presses wait until this chef is in control (its buttons are the other player's
    // to leave alone meanwhile). True by default.
    void SetPressesOutOfControl(bool allowed) { pressesOutOfControl_ = allowed; }

    // Starts a new list of steps in place of whatever was left.
    void Assign(std::string what, std::vector<Step> steps);
    void Clear();
    bool IsIdle() const { return next_ >= steps_.size(); }
    // Idle, or standing at a station until something happens there: the stick is free.
    bool IsWaiting() const;
    // The last list ended because a step could not be done in time.
    bool Failed() const { return failed_; }
    const std::string& Doing() const { return doing_; }

    // Runs the current step for this frame. `inControl`: the stick moves this chef now;
    // `otherChefs` are the cells to walk around.
    void Tick(bool inControl, const std::vector<Cell>& otherChefs);
    // The current step is a walk that has a way open (it needs the stick).
    bool WantsToMove() const { return wantsToMove_; }
    // Game seconds the current walk to a station has waited for its way or its working place to
    // clear (another chef in it); 0 while it walks or does anything else.
    double WaitedForWay() const { return waitingSince_ < 0.0 ? 0.0 : Now() - waitingSince_; }
    // Before going on, it walks to `cell`, out of the others' way (skipped if it cannot).
    void StepAside(Cell cell, float limitSeconds);
    // It needs to be the chef in control: to walk, or for a press it may only make then.
    bool WantsControl() const { return wantsToMove_ || wantsToPress_; }
    // The stick's value for this frame while it walks; (0, 0) to stand still.
    engine::Vec2 Steer() const { return steer_; }

    engine::Vec3 Position() const;
    Cell CurrentCell() const { return KitchenMap::CellOf(Position()); }
    // The chef has stopped: no speed left and no stick direction read.
    bool IsStill() const;
    // The station is the one the chef's eyes are on.
    bool Faces(const Station* station) const;

  private:
    void StartStep();
    void FinishStep();
    void Fail();
    void TickGo(Step& step, bool inControl, const std::vector<Cell>& otherChefs);
    void TickWalk(Step& step, bool inControl, const std::vector<Cell>& otherChefs);
    // Where the chef will be when this frame's stick reaches the game: here, without a delay.
    engine::Vec3 SteeringPosition() const;
    void FailStep(const Step& step);
    void TickPress(Step& step, bool interact, bool inControl);
    void TickWait(Step& step, bool inControl);
    bool StandOf(const Station& station, Cell& stand) const;
    // Presses pick-up or interact for this chef: the action when it is in control, its on-screen
    // button otherwise. False when the press has to wait for control.
    bool Press(bool interact, bool inControl);
    double Now() const;

    engine::World& world_;
    const KitchenMap& map_;
    int index_;
    engine::Handle<Stovenic::Player::PlayerController> chef_;
    InputRecorder* recorder_ = nullptr;
    bool pressesOutOfControl_ = true;
    int inputDelay_ = 0;
    int framesSinceAnyPress_ = 1 << 20;  // of any step: a step after it may wait for it too
    play::Seats* seats_ = nullptr;
    int seat_ = 0;

    std::string doing_;
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    bool failed_ = false;

    // The step in progress.
    double stepStarted_ = 0.0;
    int pressCount_ = 0;
    int framesSincePress_ = 0;
    std::vector<Cell> path_;
    bool leaning_ = false;  // at the working place, turning towards the station
    float lastProgress_ = -1.0f;
    double waitingSince_ = -1.0;  // the current walk's wait for its way, or -1
    double progressSince_ = 0.0;

    bool wantsToMove_ = false;
    bool wantsToPress_ = false;
    engine::Vec2 steer_{};
};

}  // namespace play
