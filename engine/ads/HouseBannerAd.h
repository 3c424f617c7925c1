#pragma once

#include <string>

#include "engine/ads/AdRect.h"
#include "engine/ads/AdSize.h"
#include "engine/ads/BannerAd.h"

namespace engine {

class HouseAdsProvider;

// A house banner: a strip across the screen at its edge, showing the provider's banner text.
// It finishes loading at the provider's next Advance and then shows itself.
class HouseBannerAd : public BannerAd {
  public:
    HouseBannerAd(HouseAdsProvider& provider, std::string adUnitId, AdSize size,
                  AdPosition position);
    ~HouseBannerAd() override;

    void LoadAd(const AdRequest& request) override;
    bool IsLoaded() const override { return loaded_; }
    bool IsVisible() const override { return loaded_ && wantVisible_ && !destroyed_; }
    void Show() override { wantVisible_ = true; }
    void Hide() override { wantVisible_ = false; }
    void Destroy() override;

    AdSize Size() const { return size_; }
    AdPosition Position() const { return position_; }
    // The strip on a screen of this size: full width, the banner's height scaled to the screen.
    AdRect RectOn(float screenWidth, float screenHeight) const;

  private:
    friend class HouseAdsProvider;
    void Advance(float realDelta);
    void Detach() { provider_ = nullptr; }

    HouseAdsProvider* provider_;
    AdSize size_;
    AdPosition position_;
    bool loading_ = false;
    bool loaded_ = false;
    bool wantVisible_ = true;
    bool destroyed_ = false;
};

}  // namespace engine
