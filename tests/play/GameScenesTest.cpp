/*
 * Checks that the content folder yields at least one scene, the first named Kitchen.
 */
#include <gtest/gtest.h>

#include "play/GameScenes.h"

namespace {

TEST(GameScenes, TheGameScenesComeFromTheContentFolderByName) {
    std::vector<engine::SceneEntry> scenes = play::GameScenes(STOVENIC_CONTENT_DIR);
    ASSERT_FALSE(scenes.empty());
    EXPECT_EQ(scenes.front().name, "Kitchen");
}

}  // namespace
