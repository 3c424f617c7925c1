/*
 * Builds the list of playable scenes from what is present in the content folder, and picks a
 * room's scene name from its number of players.
 */
#include "play/GameScenes.h"

#include "engine/content/SceneLoader.h"

namespace play {

std::vector<engine::SceneEntry> GameScenes(const std::filesystem::path& contentDir) {
    std::vector<engine::SceneEntry> scenes;
    std::error_code ec;
    // The error_code overload reports a failed lookup as false instead of throwing, so a file that
    // is absent just leaves its scene out.
    if (std::filesystem::is_regular_file(contentDir / "kitchen.json", ec))
        scenes.push_back(engine::SceneLoader::Entry("Kitchen", contentDir, "kitchen.json"));
    if (std::filesystem::is_regular_file(contentDir / "guided.json", ec))
        scenes.push_back(engine::SceneLoader::Entry("Guided", contentDir, "guided.json"));
    for (engine::SceneEntry& level : engine::SceneLoader::Entries(contentDir, "levels", ".kitchen"))
        scenes.push_back(std::move(level));
    return scenes;
}

const char* RoomScene(int players) { return players <= 2 ? "Kitchen" : "two-soups"; }

}  // namespace play
