#pragma once

#include <string>

#include "engine/ads/AdRequest.h"
#include "engine/event/Event.h"

namespace engine {

// A banner view made by an ads provider and owned by the code that asked for it. Loading it
// fetches an ad and shows it by itself; destroying the object removes it from the screen.
class BannerAd {
  public:
    explicit BannerAd(std::string adUnitId) : adUnitId_(std::move(adUnitId)) {}
    virtual ~BannerAd() = default;
    BannerAd(const BannerAd&) = delete;
    BannerAd& operator=(const BannerAd&) = delete;

    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual bool IsVisible() const = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // Removes the banner for good; the object stays valid but does nothing more.
    virtual void Destroy() = 0;

    const std::string& AdUnitId() const { return adUnitId_; }

    Event<> OnAdLoaded;
    Event<> OnAdFailedToLoad;

  private:
    std::string adUnitId_;
};

}  // namespace engine
