#include <gtest/gtest.h>

#include "engine/io/Settings.h"
#include "engine/ui/TextLabel.h"
#include "game/player/SeatInput.h"
#include "tests/support/ChefFixture.h"
#include "tests/support/EventProbe.h"

namespace {

using Stovenic::Player::SeatInput;
using testsupport::ChefFixture;
using testsupport::InputController;
using testsupport::kFrame;
using testsupport::PlayerController;

SeatInput Stick(float x, float y) {
    SeatInput input;
    input.stickX = x;
    input.stickY = y;
    return input;
}

SeatInput Press(SeatInput::Button button) {
    SeatInput input;
    input.Press(button);
    return input;
}

// Two seats of a shared game on the fixture's two chefs, the level under way.
class CoopSeatsTest : public ChefFixture {
  protected:
    CoopSeatsTest() {
        InputController::SetCoopPlayers(2);
        engine::GameObject* noticeObject = scene().CreateObject("SeatNotice");
        notice = noticeObject->AddComponent<engine::TextLabel>();
        noticeObject->SetActive(false);
        input->seatNotice = notice;
        Start();
        EnableGameplay();
    }
    ~CoopSeatsTest() override { InputController::SetCoopPlayers(0); }

    // Gives each seat its input for the coming frame, then runs it.
    void Frame(const SeatInput& first, const SeatInput& second) {
        input->ApplySeatInput(1, first);
        input->ApplySeatInput(2, second);
        Step(kFrame);
    }

    engine::TextLabel* notice = nullptr;
    testsupport::EventProbe<> pauses{input->OnStartPressedAtPlayer, world};
};

TEST_F(CoopSeatsTest, EverySeatMovesItsOwnChefAtTheSameTime) {
    EXPECT_TRUE(chef1.controller->IsActive());
    EXPECT_TRUE(chef2.controller->IsActive());
    EXPECT_EQ(chef1.controller->Seat(), 1);
    EXPECT_EQ(chef2.controller->Seat(), 2);
    for (int i = 0; i < 10; ++i) Frame(Stick(1.0f, 0.0f), Stick(0.0f, -1.0f));

    EXPECT_NEAR(chef1.FlatVelocity().x, 5.0f, 1e-4f);
    EXPECT_NEAR(chef1.FlatVelocity().z, 0.0f, 1e-4f);
    EXPECT_NEAR(chef2.FlatVelocity().x, 0.0f, 1e-4f);
    EXPECT_NEAR(chef2.FlatVelocity().z, -5.0f, 1e-4f);
    // Each seat has stick keys of its own; the solo stick's are left alone.
    EXPECT_EQ(world.GetSettings().GetFloat("h1"), 1.0f);
    EXPECT_EQ(world.GetSettings().GetFloat("v2"), -1.0f);
    EXPECT_FALSE(world.GetSettings().HasKey("h"));
}

TEST_F(CoopSeatsTest, PressesReachOnlyTheirSeatsChefAndTheSwitchIsOff) {
    Frame(Press(SeatInput::Dash), {});
    EXPECT_FALSE(chef1.controller->IsDashingPossible());
    EXPECT_TRUE(chef2.controller->IsDashingPossible());

    // The shared map's actions move nobody in a shared game: no chef listens to them.
    Perform("Dash");
    Perform("SwitchAvatar");
    Step(kFrame);
    EXPECT_TRUE(chef2.controller->IsDashingPossible());
    input->HandleSwitchAvater();
    EXPECT_TRUE(chef1.controller->IsActive());
    EXPECT_TRUE(chef2.controller->IsActive());
    EXPECT_EQ(log.Count("Player Changes"), 0);

    Frame({}, Press(SeatInput::Start));
    EXPECT_EQ(pauses.Count(), 1u);
}

TEST_F(CoopSeatsTest, ALostControllerHoldsTheLevelUntilItComesBack) {
    Frame(Stick(1.0f, 0.0f), Stick(1.0f, 0.0f));
    input->SeatLost(2);
    EXPECT_EQ(world.TimeScale(), 0.0f);
    EXPECT_TRUE(notice->gameObject()->ActiveSelf());
    EXPECT_NE(notice->text.find("P2"), std::string::npos);
    // The others' presses wait too, and the lost seat's stick counts as let go.
    Frame(Press(SeatInput::Dash), Stick(1.0f, 0.0f));
    EXPECT_TRUE(chef1.controller->IsDashingPossible());
    EXPECT_EQ(world.GetSettings().GetFloat("h2"), 0.0f);

    input->SeatRegained(2);
    EXPECT_EQ(world.TimeScale(), 1.0f);
    EXPECT_FALSE(notice->gameObject()->ActiveSelf());
    for (int i = 0; i < 5; ++i) Frame({}, Stick(0.0f, 1.0f));
    EXPECT_NEAR(chef2.FlatVelocity().z, 5.0f, 1e-4f);
}

TEST_F(CoopSeatsTest, StartGoesOnWithoutALostPlayerWhoseChefStandsStill) {
    for (int i = 0; i < 5; ++i) Frame(Stick(0.0f, 1.0f), Stick(0.0f, 1.0f));
    input->SeatLost(2);
    Frame(Press(SeatInput::Start), {});
    EXPECT_EQ(pauses.Count(), 0u);  // the start let the level go on; it did not pause it
    EXPECT_EQ(world.TimeScale(), 1.0f);
    EXPECT_TRUE(input->HasLeft(2));
    EXPECT_FALSE(chef2.controller->IsActive());
    EXPECT_FALSE(notice->gameObject()->ActiveSelf());

    const engine::Vec3 left = chef2.Position();
    for (int i = 0; i < 30; ++i) Frame(Stick(1.0f, 0.0f), Stick(0.0f, 1.0f));
    EXPECT_NEAR((chef2.Position() - left).Length(), 0.0f, 1e-3f);
    EXPECT_NEAR(chef1.FlatVelocity().x, 5.0f, 1e-4f);
    // A controller of a player who left changes nothing any more.
    input->SeatLost(2);
    EXPECT_EQ(world.TimeScale(), 1.0f);
}

}  // namespace
