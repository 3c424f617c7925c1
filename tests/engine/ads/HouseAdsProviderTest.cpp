/*
 * Runs the house ads in a world whose clock is moved by hand, so loads, events and closing fall on
 * known frames. A test creates a banner or an interstitial through the provider, asks it to load
 * and steps the world. It then compares what the ad itself says, what the provider reports for
 * drawing, and which events arrived. The test owns the ads while the provider drives them, so
 * either may go away first, and the last tests cover both orders.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ads/HouseAdsProvider.h"
#include "engine/ads/HouseInterstitialAd.h"
#include "engine/time/ManualClock.h"
#include "engine/world/World.h"

namespace {

using engine::AdPosition;
using engine::AdRequest;
using engine::AdSize;
using engine::HouseAdsProvider;

// Keeps the events in the order they arrive, so one comparison of the list catches a missing,
// repeated or misplaced event.
struct Notes {
    std::vector<std::string> lines;
    void Loaded() { lines.push_back("loaded"); }
    void Opened() { lines.push_back("opened"); }
    void Closed() { lines.push_back("closed"); }
};

class HouseAdsTest : public ::testing::Test {
  protected:
    HouseAdsTest() : world(clock) {
        world.SetScreenSize(1280.0f, 720.0f);
        // The cast gives null if the world starts with some other provider. The first test asserts
        // that it does not, and the other tests use the pointer without checking.
        house = dynamic_cast<HouseAdsProvider*>(&world.Ads());
    }

    void Seconds(double seconds) {
        // Adding 0.5 rounds to the nearest whole frame, so a product that lands just under a whole
        // number does not lose one. 1.4 s gives 84 frames and 0.1 s gives 6, together the 90
        // frames of 1.5 s.
        const int frames = static_cast<int>(seconds * 60.0 + 0.5);
        for (int i = 0; i < frames; ++i) {
            clock.Advance(1.0 / 60.0);
            world.Frame();
        }
    }

    // Declared before the world, which is constructed with it and so must also be destroyed before
    // it.
    engine::ManualClock clock;
    engine::World world;
    HouseAdsProvider* house = nullptr;
};

TEST_F(HouseAdsTest, TheWorldStartsWithHouseAdsAndInitialisesOnTheNextFrame) {
    ASSERT_NE(house, nullptr);
    int calls = 0;
    bool success = false;
    // The answer comes from the frame loop, not from inside this call. The counter shows that it
    // comes once and is not repeated in the 30 frames that follow.
    house->Initialize("house-app", [&](bool ok) {
        ++calls;
        success = ok;
    });
    EXPECT_FALSE(house->IsInitialized());
    EXPECT_EQ(house->AppId(), "house-app");
    Seconds(1.0 / 60.0);
    EXPECT_TRUE(house->IsInitialized());
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(success);
    Seconds(0.5);
    EXPECT_EQ(calls, 1);
}

TEST_F(HouseAdsTest, TheBannerIsAStripAtTheBottomOnceLoaded) {
    house->Initialize("app", nullptr);
    auto banner = house->CreateBanner("banner-unit", AdSize::Banner(), AdPosition::Bottom);
    Notes notes;
    banner->OnAdLoaded.Add<&Notes::Loaded>(&notes);
    EXPECT_FALSE(house->Banner().visible);
    banner->LoadAd(AdRequest{});  // requests may follow initialise at once
    EXPECT_FALSE(house->Banner().visible) << "it loads in the frame loop";
    Seconds(1.0 / 60.0);
    EXPECT_TRUE(banner->IsLoaded());
    EXPECT_EQ(notes.lines, (std::vector<std::string>{"loaded"}));
    const auto state = house->Banner();
    ASSERT_TRUE(state.visible);
    EXPECT_FLOAT_EQ(state.rect.x, 0.0f);
    // A strip at the bottom has y = 0, so these rectangles are measured upwards from the lower
    // edge of the screen.
    EXPECT_FLOAT_EQ(state.rect.y, 0.0f);
    EXPECT_FLOAT_EQ(state.rect.width, 1280.0f);
    EXPECT_FLOAT_EQ(state.rect.height, 100.0f);  // 50 points at 2 pixels per point
    EXPECT_FALSE(state.text.empty());
    banner->Hide();
    EXPECT_FALSE(house->Banner().visible);
    banner->Show();
    EXPECT_TRUE(house->Banner().visible);
    // Destroying the ad is enough to take its strip off the screen and out of the provider's
    // count; no Hide is needed first.
    banner.reset();  // the owner went away (scene reload)
    EXPECT_FALSE(house->Banner().visible);
    EXPECT_EQ(house->BannerCount(), 0u);
}

TEST_F(HouseAdsTest, WhatShowsIsDescribedForPaintingAndTheBannerAreaFollowsIt) {
    std::vector<engine::AdPaintItem> items;
    engine::AdRect area;
    house->Paint(items);
    EXPECT_TRUE(items.empty());
    EXPECT_FALSE(house->BannerArea(area));

    auto banner = house->CreateBanner("banner-unit", AdSize::Banner(), AdPosition::Bottom);
    banner->LoadAd(AdRequest{});
    Seconds(1.0 / 60.0);
    ASSERT_TRUE(house->BannerArea(area));
    EXPECT_FLOAT_EQ(area.width, 1280.0f);
    EXPECT_FLOAT_EQ(area.height, 100.0f);
    house->Paint(items);
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items.front().kind, engine::AdPaintItem::Kind::Fill);
    EXPECT_FLOAT_EQ(items.front().rect.width, area.width);
    // The text item is found by its content, so the test does not depend on how many items are
    // painted before it.
    const auto text = std::find_if(items.begin(), items.end(), [&](const auto& item) {
        return item.text == house->Banner().text;
    });
    ASSERT_NE(text, items.end());
    EXPECT_LT(text->fitWidth, area.width) << "the text keeps clear of the tag";

    auto ad = house->CreateInterstitial("video-unit");
    ad->LoadAd(AdRequest{});
    Seconds(1.5);
    ASSERT_TRUE(ad->Show());
    // Emptied before painting again, so that the size counts the items of this one call.
    items.clear();
    house->Paint(items);
    const std::size_t withInterstitial = items.size();
    // With the banner hidden, what is left belongs to the interstitial. The list must get shorter,
    // and its first item must be as high as the screen.
    banner->Hide();
    EXPECT_FALSE(house->BannerArea(area));
    items.clear();
    house->Paint(items);
    ASSERT_FALSE(items.empty());
    EXPECT_LT(items.size(), withInterstitial);
    EXPECT_FLOAT_EQ(items.front().rect.height, 720.0f) << "the interstitial covers the screen";
}

TEST_F(HouseAdsTest, TheInterstitialLoadsAfterItsDelayOnRealTimeThenShowsOnceAndCloses) {
    // At time scale zero a delay counted in game time would never run out, so the load below must
    // be counting real time.
    world.SetTimeScale(0.0f);  // the game-over menu
    auto ad = house->CreateInterstitial("video-unit");
    Notes notes;
    ad->OnAdLoaded.Add<&Notes::Loaded>(&notes);
    ad->OnAdOpened.Add<&Notes::Opened>(&notes);
    ad->OnAdClosed.Add<&Notes::Closed>(&notes);
    EXPECT_FALSE(ad->Show()) << "nothing to show before a load";
    ad->LoadAd(AdRequest{});
    EXPECT_TRUE(house->Interstitial().loading);
    // 84 frames are 1.4 s, just short of the 1.5 s delay. The next 6 frames complete it, which
    // pins the delay to within a tenth of a second.
    Seconds(1.4);
    EXPECT_FALSE(ad->IsLoaded());
    Seconds(0.1);  // 1.5 s in all
    EXPECT_TRUE(ad->IsLoaded());
    EXPECT_EQ(notes.lines, (std::vector<std::string>{"loaded"}));
    EXPECT_FALSE(house->Interstitial().showing);

    ASSERT_TRUE(ad->Show());
    EXPECT_TRUE(ad->IsShowing());
    EXPECT_FALSE(ad->IsLoaded()) << "a shown ad is used up";
    EXPECT_FALSE(ad->Show());
    const auto state = house->Interstitial();
    EXPECT_TRUE(state.showing);
    EXPECT_FLOAT_EQ(state.rect.width, 1280.0f);
    EXPECT_FLOAT_EQ(state.rect.height, 720.0f);
    Seconds(10.0);
    EXPECT_TRUE(ad->IsShowing()) << "without auto-close it waits for the player";
    // The result tells whether there was an ad to close: true for the one showing, false when
    // asked again straight after.
    EXPECT_TRUE(house->CloseInterstitial());
    EXPECT_FALSE(ad->IsShowing());
    EXPECT_FALSE(house->CloseInterstitial());
    EXPECT_EQ(notes.lines, (std::vector<std::string>{"loaded", "opened", "closed"}));
}

TEST_F(HouseAdsTest, AutoCloseAndAuthoredDelay) {
    house->SetInterstitialLoadDelay(0.5f);
    house->SetInterstitialAutoClose(2.0f);
    auto ad = house->CreateInterstitial("video-unit");
    ad->LoadAd(AdRequest{});
    Seconds(0.5);
    ASSERT_TRUE(ad->IsLoaded());
    ASSERT_TRUE(ad->Show());
    // 114 frames after showing, the ad is still open. 6 more make 120 frames, the 2 seconds set
    // above, and it closes by itself.
    Seconds(1.9);
    EXPECT_TRUE(ad->IsShowing());
    Seconds(0.1);
    EXPECT_FALSE(ad->IsShowing());
    EXPECT_EQ(dynamic_cast<engine::HouseInterstitialAd&>(*ad).GetState(),
              engine::HouseInterstitialAd::State::Closed);
}

TEST_F(HouseAdsTest, AHandlerMayDestroyTheAdItIsToldAbout) {
    // The handler frees the ad while that ad's own loaded event is being raised, so neither the ad
    // nor the provider may touch it once the handler returns.
    struct Owner {
        std::unique_ptr<engine::InterstitialAd> ad;
        void Loaded() { ad.reset(); }
    } owner;
    owner.ad = house->CreateInterstitial("a");
    auto other = house->CreateInterstitial("b");
    owner.ad->OnAdLoaded.Add<&Owner::Loaded>(&owner);
    owner.ad->LoadAd(AdRequest{});
    other->LoadAd(AdRequest{});
    // Both loads were requested together and are due in the same frame. The provider therefore
    // loses one ad while it still has the other to advance.
    Seconds(1.5);
    EXPECT_EQ(owner.ad, nullptr);
    EXPECT_TRUE(other->IsLoaded()) << "the other ad still advanced in the same frame";
    EXPECT_EQ(house->InterstitialCount(), 1u);
}

TEST_F(HouseAdsTest, AdsOutlivingAReplacedProviderDoNothing) {
    auto ad = house->CreateInterstitial("a");
    ad->LoadAd(AdRequest{});
    // The fixture's house pointer still refers to the provider replaced here, so nothing below
    // goes through it.
    world.SetAdsProvider(std::make_unique<HouseAdsProvider>(world));
    // Longer than the usual 1.5 s delay, so an ad that was still being driven would have loaded by
    // now.
    Seconds(2.0);
    EXPECT_FALSE(ad->IsLoaded());
    EXPECT_FALSE(ad->Show());
}

}  // namespace
