#pragma once

#include <filesystem>

#include "engine/world/World.h"
#include "game/managers/GameManager.h"
#include "play/GameScenes.h"

namespace testsupport {

// Loads the kitchen as shipped into `world`, the way a front end does at launch (the score,
// class-wide, back at a fresh launch's 0). False when it did not load.
inline bool LoadShippedKitchen(engine::World& world) {
    Stovenic::Managers::GameManager::SetScore(0);
    world.SetBuildList(play::GameScenes(std::filesystem::path(STOVENIC_SOURCE_DIR) / "content"));
    return world.LoadSceneNow("Kitchen");
}

}  // namespace testsupport
