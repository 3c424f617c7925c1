#pragma once

#include <filesystem>
#include <vector>

#include "engine/world/World.h"

namespace play {

// The game's scenes, each a file of the content folder, as every front end lists them. The
// first is the default.
std::vector<engine::SceneEntry> GameScenes(const std::filesystem::path& contentDir);

}  // namespace play
