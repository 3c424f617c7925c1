/*
 * Puts ingredients on a chopping board through an avatar's hands and follows a chop through start,
 * pause, resumption and finish. Interact starts or resumes a chop, frames advance it in game time,
 * and switching the board's highlight off pauses it. A raw ingredient stays locked on the board
 * from the first interact until it is processed. The start and stop events name an avatar, and two
 * logs record them so that tests can check who was told and how often.
 */
#include <gtest/gtest.h>

#include "tests/support/StationFixture.h"

namespace {

using namespace testsupport;

class ChoppingBoardTest : public StationFixture {
  protected:
    ChoppingBoardTest() {
        board = MakeBoard();
        Tick();
    }

    // Puts a fresh ingredient on the board through an avatar's hands.
    Ingredient* LoadBoard(IngredientStatus status = IngredientStatus::Raw,
                          float processTime = 2.0f) {
        Ingredient* ingredient = MakeIngredient(IngredientType::Tomato, status);
        // Set on the tomato kind and not on this one ingredient, so it applies to every tomato
        // that refers to that kind. It has to be in place before the chop is started.
        Kind(IngredientType::Tomato)->processTime = processTime;
        chef.Give(ingredient);
        EXPECT_TRUE(chef.PutDownOn(board));
        return ingredient;
    }

