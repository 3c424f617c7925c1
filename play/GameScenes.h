#pragma once

#include <filesystem>
#include <vector>

#include "engine/world/World.h"

namespace play {

// The game's scenes as every front end lists them: the kitchen, the guided kitchen, then each
// layout in the content folder's levels/. The first is the default.
std::vector<engine::SceneEntry> GameScenes(const std::filesystem::path& contentDir);

// The kitchen a room of players across devices plays, the same on every device of the room:
// the kitchen for two, a kitchen of four chefs for three or four.
constexpr int kMostRoomPlayers = 4;
const char* RoomScene(int players);

}  // namespace play
