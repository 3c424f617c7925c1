#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/ads/AdPaintItem.h"
#include "engine/ads/AdRect.h"
#include "engine/ads/AdSize.h"
#include "engine/ads/BannerAd.h"
#include "engine/ads/InterstitialAd.h"

namespace engine {

// The advertising service the game talks to: a platform ad network, or the local house ads.
// Everything runs on the main thread; callbacks and ad notifications arrive from Advance, which
// the world calls every frame on real time.
class AdsProvider {
  public:
    using InitializeCallback = std::function<void(bool success)>;

    virtual ~AdsProvider() = default;

    // Requests may follow at once, before the callback has come.
    virtual void Initialize(std::string_view appId, InitializeCallback onInitialized) = 0;
    virtual bool IsInitialized() const = 0;

    virtual std::unique_ptr<BannerAd> CreateBanner(std::string_view adUnitId, AdSize size,
                                                   AdPosition position) = 0;
    virtual std::unique_ptr<InterstitialAd> CreateInterstitial(std::string_view adUnitId) = 0;

    virtual void Advance(float realDelta) = 0;

    // What the ads put on the screen now, appended to `out` for the renderer to paint over the
    // game. A platform network that shows its own views adds nothing.
    virtual void Paint(std::vector<AdPaintItem>& /*out*/) const {}
    // The screen rectangle a shown banner covers, which the game keeps clear. False: none shows.
    virtual bool BannerArea(AdRect& /*area*/) const { return false; }
};

}  // namespace engine