    ChoppingBoard* board = nullptr;
    FakeAvatar chef{scene(), "Chef"};
    FakeAvatar helper{scene(), "Helper"};
    // The events belong to the class, so these logs would also count chops on any other board in
    // the test.
    AvatarEventLog starts{ChoppingBoard::OnChoppingStart};
    AvatarEventLog stops{ChoppingBoard::OnChoppingStop};
};

TEST_F(ChoppingBoardTest, AChopTakesTheProcessingTimeThenHandsBackAProcessedIngredient) {
    Ingredient* tomato = LoadBoard();
    EXPECT_TRUE(chef.HandsEmpty());
    EXPECT_EQ(ParentOf(tomato), board->Slot());
    // The knife lies on the board only while the slot is empty, and the bar waits for a chop to
    // begin.
    EXPECT_FALSE(Shown(board->knife.Get()));
    EXPECT_FALSE(Shown(board->slider.Get()));

    chef.Interact(board);
    ASSERT_EQ(starts.Count(), 1u);
    EXPECT_EQ(starts.Last(), chef.Controller());
    EXPECT_TRUE(board->IsChopping());
    EXPECT_TRUE(Shown(board->slider.Get()));

    RunSeconds(1.0);
    EXPECT_EQ(tomato->Status(), IngredientStatus::Raw);
    // One of two seconds gives 0.5; the tolerance covers the bar lagging by a frame.
    EXPECT_NEAR(board->slider->Value(), 0.5f, 0.01f);  // progress as it stood at the frame start
    EXPECT_EQ(board->TryToPickUpFromSlot(nullptr), nullptr);  // a started chop keeps it

    ASSERT_TRUE(RunUntil([&] { return tomato->Status() == IngredientStatus::Processed; }, 1.1));
    // The elapsed time is kept after the finish, so it alone does not tell whether a chop is still
    // open.
    EXPECT_NEAR(board->CurrentProcessTime(), 2.0f, kFrame);
    EXPECT_FALSE(board->IsChopping());
    EXPECT_FALSE(board->HasUnfinishedChop());
    EXPECT_FALSE(Shown(board->slider.Get()));
    EXPECT_LT(board->slider->Value(), 1.0f);  // hidden before it shows full
    ASSERT_EQ(stops.Count(), 1u);
    EXPECT_EQ(stops.Last(), chef.Controller());

    EXPECT_TRUE(chef.TakeFrom(board));
    EXPECT_EQ(chef.Held(), tomato);
    EXPECT_TRUE(Shown(board->knife.Get()));
}

TEST_F(ChoppingBoardTest, LosingTheHighlightPausesTheChopAndTheNextInteractResumesIt) {
    Ingredient* tomato = LoadBoard();
    chef.Interact(board);
    RunSeconds(0.5);
    board->ToggleHighlightOff();  // the chef walked away
    ASSERT_EQ(stops.Count(), 1u);
    EXPECT_EQ(stops.Last(), chef.Controller());
    const float progress = board->CurrentProcessTime();
    const float shownValue = board->slider->Value();
    EXPECT_FALSE(board->IsChopping());
    // A paused chop is not chopping but is still unfinished, and it is the second state that keeps
    // the ingredient locked.
    EXPECT_TRUE(board->HasUnfinishedChop());

    RunSeconds(5.0);  // paused: nothing moves, the bar stays up and frozen
    EXPECT_EQ(board->CurrentProcessTime(), progress);
    EXPECT_TRUE(Shown(board->slider.Get()));
    EXPECT_EQ(board->slider->Value(), shownValue);
    EXPECT_EQ(tomato->Status(), IngredientStatus::Raw);
    EXPECT_FALSE(chef.TakeFrom(board));  // paused counts as started

    chef.Interact(board);
    EXPECT_EQ(starts.Count(), 2u);
    // At least and not equal, since the resuming interact may already add a frame's worth of time.
    EXPECT_GE(board->CurrentProcessTime(), progress);  // resumed, not reset
    EXPECT_GE(board->slider->Value(), shownValue);
    // 0.5 s were chopped before the pause; the remaining 1.5 s finish it.
    RunSeconds(1.5 - 2 * kFrame);
    EXPECT_EQ(tomato->Status(), IngredientStatus::Raw);
    // The check before this ran two frames short of the end and these two frames complete it,
    // which pins the finish to that window.
    RunSeconds(2 * kFrame);
    EXPECT_EQ(tomato->Status(), IngredientStatus::Processed);
    EXPECT_EQ(stops.Count(), 2u);
}

TEST_F(ChoppingBoardTest, AZeroProcessingTimeChopsWithinTheInteractAndLeavesTheBoardFree) {
    Ingredient* tomato = LoadBoard(IngredientStatus::Raw, 0.0f);
    // With no time to wait for, the whole chop runs inside this call and no frame passes. Both
    // events still fire once, and the board must not be left believing that a chop is open, or the
    // ingredient could not be taken.
    chef.Interact(board);
    EXPECT_EQ(tomato->Status(), IngredientStatus::Processed);
    EXPECT_EQ(starts.Count(), 1u);
    EXPECT_EQ(stops.Count(), 1u);
    EXPECT_FALSE(board->HasUnfinishedChop());
    EXPECT_TRUE(chef.TakeFrom(board));
}

TEST_F(ChoppingBoardTest, AChopPausedJustAsItReachedItsTimeFinishesInTheResumingInteract) {
    Ingredient* tomato = LoadBoard(IngredientStatus::Raw, 8 * kFrame);
    chef.Interact(board);  // adds one frame in its first step
    Tick(7);               // the last step adds the eighth frame, then waits for the next one
    // One frame from the interact and seven from the ticks make eight. The exact comparison relies
    // on those additions giving the same float as the product.
    ASSERT_EQ(board->CurrentProcessTime(), static_cast<float>(8 * kFrame));
    // The full time is reached, but the chop notices it only when it next resumes, and the pause
    // below falls into that gap.
    ASSERT_EQ(tomato->Status(), IngredientStatus::Raw);
    board->ToggleHighlightOff();

    chef.Interact(board);
    // Resuming has to test the elapsed time before waiting again, so the finish comes without
    // another frame.
    EXPECT_EQ(tomato->Status(), IngredientStatus::Processed);
    EXPECT_FALSE(board->HasUnfinishedChop());
    EXPECT_TRUE(chef.TakeFrom(board));
}

TEST_F(ChoppingBoardTest, TheStopNamesTheAvatarThatStartedTheChopWhoeverInteractedSince) {
    LoadBoard();
    chef.Interact(board);
    RunSeconds(0.5);
    helper.Interact(board);  // joins a running chop: no start for the helper
    EXPECT_EQ(starts.Count(), 1u);
    // 0.5 s and 2 s together pass the 2 s processing time, so the chop has ended by here.
    RunSeconds(2.0);
    ASSERT_EQ(stops.Count(), 1u);
    EXPECT_EQ(stops.Last(), chef.Controller());  // the chef's knife and animation end
}

TEST_F(ChoppingBoardTest, AnAvatarResumingAPausedChopTakesItOver) {
    Ingredient* tomato = LoadBoard();
    chef.Interact(board);
    RunSeconds(0.5);
    helper.Interact(board);
    // The highlight belongs to the board and not to an avatar, so whoever turns away pauses the
    // chop, while the stop goes to the one who started it.
    board->ToggleHighlightOff();  // the helper passes by and turns away: the chef's chop pauses
    ASSERT_EQ(stops.Count(), 1u);
    EXPECT_EQ(stops.Last(), chef.Controller());

    // Unlike joining a running chop, resuming raises a new start and makes the helper the one
    // named by the next stop.
    helper.Interact(board);
    ASSERT_EQ(starts.Count(), 2u);
    EXPECT_EQ(starts.Last(), helper.Controller());
    // 0.5 s are already chopped, so about 1.5 s remain within this limit.
    ASSERT_TRUE(RunUntil([&] { return tomato->Status() == IngredientStatus::Processed; }, 2.0));
    ASSERT_EQ(stops.Count(), 2u);
    EXPECT_EQ(stops.Last(), helper.Controller());
}

TEST_F(ChoppingBoardTest, AnIdleBoardLosingItsHighlightStillSaysStop) {
    board->ToggleHighlightOff();
    ASSERT_EQ(stops.Count(), 1u);
    // Listeners of the stop event therefore have to cope with a null avatar.
    EXPECT_EQ(stops.Last(), nullptr);  // no avatar has interacted yet

    chef.Interact(board);  // an empty board only records the avatar
    EXPECT_EQ(starts.Count(), 0u);
    board->ToggleHighlightOff();
    ASSERT_EQ(stops.Count(), 2u);
    // The earlier interact started nothing, yet it is the reason this stop carries the chef and
    // not null.
    EXPECT_EQ(stops.Last(), chef.Controller());
}

TEST_F(ChoppingBoardTest, AProcessedIngredientCanBePutOnAndTakenBackButNotChopped) {
    Ingredient* tomato = LoadBoard(IngredientStatus::Processed);
    // Only a raw ingredient can be chopped. This interact opens no chop, so nothing locks the slot
    // and the take below succeeds.
    chef.Interact(board);
    EXPECT_EQ(starts.Count(), 0u);
    EXPECT_FALSE(Shown(board->slider.Get()));
    EXPECT_TRUE(chef.TakeFrom(board));
    EXPECT_EQ(chef.Held(), tomato);
}

TEST_F(ChoppingBoardTest, RefusesAnythingButOneIngredient) {
    LoadBoard();
    Ingredient* second = MakeIngredient(IngredientType::Onion);
    chef.Give(second);
    EXPECT_FALSE(chef.PutDownOn(board));
    // A refused drop leaves the object in the avatar's hands.
    EXPECT_EQ(chef.Held(), second);

    FakeAvatar other{scene(), "Other"};
    Plate* plate = MakePlate();
    other.Give(plate);
    EXPECT_FALSE(other.PutDownOn(board));
    EXPECT_FALSE(board->TryToDropIntoSlot(nullptr));

    // A free board rules out occupancy as the reason, so this refusal comes from the plate not
    // being an ingredient.
    ChoppingBoard* empty = MakeBoard({5.0f, 0.0f, 0.0f});
    EXPECT_FALSE(other.PutDownOn(empty));
    EXPECT_EQ(other.Held(), plate);
}

TEST_F(ChoppingBoardTest, HandingTheIngredientOutSwitchesItsHighlightOff) {
    Ingredient* tomato = LoadBoard(IngredientStatus::Processed);
    board->ToggleHighlightOn();  // the board lights the ingredient on it too
    auto* renderer = tomato->GetComponent<engine::MeshRenderer>();
    ASSERT_TRUE(IsLit(*renderer));
    EXPECT_TRUE(chef.TakeFrom(board));
    // Once off the board the ingredient no longer follows the board's highlight, so it would stay
    // lit in the chef's hands if the hand-over did not switch it off.
    EXPECT_FALSE(IsLit(*renderer));
    EXPECT_TRUE(IsLit(*board->GetComponent<engine::MeshRenderer>()));
}

TEST_F(ChoppingBoardTest, ChoppingStandsStillWhileTheGameIsPaused) {
    Ingredient* tomato = LoadBoard();
    chef.Interact(board);
    RunSeconds(1.0);
    const float progress = board->CurrentProcessTime();
    // Unlike a lost highlight, this leaves the chop running; it merely receives no time.
    world.SetTimeScale(0.0f);
    RunSeconds(5.0);
    EXPECT_EQ(board->CurrentProcessTime(), progress);
    EXPECT_EQ(tomato->Status(), IngredientStatus::Raw);
    world.SetTimeScale(1.0f);
    // Goes on by itself, without another interact: 1 s of the 2 s is left and 0.1 s is slack.
    ASSERT_TRUE(RunUntil([&] { return tomato->Status() == IngredientStatus::Processed; }, 1.1));
}

}  // namespace
