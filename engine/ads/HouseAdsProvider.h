#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ads/AdRect.h"
#include "engine/ads/AdsProvider.h"

namespace engine {

class World;
class HouseBannerAd;
class HouseInterstitialAd;

// Local ads with nothing to fetch: a text strip for the banner and a full-screen panel for the
// interstitial, which it describes for the renderer to paint. Timings are real time advanced by
// the world's frame, so the manual clock gives the same frames every run.
class HouseAdsProvider : public AdsProvider {
  public:
    explicit HouseAdsProvider(const World& world);
    ~HouseAdsProvider() override;

    void Initialize(std::string_view appId, InitializeCallback onInitialized) override;
    bool IsInitialized() const override { return initialized_; }
    std::unique_ptr<BannerAd> CreateBanner(std::string_view adUnitId, AdSize size,
                                           AdPosition position) override;
    std::unique_ptr<InterstitialAd> CreateInterstitial(std::string_view adUnitId) override;
    void Advance(float realDelta) override;
    void Paint(std::vector<AdPaintItem>& out) const override;
    bool BannerArea(AdRect& area) const override;

    const std::string& AppId() const { return appId_; }

    // Real seconds an interstitial takes to load (default 1.5).
    void SetInterstitialLoadDelay(float seconds) { loadDelay_ = seconds < 0.0f ? 0.0f : seconds; }
    float InterstitialLoadDelay() const { return loadDelay_; }
    // Real seconds after which a shown interstitial closes by itself; 0 (default) keeps it open
    // until Close (the simulator and the bot set it).
    void SetInterstitialAutoClose(float seconds) { autoClose_ = seconds < 0.0f ? 0.0f : seconds; }
    float InterstitialAutoClose() const { return autoClose_; }
    void SetBannerText(std::string text) { bannerText_ = std::move(text); }
    void SetInterstitialText(std::string text) { interstitialText_ = std::move(text); }

    // What shows now.
    struct BannerState {
        bool visible = false;
        AdRect rect;
        std::string_view text;
    };
    struct InterstitialState {
        bool loading = false;
        bool loaded = false;
        bool showing = false;
        AdRect rect;  // the whole screen
        std::string_view text;
    };
    // The latest visible banner, if any.
    BannerState Banner() const;
    // The showing interstitial; otherwise the latest one made.
    InterstitialState Interstitial() const;
    // The front end's close button: closes the showing interstitial. False when none shows.
    bool CloseInterstitial();

    std::size_t BannerCount() const { return banners_.size(); }
    std::size_t InterstitialCount() const { return interstitials_.size(); }

  private:
    friend class HouseBannerAd;
    friend class HouseInterstitialAd;
    void Detach(HouseBannerAd* banner);
    void Detach(HouseInterstitialAd* interstitial);
    template <typename Ad>
    static bool Contains(const std::vector<Ad*>& list, const Ad* ad);
    static void PaintBanner(const BannerState& banner, std::vector<AdPaintItem>& out);
    static void PaintInterstitial(const InterstitialState& ad, std::vector<AdPaintItem>& out);

    const World& world_;
    std::string appId_;
    bool initialized_ = false;
    bool initializePending_ = false;
    InitializeCallback onInitialized_;
    float loadDelay_ = 1.5f;
    float autoClose_ = 0.0f;
    std::string bannerText_ = "Hungry for more? New kitchens are on the way!";
    std::string interstitialText_ = "Thanks for cooking with us! Tap to close.";
    std::vector<HouseBannerAd*> banners_;
    std::vector<HouseInterstitialAd*> interstitials_;
    std::vector<HouseBannerAd*> bannerScratch_;
    std::vector<HouseInterstitialAd*> interstitialScratch_;
};

}  // namespace engine
