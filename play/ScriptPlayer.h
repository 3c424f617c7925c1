#pragma once

#include <cstddef>
#include <string>

#include "play/InputScript.h"

namespace engine {
class World;
}

namespace play {

class StickFeed;
class Seats;

// Plays an input script into the world through the player's own channels: actions of the
// current input map, the on-screen stick, the on-screen operations and the UI buttons. In a
// shared game (with `seats`) each line's player has a seat of its own: the chef's actions and
// the start buttons become that seat's presses and the stick its stick.
class ScriptPlayer {
  public:
    ScriptPlayer(engine::World& world, const InputScript& script, StickFeed& stick,
                 play::Seats* seats = nullptr, int players = 1)
        : world_(world), script_(script), stick_(stick), seats_(seats), players_(players) {}

    // Checks every command against the loaded scene (the action exists in one of its input maps,
    // the object exists and has the operation, the object has a button). False with `error`
    // naming the first bad line.
    bool Check(std::string& error) const;
    // Performs, in order, every command due at or before `realTime`.
    void RunDue(double realTime);
    bool Finished() const { return next_ >= script_.commands.size(); }

  private:
    void Perform(const InputScript::Command& command);
    bool PerformAtSeat(const InputScript::Command& command);
    bool CheckOne(const InputScript::Command& command, std::string& why) const;

    engine::World& world_;
    const InputScript& script_;
    StickFeed& stick_;
    play::Seats* seats_;
    int players_;
    std::size_t next_ = 0;
};

}  // namespace play
