#pragma once

#include <string>

#include "engine/ads/AdRequest.h"
#include "engine/event/Event.h"

namespace engine {

// A full-screen ad made by an ads provider and owned by the code that asked for it. It loads in
// the background; once loaded it can be shown once (IsLoaded is false again after Show).
class InterstitialAd {
  public:
    explicit InterstitialAd(std::string adUnitId) : adUnitId_(std::move(adUnitId)) {}
    virtual ~InterstitialAd() = default;
    InterstitialAd(const InterstitialAd&) = delete;
    InterstitialAd& operator=(const InterstitialAd&) = delete;

    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    // Shows the loaded ad; false (and nothing happens) when it is not loaded.
    virtual bool Show() = 0;
    virtual bool IsShowing() const = 0;
    // Closes a showing ad (the player's close button).
    virtual void Close() = 0;
    // Removes the ad for good; the object stays valid but does nothing more.
    virtual void Destroy() = 0;

    const std::string& AdUnitId() const { return adUnitId_; }

    Event<> OnAdLoaded;
    Event<> OnAdFailedToLoad;
    Event<> OnAdOpened;
    Event<> OnAdClosed;

  private:
    std::string adUnitId_;
};

}  // namespace engine
