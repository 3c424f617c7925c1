#pragma once

#include <string>

#include "engine/ads/InterstitialAd.h"

namespace engine {

class HouseAdsProvider;

// A house interstitial: a full-screen panel. Loading takes the provider's load delay of real
// time; once shown it stays until closed, or until the provider's auto-close time has passed.
class HouseInterstitialAd : public InterstitialAd {
  public:
    enum class State { Idle, Loading, Loaded, Showing, Closed, Destroyed };

    HouseInterstitialAd(HouseAdsProvider& provider, std::string adUnitId);
    ~HouseInterstitialAd() override;

    void LoadAd(const AdRequest& request) override;
    bool IsLoaded() const override { return state_ == State::Loaded; }
    bool Show() override;
    bool IsShowing() const override { return state_ == State::Showing; }
    void Close() override;
    void Destroy() override;

    State GetState() const { return state_; }
    // Real seconds spent loading so far, or shown so far, in the current state.
    double Elapsed() const { return elapsed_; }

  private:
    friend class HouseAdsProvider;
    void Advance(float realDelta);
    void Detach() { provider_ = nullptr; }

    HouseAdsProvider* provider_;
    State state_ = State::Idle;
    double elapsed_ = 0.0;
};

}  // namespace engine
