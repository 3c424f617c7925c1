#include "engine/ads/HouseBannerAd.h"

#include <algorithm>

#include "engine/ads/HouseAdsProvider.h"

namespace engine {

HouseBannerAd::HouseBannerAd(HouseAdsProvider& provider, std::string adUnitId, AdSize size,
                             AdPosition position)
    : BannerAd(std::move(adUnitId)), provider_(&provider), size_(size), position_(position) {}

HouseBannerAd::~HouseBannerAd() {
    if (provider_) provider_->Detach(this);
}

void HouseBannerAd::LoadAd(const AdRequest&) {
    if (destroyed_ || loaded_) return;
    loading_ = true;
}

void HouseBannerAd::Destroy() {
    destroyed_ = true;
    loading_ = false;
    if (provider_) provider_->Detach(this);
    provider_ = nullptr;
}

AdRect HouseBannerAd::RectOn(float screenWidth, float screenHeight) const {
    // Points to pixels as on a phone: 360 points across the short side of the screen.
    const float scale = std::min(screenWidth, screenHeight) / 360.0f;
    const float height = size_.height * scale;
    const float y = position_ == AdPosition::Bottom ? 0.0f : screenHeight - height;
    return AdRect{0.0f, y, screenWidth, height};
}

void HouseBannerAd::Advance(float) {
    if (!loading_) return;
    // House ads have nothing to fetch: the banner is there one frame after it was asked for.
    loading_ = false;
    loaded_ = true;
    OnAdLoaded.Raise();  // last: a handler may destroy this banner
}

}  // namespace engine
