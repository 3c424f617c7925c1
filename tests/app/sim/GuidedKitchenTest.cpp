#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/io/Settings.h"
#include "engine/scene/Scene.h"
#include "engine/time/ManualClock.h"
#include "engine/world/World.h"
#include "game/data/PlayerSettings.h"
#include "game/managers/GameManager.h"
#include "game/model/Interactable.h"
#include "game/player/InputController.h"
#include "game/player/InteractableController.h"
#include "game/player/PlayerController.h"
#include "game/ui/GuidedKitchenOffer.h"
#include "game/ui/KitchenGuide.h"
#include "play/GameScenes.h"
#include "tests/support/FrameLength.h"

namespace {

using Step = Stovenic::UI::KitchenGuide::Step;
using testsupport::kFrame;

// The guided first kitchen, loaded by its scene name as the front ends load it, and played the
// way the guide says: the chef goes to the station under the marker and picks up, puts down or
// works there, until the first soup is served.
class GuidedKitchenTest : public ::testing::Test {
  protected:
    GuidedKitchenTest() { world.SetBuildList(play::GameScenes(STOVENIC_CONTENT_DIR)); }

    void Run(double seconds) {
        for (double end = now + seconds; now < end - 1e-9;) {
            now += kFrame;
            clock.Set(now);
            world.Frame();
        }
    }
    template <typename T>
    T* Find() {
        std::vector<T*> found;
        world.GetScene().FindAll(found);
        return found.empty() ? nullptr : found.front();
    }
    void StartLevel() {
        Run(1.5);
        Find<Stovenic::Player::InputController>()->OnStartMenu();
        Run(6.0);
    }
    Stovenic::Player::PlayerController* Chef() {
        auto* input = Find<Stovenic::Player::InputController>();
        return input->playerController1.Get();
    }
    // Puts the chef on the floor in front of the station, facing it, as a walk there would.
    void GoTo(const engine::Transform& station) {
        auto* chef = Chef();
        const engine::Vec3 forward = station.Forward();
        const engine::Vec3 stand = station.Position() + forward * 1.0f;
        chef->transform()->SetPositionAndRotation({stand.x, 0.0f, stand.z},
                                                  engine::Quat::LookRotation(forward * -1.0f));
        Run(0.2);
    }
    // Does what the step asks at the marked station; false when the chef does not face it.
    bool Act(Stovenic::UI::KitchenGuide& guide) {
        const engine::Transform* station = guide.MarkedStation();
        if (!station) return false;
        GoTo(*station);
        auto* facing = Chef()->GetInteractableController()->CurrentInteractable();
        if (!facing || facing->transform() != station) return false;
        const Step step = guide.CurrentStep();
        if (step == Step::Chop || (step == Step::Wash && !Chef()->CurrentPickable())) {
            Chef()->HandleInteract();
            Run(guide.CurrentStep() == Step::Chop ? 4.0 : 3.5);
        } else {
            Chef()->HadlePickupForMob();
            Run(0.2);
        }
        return true;
    }

    engine::ManualClock clock;
    engine::World world{clock};
    double now = 0.0;
};

TEST_F(GuidedKitchenTest, ThePromptsAndTheMarkerLeadFromTheCrateToTheFirstSoupServed) {
    ASSERT_TRUE(world.LoadSceneNow("Guided"));
    auto* guide = Find<Stovenic::UI::KitchenGuide>();
    ASSERT_NE(guide, nullptr);
    EXPECT_FALSE(guide->promptPanel->ActiveSelf());  // nothing to do on the menu
    StartLevel();
    ASSERT_TRUE(guide->promptPanel->ActiveSelf());
    EXPECT_EQ(guide->CurrentStep(), Step::TakeTomato);
    EXPECT_EQ(guide->promptText->Text(), "Take a tomato from its crate (1 of 3)");
    EXPECT_EQ(guide->MarkedStation(), guide->tomatoCrate->transform());
    EXPECT_TRUE(guide->marker->gameObject()->ActiveSelf());
    // The kitchen's plates wait dirty on the tray; one order at a time.
    EXPECT_EQ(guide->dishTray->DirtyPlates().size(), 2u);
    EXPECT_EQ(guide->orderManager->maxConcurrentOrders, 1);

    std::vector<Step> seen;
    for (int actions = 0; guide->CurrentStep() != Step::Done && actions < 60; ++actions) {
        if (seen.empty() || seen.back() != guide->CurrentStep())
            seen.push_back(guide->CurrentStep());
        if (guide->CurrentStep() == Step::WaitForSoup) {
            Run(1.0);
            continue;
        }
        SCOPED_TRACE(Stovenic::UI::KitchenGuide::PromptFor(guide->CurrentStep()));
        ASSERT_TRUE(Act(*guide));
    }
    ASSERT_EQ(guide->CurrentStep(), Step::Done);
    const std::set<Step> steps(seen.begin(), seen.end());
    for (Step s :
         {Step::TakeTomato, Step::PutOnBoard, Step::Chop, Step::TakeChopped, Step::PutInPot,
          Step::TakePlate, Step::Wash, Step::TakeCleanPlate, Step::FillPlate, Step::Serve})
        EXPECT_TRUE(steps.count(s)) << Stovenic::UI::KitchenGuide::PromptFor(s);
    EXPECT_EQ(Stovenic::Managers::GameManager::Score() > 0, true);
    EXPECT_TRUE(guide->donePanel->ActiveSelf());
    EXPECT_FALSE(guide->marker->gameObject()->ActiveSelf());
    EXPECT_TRUE(Stovenic::Data::PlayerSettings::GuidedDone(world.GetSettings()));

    guide->PlayKitchen();
    Run(kFrame);
    EXPECT_EQ(world.GetScene().Name(), "Kitchen");
}

TEST_F(GuidedKitchenTest, TheKitchenOffersTheGuideOnceAndSkippingItLeadsToTheKitchen) {
    ASSERT_TRUE(world.LoadSceneNow("Kitchen"));
    auto* offer = Find<Stovenic::UI::GuidedKitchenOffer>();
    ASSERT_NE(offer, nullptr);
    Run(1.5);
    EXPECT_TRUE(offer->panel->ActiveSelf());  // first start: offered on the initial menu
    Run(0.5);
    const float menuAlpha = offer->menuGroup->alpha;
    EXPECT_GT(menuAlpha, 0.0f);
    EXPECT_LT(menuAlpha, 1.0f);
    EXPECT_NEAR(offer->panelGroup->alpha, menuAlpha, 0.05f);  // it fades in with the menu
    offer->PlayGuidedKitchen();
    Run(kFrame);
    ASSERT_EQ(world.GetScene().Name(), "Guided");
    EXPECT_FALSE(Find<Stovenic::UI::GuidedKitchenOffer>()->Offered());  // not inside the guide
    StartLevel();
    Find<Stovenic::UI::KitchenGuide>()->Skip();
    Run(kFrame);
    ASSERT_EQ(world.GetScene().Name(), "Kitchen");
    EXPECT_TRUE(Stovenic::Data::PlayerSettings::GuidedDone(world.GetSettings()));
    offer = Find<Stovenic::UI::GuidedKitchenOffer>();
    Run(1.5);
    EXPECT_FALSE(offer->panel->ActiveSelf());  // skipped: not offered again
    EXPECT_FLOAT_EQ(world.TimeScale(), 1.0f);
}

}  // namespace
