/*
 * Requests a banner and an interstitial on the first frame, then polls the game manager and tries
 * to show the interstitial on frames where its flag is set. The ads provider is initialized before
 * either ad is created, and _started keeps the polling off until that setup has run.
 */
#include "game/ads/showADS.h"

#include "engine/ads/AdRequest.h"
#include "engine/ads/AdSize.h"
#include "engine/ads/AdsProvider.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/world/World.h"

void showADS::OnFirstFrame() {
    // Without the game manager there is no end of level to wait for: stay idle, say so once.
    if (!gameManger) {
        engine::Log::WarningAt(gameObject(), "[showADS] gameManger is not set; no ads are shown");
        return;
    }
    GetWorld().Ads().Initialize(App_ID, {});
    RequestBanner();
    ShowBannerAd();
    RequestInterstitial();
    _started = true;
}

void showADS::OnFrame() {
    if (!_started) return;
    // The handle is resolved again each frame because being set at the start does not guarantee it
    // later.
    const Stovenic::Managers::GameManager* manager = gameManger.Get();
    if (!manager || !manager->showmeADS) return;
    ShowVideoAd();
    engine::Log::Info("ADS IS SHOWN NOWWW");
}

void showADS::RequestBanner() {
    bannerView = GetWorld().Ads().CreateBanner(Banner_Ad_ID, engine::AdSize::Banner(),
                                               engine::AdPosition::Bottom);
}

void showADS::ShowBannerAd() {
    // RequestBanner fills bannerView, so it has to run first; without a banner this does nothing.
    if (bannerView) bannerView->LoadAd(engine::AdRequest{});
}

void showADS::RequestInterstitial() {
    interstitial = GetWorld().Ads().CreateInterstitial(Video_Ad_ID);
    if (interstitial) interstitial->LoadAd(engine::AdRequest{});
}

void showADS::ShowVideoAd() {
    if (interstitial && interstitial->IsLoaded()) interstitial->Show();
}

STOVENIC_REGISTER_COMPONENT(showADS, "showADS") {
    t.Field("gameManger", &showADS::gameManger);
    t.Field("App_ID", &showADS::App_ID);
    t.Field("Banner_Ad_ID", &showADS::Banner_Ad_ID);
    t.Field("Video_Ad_ID", &showADS::Video_Ad_ID);
}
