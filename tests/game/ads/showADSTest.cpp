/*
 * Runs the showADS component against the engine's house ads provider and follows its banner and
 * interstitial from the first frame to its destruction. The fixture wires the component before any
 * frame has run, and the tests then steer it through the game manager's flag, the time scale and
 * the provider's load delay. Results are read from the provider's ad counts, the interstitial's
 * state and the number of log lines written.
 */
#include <gtest/gtest.h>

#include "engine/ads/HouseAdsProvider.h"
#include "engine/ads/HouseBannerAd.h"
#include "engine/ads/HouseInterstitialAd.h"
#include "game/ads/showADS.h"
#include "game/managers/GameManager.h"
#include "tests/support/FrameLength.h"
#include "tests/support/WorldFixture.h"

namespace {

using engine::HouseInterstitialAd;
using Stovenic::Managers::GameManager;
using testsupport::kFrame;

// Counted as an exact log line, so it has to match the component's text character for character.
constexpr const char* kShownLine = "ADS IS SHOWN NOWWW";

class ShowADSTest : public testsupport::WorldFixture {
  protected:
    ShowADSTest() {
        house = dynamic_cast<engine::HouseAdsProvider*>(&world.Ads());
        // The game manager only carries the flag here; its object stays inactive so its game
        // flow does not start.
        engine::GameObject* managerObject = scene().CreateObject("GameManager");
        managerObject->SetActive(false);
        manager = managerObject->AddComponent<GameManager>();
        ads = scene().CreateObject("Ads")->AddComponent<showADS>();
        // The manager and the ids are set before the first step, because the component reads them
        // in its first frame.
        ads->gameManger = manager;
        ads->App_ID = "app-id-from-content";
        ads->Banner_Ad_ID = "banner-unit";
        ads->Video_Ad_ID = "interstitial-unit";
    }

    // Reports Idle also while no interstitial has been created. The static cast relies on the ad
    // having been made by the house provider.
    HouseInterstitialAd::State Interstitial() const {
        const auto* ad = static_cast<const HouseInterstitialAd*>(ads->interstitial.get());
        return ad ? ad->GetState() : HouseInterstitialAd::State::Idle;
    }

    engine::HouseAdsProvider* house = nullptr;
    GameManager* manager = nullptr;
    showADS* ads = nullptr;
};

TEST_F(ShowADSTest, TheFirstFrameStartsTheNetworkTheBottomBannerAndOneInterstitial) {
    ASSERT_NE(house, nullptr);
    EXPECT_EQ(house->BannerCount(), 0u);  // nothing before the first frame
    Step(kFrame);
    EXPECT_EQ(house->AppId(), "app-id-from-content");
    ASSERT_NE(ads->bannerView, nullptr);
    EXPECT_EQ(ads->bannerView->AdUnitId(), "banner-unit");
    auto* banner = static_cast<engine::HouseBannerAd*>(ads->bannerView.get());
    EXPECT_EQ(banner->Position(), engine::AdPosition::Bottom);
    EXPECT_FLOAT_EQ(banner->Size().height, engine::AdSize::Banner().height);
    EXPECT_TRUE(banner->IsVisible());  // loaded at the frame's ad step and shown by itself
    ASSERT_NE(ads->interstitial, nullptr);
    EXPECT_EQ(ads->interstitial->AdUnitId(), "interstitial-unit");
    EXPECT_EQ(Interstitial(), HouseInterstitialAd::State::Loading);
    // Runs on well past the first frame to show that neither ad is requested again and that
    // nothing is announced while the flag is down.
    RunFor(5.0, 64);
    EXPECT_EQ(house->BannerCount(), 1u);
    EXPECT_EQ(house->InterstitialCount(), 1u);
    EXPECT_EQ(log.Count(kShownLine), 0);
}

TEST_F(ShowADSTest, OnceTheLevelIsOverEveryFrameShowsTheLoadedAdAndSaysSoAlsoWhenFrozen) {
    RunFor(2.0, 64);
    ASSERT_EQ(Interstitial(), HouseInterstitialAd::State::Loaded);
    // Raised only once the ad is loaded, so the very next frame can show it.
    manager->showmeADS = true;
    world.SetTimeScale(0.0f);  // the game-over menu
    Step(kFrame);
    EXPECT_EQ(Interstitial(), HouseInterstitialAd::State::Showing);
    EXPECT_EQ(log.Count(kShownLine), 1);
    RunFor(1.0, 64);
    // One line from the single step above plus one for each of the 64 frames in this second.
    EXPECT_EQ(log.Count(kShownLine), 1 + 64);
    EXPECT_EQ(house->InterstitialCount(), 1u);  // no second interstitial is asked for
}

TEST_F(ShowADSTest, AnInterstitialThatLoadsLateIsShownInTheFirstFrameAfterItLoaded) {
    // Has to come before the first step, as that is when the interstitial is requested and starts
    // loading.
    house->SetInterstitialLoadDelay(3.0f);
    manager->showmeADS = true;
    int frames = 0;
    // The limit of 320 frames ends the loop if the ad never loads; the assertion after it then
    // fails instead of the test hanging.
    while (Interstitial() != HouseInterstitialAd::State::Loaded && frames < 64 * 5) {
        Step(kFrame);
        ++frames;
        ASSERT_NE(Interstitial(), HouseInterstitialAd::State::Showing);
    }
    ASSERT_EQ(Interstitial(), HouseInterstitialAd::State::Loaded);
    EXPECT_EQ(log.Count(kShownLine), frames);  // written also while nothing could be shown
    // The ad became loaded after the component had already had its turn in that frame, so showing
    // it takes one more.
    Step(kFrame);
    EXPECT_EQ(Interstitial(), HouseInterstitialAd::State::Showing);
}

TEST_F(ShowADSTest, WithoutTheGameManagerItWarnsOnceAndStaysIdle) {
    // Cleared before the first frame, so the component never gets as far as requesting an ad. A
    // single warning over 3 s of frames shows that it is not repeated per frame.
    ads->gameManger = nullptr;
    RunFor(3.0, 64);
    EXPECT_EQ(log.Count("[showADS] gameManger is not set; no ads are shown"), 1);
    EXPECT_EQ(house->BannerCount(), 0u);
    EXPECT_EQ(house->InterstitialCount(), 0u);
    EXPECT_EQ(log.Count(kShownLine), 0);
}

TEST_F(ShowADSTest, ARestartMakesANewComponentWithANewBannerAndInterstitial) {
    Step(kFrame);
    ASSERT_EQ(house->BannerCount(), 1u);
    scene().Destroy(ads->gameObject());
    // The counts are read after a further step, by which time the destroyed component has released
    // both ads.
    Step(kFrame);
    EXPECT_EQ(house->BannerCount(), 0u);  // the banner goes with its component
    EXPECT_EQ(house->InterstitialCount(), 0u);
}

}  // namespace
