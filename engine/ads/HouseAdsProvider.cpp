/*
 * Keeps local ads in two lists of raw pointers, in creation order, while the callers own the ad
 * objects. Each frame Advance reports a pending initialization, then moves the banners and after
 * them the interstitials forward, and their notifications are raised from there. Banner and
 * Interstitial condense the lists into small states, which Paint turns into paint items and
 * BannerArea into a rectangle. An ad and its provider point at each other, so whichever goes first
 * has to clear the other's pointer through Detach.
 */
#include "engine/ads/HouseAdsProvider.h"

#include <algorithm>
#include <string_view>

#include "engine/ads/HouseBannerAd.h"
#include "engine/ads/HouseInterstitialAd.h"
#include "engine/world/World.h"

namespace engine {

namespace {
constexpr Color kGold{1.0f, 0.75f, 0.2f, 1.0f};
constexpr Color kInk{0.1f, 0.1f, 0.2f, 1.0f};  // dark text on light marks
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
}  // namespace

// Room for four of each kind, in the lists and in the copies Advance makes, so these vectors do
// not allocate during frames until a fifth ad exists.
HouseAdsProvider::HouseAdsProvider(const World& world) : world_(world) {
    banners_.reserve(4);
    interstitials_.reserve(4);
    bannerScratch_.reserve(4);
    interstitialScratch_.reserve(4);
}

// Deletes no ad, since the callers own them. Clearing their back pointers matters because an ad's
// destructor calls Detach on its provider whenever that pointer is set.
HouseAdsProvider::~HouseAdsProvider() {
    // Ads may outlive their provider (it was replaced); they then do nothing more.
    for (HouseBannerAd* banner : banners_) banner->Detach();
    for (HouseInterstitialAd* ad : interstitials_) ad->Detach();
}

// Only records the request; the callback runs from the next Advance, never from inside this call.
// A second call before then replaces the first callback, which is dropped without being run.
void HouseAdsProvider::Initialize(std::string_view appId, InitializeCallback onInitialized) {
    appId_.assign(appId);
    onInitialized_ = std::move(onInitialized);
    initializePending_ = true;
}

std::unique_ptr<BannerAd> HouseAdsProvider::CreateBanner(std::string_view adUnitId, AdSize size,
                                                         AdPosition position) {
    auto banner = std::make_unique<HouseBannerAd>(*this, std::string(adUnitId), size, position);
    // Appending keeps the list in creation order, which Banner and Interstitial rely on to find
    // the latest ad. The pointer stays until the ad is destroyed and calls Detach.
    banners_.push_back(banner.get());
    return banner;
}

std::unique_ptr<InterstitialAd> HouseAdsProvider::CreateInterstitial(std::string_view adUnitId) {
    auto ad = std::make_unique<HouseInterstitialAd>(*this, std::string(adUnitId));
    interstitials_.push_back(ad.get());
    return ad;
}

// Compares addresses without reading through them, so it may be asked about an ad that has already
// been deleted.
template <typename Ad>
bool HouseAdsProvider::Contains(const std::vector<Ad*>& list, const Ad* ad) {
    return std::find(list.begin(), list.end(), ad) != list.end();
}

// Does nothing if the banner is not listed. It may run while Advance is notifying, which is why
// Advance does not iterate over banners_ itself.
void HouseAdsProvider::Detach(HouseBannerAd* banner) {
    banners_.erase(std::remove(banners_.begin(), banners_.end(), banner), banners_.end());
}

void HouseAdsProvider::Detach(HouseInterstitialAd* interstitial) {
    interstitials_.erase(std::remove(interstitials_.begin(), interstitials_.end(), interstitial),
                         interstitials_.end());
}

void HouseAdsProvider::Advance(float realDelta) {
    if (initializePending_) {
        // The flag is cleared and the callback moved out before the call, so a handler that calls
        // Initialize again leaves a fresh request for the next frame instead of having it wiped
        // here.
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
    // Copied only after the banners have run, so an interstitial created by a banner's handler is
    // advanced in this same frame, while one created by an interstitial's handler waits for the
    // next.
    interstitialScratch_.assign(interstitials_.begin(), interstitials_.end());
    for (HouseInterstitialAd* ad : interstitialScratch_)
        if (Contains(interstitials_, ad)) ad->Advance(realDelta);
}

HouseAdsProvider::BannerState HouseAdsProvider::Banner() const {
    // Walks backwards because the newest banner is at the end; older visible ones are neither
    // reported nor painted.
    for (auto it = banners_.rbegin(); it != banners_.rend(); ++it) {
        if (!(*it)->IsVisible()) continue;
        // The rectangle is worked out from the current screen size at each call, so it follows a
        // resize. The text is a view into bannerText_ and is valid until that string changes.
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
    // With no interstitial at all the three flags stay false, but the rectangle and text are
    // filled in all the same.
    if (chosen) {
        state.loading = chosen->GetState() == HouseInterstitialAd::State::Loading;
        state.loaded = chosen->IsLoaded();
        state.showing = chosen->IsShowing();
    }
    return state;
}

void HouseAdsProvider::Paint(std::vector<AdPaintItem>& out) const {
    // The banner goes first, so a showing interstitial is painted over it.
    if (const BannerState banner = Banner(); banner.visible) PaintBanner(banner, out);
    if (const InterstitialState ad = Interstitial(); ad.showing) PaintInterstitial(ad, out);
}

bool HouseAdsProvider::BannerArea(AdRect& area) const {
    const BannerState banner = Banner();
    // The caller's rectangle is left untouched when no banner is visible.
    if (banner.visible) area = banner.rect;
    return banner.visible;
}

// A dark strip with a gold top edge, the text across it and a gold "AD" tag at its left end.
void HouseAdsProvider::PaintBanner(const BannerState& banner, std::vector<AdPaintItem>& out) {
    const AdRect& r = banner.rect;
    out.push_back(AdPaintItem::Fill(r, Color{0.1f, 0.12f, 0.2f, 0.92f}));
    out.push_back(AdPaintItem::Fill({r.x, r.y + r.height - 2.0f, r.width, 2.0f}, kGold));
    // For a strip 50 pixels high this gives 21, so the tag is 33.6 wide and 25 high, centred
    // vertically. The clamp keeps the lettering between 10 and 40 on very thin or tall strips.
    const float tagSize = std::clamp(r.height * 0.42f, 10.0f, 40.0f);
    const AdRect tag{r.x + 8.0f, r.y + r.height * 0.25f, tagSize * 1.6f, r.height * 0.5f};
    // The text keeps clear of the tag on both sides and shrinks until it fits between.
    AdPaintItem text = AdPaintItem::Text(banner.text, tagSize, r, kWhite);
    // The 16 is the tag's left margin of 8 plus a gap of 8. It is taken off both sides because the
    // text is centred: a strip 360 wide with a 33.6 tag leaves 260.8.
    text.fitWidth = r.width - 2.0f * (tag.width + 16.0f);
    out.push_back(text);
    out.push_back(AdPaintItem::Picture("panel", tag, kGold));
    out.push_back(AdPaintItem::Text("AD", tagSize * 0.7f, tag, kInk));
}

// A dark screen with the text on an orange card in the middle and a round close mark in the
// top right corner.
void HouseAdsProvider::PaintInterstitial(const InterstitialState& ad,
                                         std::vector<AdPaintItem>& out) {
    const AdRect& r = ad.rect;
    out.push_back(AdPaintItem::Fill(r, Color{0.08f, 0.1f, 0.18f, 0.96f}));
    const float size = std::clamp(r.height * 0.06f, 14.0f, 64.0f);
    // Margins of 15% at the sides and 30% above and below centre the card.
    const AdRect card{r.x + r.width * 0.15f, r.y + r.height * 0.3f, r.width * 0.7f,
                      r.height * 0.4f};
    out.push_back(AdPaintItem::Picture("card", card, Color{1.0f, 0.6f, 0.2f, 1.0f}));
    AdPaintItem text = AdPaintItem::Text(ad.text, size * 0.8f, card, kWhite);
    text.outline = Color32{60, 20, 0, 255};
    text.outlineWidth = 0.3f;
    out.push_back(text);
    // Placed and sized by the text size: at 48 the mark is 67.2 across and starts 96 from the
    // right and top edges, leaving a gap of 28.8 to each.
    const AdRect close{r.x + r.width - size * 2.0f, r.y + r.height - size * 2.0f, size * 1.4f,
                       size * 1.4f};
    out.push_back(AdPaintItem::Picture("circle", close, Color{1, 1, 1, 0.9f}));
    out.push_back(AdPaintItem::Text("X", size * 0.9f, close, kInk));
}

bool HouseAdsProvider::CloseInterstitial() {
    for (HouseInterstitialAd* ad : interstitials_) {
        if (ad->IsShowing()) {
            // Returns straight after Close, because an OnAdClosed handler may destroy ads and so
            // change the list being walked.
            ad->Close();
            return true;
        }
    }
    return false;
}

}  // namespace engine
