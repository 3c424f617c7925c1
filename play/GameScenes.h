#pragma once

#include <filesystem>
#include <vector>

#include "engine/world/World.h"

namespace play {

// The game's scenes as every front end lists them: the kitchen, the guided kitchen, then each
// layout in the content folder's levels/. The first is the default.
std::vector<engine::SceneEntry> GameScenes(const std::filesystem::path& contentDir);

}  // namespace play
