#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "engine/math/Vec2.h"

namespace play {

// Writes the input a player gives, as the lines of an input script (see InputScript.h), so that
// a game the bot played can be played again from the script alone: headless, or in a window
// with screenshots. Times are real seconds from launch, cut to whole microseconds so that each
// line lands in the frame it was given in; stick values are written so that they read back
// exactly.
class InputRecorder {
  public:
    explicit InputRecorder(std::ostream& out) : out_(out) {}

    // `player`: whose input it is in a shared game; lines of players after the first start
    // with "P2" to "P4".
    void Action(double time, std::string_view name, int player = 1);
    void Stick(double time, engine::Vec2 value, int player = 1);
    void Release(double time, int player = 1);
    void Call(double time, std::string_view object, std::string_view operation);

  private:
    void Time(double time, int player = 1);
    void Number(float value);

    std::ostream& out_;
    std::string number_;  // reused for each number
};

}  // namespace play
