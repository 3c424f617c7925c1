#pragma once

#include <functional>
#include <memory>
#include <string_view>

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
};

}  // namespace engine
