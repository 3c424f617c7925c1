#pragma once

#include <memory>
#include <string>

#include "engine/ads/BannerAd.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "game/managers/GameManager.h"

// Puts a banner at the bottom of the screen when the scene starts, loads one interstitial in
// the background and shows it once the game manager reports that the level is over.
class showADS : public engine::Component {
  public:
    // Authored.
    engine::Handle<Stovenic::Managers::GameManager> gameManger;  // whose showmeADS is polled
    std::string App_ID;
    std::string Banner_Ad_ID;
    std::string Video_Ad_ID;

    std::unique_ptr<engine::BannerAd> bannerView;
    std::unique_ptr<engine::InterstitialAd> interstitial;

    void RequestBanner();
    void ShowBannerAd();
    void RequestInterstitial();
    // Shows the interstitial if it has loaded; otherwise does nothing.
    void ShowVideoAd();

  protected:
    void OnFirstFrame() override;
    void OnFrame() override;

  private:
    bool _started = false;
};
