#include "app/sim/GameWatch.h"

#include "app/sim/SimOutput.h"
#include "engine/world/World.h"

namespace sim {

GameWatch::GameWatch(engine::World& world, SimOutput& out, bool print)
    : world_(world), out_(out), print_(print), timeScale_(world.TimeScale()) {}

GameWatch::~GameWatch() = default;

void GameWatch::Poll() {
    const float scale = world_.TimeScale();
    if (scale == timeScale_) return;
    timeScale_ = scale;
    if (!print_) return;
    out_.BeginEvent("TimeScale");
    out_.Arg(scale);
    out_.EndEvent();
}

}  // namespace sim
