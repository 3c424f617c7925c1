#include "engine/ads/HouseAdsProvider.h"

#include <algorithm>

#include "engine/ads/HouseBannerAd.h"
#include "engine/ads/HouseInterstitialAd.h"
#include "engine/world/World.h"

namespace engine {

HouseAdsProvider::HouseAdsProvider(const World& world) : world_(world) {
    banners_.reserve(4);
    interstitials_.reserve(4);
    bannerScratch_.reserve(4);
    interstitialScratch_.reserve(4);
}

HouseAdsProvider::~HouseAdsProvider() {
    // Ads may outlive their provider (it was replaced); they then do nothing more.
    for (HouseBannerAd* banner : banners_) banner->Detach();
    for (HouseInterstitialAd* ad : interstitials_) ad->Detach();
}

void HouseAdsProvider::Initialize(std::string_view appId, InitializeCallback onInitialized) {
    appId_.assign(appId);
    onInitialized_ = std::move(onInitialized);
    initializePending_ = true;
}

std::unique_ptr<BannerAd> HouseAdsProvider::CreateBanner(std::string_view adUnitId, AdSize size,
                                                         AdPosition position) {
    auto banner = std::make_unique<HouseBannerAd>(*this, std::string(adUnitId), size, position);
    banners_.push_back(banner.get());
    return banner;
}

std::unique_ptr<InterstitialAd> HouseAdsProvider::CreateInterstitial(std::string_view adUnitId) {
    auto ad = std::make_unique<HouseInterstitialAd>(*this, std::string(adUnitId));
    interstitials_.push_back(ad.get());
    return ad;
}

template <typename Ad>
bool HouseAdsProvider::Contains(const std::vector<Ad*>& list, const Ad* ad) {
    return std::find(list.begin(), list.end(), ad) != list.end();
}

void HouseAdsProvider::Detach(HouseBannerAd* banner) {
    banners_.erase(std::remove(banners_.begin(), banners_.end(), banner), banners_.end());
}

void HouseAdsProvider::Detach(HouseInterstitialAd* interstitial) {
    interstitials_.erase(std::remove(interstitials_.begin(), interstitials_.end(), interstitial),
                         interstitials_.end());
}

void HouseAdsProvider::Advance(float realDelta) {
    if (initializePending_) {
        initializePending_ = false;
        initialized_ = true;
        if (onInitialized_) {
            InitializeCallback callback = std::move(onInitialized_);
            onInitialized_ = nullptr;
            callback(true);
        }
    }
    // Handlers of ad notifications may destroy ads: walk a copy and skip the ones gone.
    bannerScratch_.assign(banners_.begin(), banners_.end());
    for (HouseBannerAd* banner : bannerScratch_)
        if (Contains(banners_, banner)) banner->Advance(realDelta);
    interstitialScratch_.assign(interstitials_.begin(), interstitials_.end());
    for (HouseInterstitialAd* ad : interstitialScratch_)
        if (Contains(interstitials_, ad)) ad->Advance(realDelta);
}

HouseAdsProvider::BannerState HouseAdsProvider::Banner() const {
    for (auto it = banners_.rbegin(); it != banners_.rend(); ++it) {
        if (!(*it)->IsVisible()) continue;
        return BannerState{true, (*it)->RectOn(world_.ScreenWidth(), world_.ScreenHeight()),
                           bannerText_};
    }
    return BannerState{};
}

HouseAdsProvider::InterstitialState HouseAdsProvider::Interstitial() const {
    const HouseInterstitialAd* chosen = nullptr;
    for (const HouseInterstitialAd* ad : interstitials_)
        if (ad->IsShowing()) chosen = ad;
    if (!chosen && !interstitials_.empty()) chosen = interstitials_.back();
    InterstitialState state;
    state.rect = AdRect{0.0f, 0.0f, world_.ScreenWidth(), world_.ScreenHeight()};
    state.text = interstitialText_;
    if (chosen) {
        state.loading = chosen->GetState() == HouseInterstitialAd::State::Loading;
        state.loaded = chosen->IsLoaded();
        state.showing = chosen->IsShowing();
    }
    return state;
}

bool HouseAdsProvider::CloseInterstitial() {
    for (HouseInterstitialAd* ad : interstitials_) {
        if (ad->IsShowing()) {
            ad->Close();
            return true;
        }
    }
    return false;
}

}  // namespace engine
