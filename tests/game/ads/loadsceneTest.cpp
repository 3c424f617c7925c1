/*
 * Drives the loadscene component through its LoadScene call and checks that a listed name takes
 * effect at the end of the frame, while an unlisted one is logged and leaves the current scene in
 * place.
 */
#include <gtest/gtest.h>

#include "game/ads/loadscene.h"
#include "tests/support/WorldFixture.h"

namespace {

class LoadSceneTest : public testsupport::WorldFixture {
  protected:
    LoadSceneTest() {
        // Both scenes build their own loader and repoint the member to it, so it does not keep
        // pointing at the one from the scene just left.
        auto withLoader = [this](engine::Scene& s) {
            loader = s.CreateObject("Loader")->AddComponent<loadscene>();
            return true;
        };
        // Position in the list is the build index: Kitchen is 0 and Credits is 1.
        world.SetBuildList({{"Kitchen", withLoader}, {"Credits", withLoader}});
        world.LoadSceneNow("Kitchen");
    }

    loadscene* loader = nullptr;
};

TEST_F(LoadSceneTest, LoadsANamedSceneOfTheBuildListAtTheEndOfTheFrame) {
    loader->LoadScene("Credits");
    EXPECT_EQ(world.GetScene().Name(), "Kitchen");
    Step();
    EXPECT_EQ(world.GetScene().Name(), "Credits");
    EXPECT_EQ(world.GetScene().BuildIndex(), 1);
}

TEST_F(LoadSceneTest, RefusesANameOutsideTheBuildListAndKeepsTheScene) {
    loader->LoadScene("../Kitchen");
    loader->LoadScene("");
    Step();
    EXPECT_EQ(world.GetScene().Name(), "Kitchen");
    EXPECT_FALSE(world.HasPendingLoad());
    EXPECT_EQ(
        log.Count("[SceneManager] Scene '../Kitchen' is not in the build list; nothing was loaded"),
        1);
    EXPECT_EQ(log.Count("[SceneManager] Scene '' is not in the build list; nothing was loaded"), 1);
}

}  // namespace
