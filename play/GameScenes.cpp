#include "play/GameScenes.h"

#include "engine/content/SceneLoader.h"

namespace play {

std::vector<engine::SceneEntry> GameScenes(const std::filesystem::path& contentDir) {
    std::vector<engine::SceneEntry> scenes;
    scenes.push_back(engine::SceneLoader::Entry("Kitchen", contentDir, "kitchen.json"));
    return scenes;
}

}  // namespace play
