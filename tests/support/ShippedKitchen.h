#pragma once

#include <filesystem>

#include "app/sim/Simulator.h"
#include "engine/world/World.h"
#include "game/managers/GameManager.h"

namespace testsupport {

// Loads the kitchen as shipped into `world`, the way a front end does at launch (the score,
// class-wide, back at a fresh launch's 0). False when it did not load.
inline bool LoadShippedKitchen(engine::World& world) {
    Stovenic::Managers::GameManager::SetScore(0);
    world.SetBuildList(
        sim::Simulator::GameScenes(std::filesystem::path(STOVENIC_SOURCE_DIR) / "content"));
    return world.LoadSceneNow("Kitchen");
}

}  // namespace testsupport
