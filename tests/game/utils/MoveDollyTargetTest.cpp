#include <gtest/gtest.h>

#include "game/utils/MoveDollyTarget.h"
#include "tests/support/WorldFixture.h"

namespace {

using Stovenic::Utils::MoveDollyTarget;

constexpr int kFps = 64;  // frame times stay exact in binary
constexpr float kTolerance = 1e-3f;

class MoveDollyTargetTest : public testsupport::WorldFixture {
  protected:
    void Make(float duration, bool startOn = true) {
        scene().BeginBuild();
        engine::GameObject* go = scene().CreateObject("DollyTarget");
        drift = go->AddComponent<MoveDollyTarget>();
        drift->oscillationDuration = duration;
        go->SetActive(startOn);
        scene().EndBuild();
    }
    // Runs until `seconds` of real time have passed since the start.
    void RunUntil(double seconds) {
        while (world.Time().realTime + 1e-9 < seconds) Step(1.0 / kFps);
    }
    float X() const { return drift->transform()->Position().x; }

    MoveDollyTarget* drift = nullptr;
};

TEST_F(MoveDollyTargetTest, ElevenSecondLegsReachNineThenMinusNineAndStartOverAt22) {
    Make(11.0f);
    RunUntil(5.5);
    EXPECT_NEAR(X(), 4.5f, kTolerance);  // halfway on a smooth curve
    RunUntil(11.0);
    EXPECT_NEAR(X(), 9.0f, kTolerance);
    RunUntil(22.0);
    EXPECT_NEAR(X(), -9.0f, kTolerance);
    RunUntil(27.5);
    EXPECT_NEAR(X(), 0.0f, kTolerance);  // halfway from -9 to 9 in the second cycle
    RunUntil(33.0);
    EXPECT_NEAR(X(), 9.0f, kTolerance);
}

TEST_F(MoveDollyTargetTest, AFractionalLegWaitsWholeSecondsSoTheNextCycleCutsTheReturnShort) {
    Make(10.5f);
    RunUntil(20.0);
    const float atTwenty = X();
    EXPECT_GT(atTwenty, -9.0f + 0.01f);  // the return leg would end only at 21 s
    RunUntil(21.0);
    EXPECT_GT(X(), atTwenty);  // already heading back to +9
}

TEST_F(MoveDollyTargetTest, APausedGameDriftsOn) {
    Make(11.0f);
    world.SetTimeScale(0.0f);
    RunUntil(11.0);
    EXPECT_NEAR(X(), 9.0f, kTolerance);
    RunUntil(22.0);
    EXPECT_NEAR(X(), -9.0f, kTolerance);
}

TEST_F(MoveDollyTargetTest, SwitchedOffItFinishesTheCycleAndStops) {
    Make(11.0f);
    RunUntil(5.0);
    drift->gameObject()->SetActive(false);
    EXPECT_FALSE(drift->IsOscillating());
    RunUntil(22.0);
    EXPECT_NEAR(X(), -9.0f, kTolerance);
    RunUntil(30.0);
    EXPECT_NEAR(X(), -9.0f, kTolerance);
}

TEST_F(MoveDollyTargetTest, SwitchedBackOnDuringTheWaitItRunsOneDriftNotTwo) {
    Make(11.0f);
    RunUntil(5.0);
    drift->gameObject()->SetActive(false);
    RunUntil(6.0);
    drift->gameObject()->SetActive(true);  // a new drift: +9 at 17 s, -9 at 28 s
    RunUntil(17.0);
    EXPECT_NEAR(X(), 9.0f, kTolerance);
    RunUntil(22.5);
    const float before = X();
    RunUntil(23.0);
    EXPECT_LT(X(), before);  // still on its way down; an old drift would have turned it at 22 s
    RunUntil(28.0);
    EXPECT_NEAR(X(), -9.0f, kTolerance);
}

TEST_F(MoveDollyTargetTest, ALegShorterThanASecondDoesNotHangTheFrame) {
    Make(0.5f);
    RunUntil(2.0);  // returns at all: the loop waits a frame at least
    EXPECT_LE(X(), 9.0f);
    EXPECT_GE(X(), -9.0f);
}

TEST_F(MoveDollyTargetTest, AnObjectStartingSwitchedOffDoesNotDrift) {
    Make(11.0f, false);
    RunUntil(5.0);
    EXPECT_EQ(X(), 0.0f);
}

}  // namespace
