/*
 * Runs an interstitial through its states: LoadAd starts loading, Advance completes it after the
 * provider's delay, Show opens it, and Close or the auto-close time ends it. Every transition
 * resets the shared timer except Destroy, which is final.
 */
#include "engine/ads/HouseInterstitialAd.h"

#include "engine/ads/HouseAdsProvider.h"

namespace engine {

HouseInterstitialAd::HouseInterstitialAd(HouseAdsProvider& provider, std::string adUnitId)
    : InterstitialAd(std::move(adUnitId)), provider_(&provider) {}

HouseInterstitialAd::~HouseInterstitialAd() {
    if (provider_) provider_->Detach(this);
}

void HouseInterstitialAd::LoadAd(const AdRequest&) {
    // A closed ad may load again, so one object can serve several showings.
    if (state_ != State::Idle && state_ != State::Closed) return;  // loading, loaded or showing
    state_ = State::Loading;
    elapsed_ = 0.0;
}

bool HouseInterstitialAd::Show() {
    if (state_ != State::Loaded) return false;
    // The state changes before the event, so handlers already see the ad as showing.
    state_ = State::Showing;
    elapsed_ = 0.0;
    OnAdOpened.Raise();
    return true;
}

void HouseInterstitialAd::Close() {
    if (state_ != State::Showing) return;
    state_ = State::Closed;
    elapsed_ = 0.0;
    OnAdClosed.Raise();
}

void HouseInterstitialAd::Destroy() {
    // No other method leaves this state, and OnAdClosed is not raised even if the ad was showing.
    state_ = State::Destroyed;
    if (provider_) provider_->Detach(this);
    provider_ = nullptr;
}

void HouseInterstitialAd::Advance(float realDelta) {
    if (!provider_) return;
    // Small tolerance: a delay of 1.5 s is over after 90 frames of 1/60 s despite rounding.
    constexpr double kSlack = 1e-6;
    if (state_ == State::Loading) {
        elapsed_ += realDelta;
        // With a delay of 0 the ad is loaded at the first Advance after LoadAd.
        if (elapsed_ + kSlack >= provider_->InterstitialLoadDelay()) {
            state_ = State::Loaded;
            elapsed_ = 0.0;
            OnAdLoaded.Raise();  // last: a handler may destroy this ad
        }
    } else if (state_ == State::Showing) {
        elapsed_ += realDelta;
        const float autoClose = provider_->InterstitialAutoClose();
        if (autoClose > 0.0f && elapsed_ + kSlack >= autoClose) Close();
    }
}

}  // namespace engine
