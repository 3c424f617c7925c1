/*
 * Stores each scene's best score and stars as floats in the settings and reads them back as
 * bounded whole numbers. Record compares a new result with what those readers return. The presence
 * of the best score's key also marks the scene as played.
 */
#include "game/managers/CampaignProgress.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/io/Settings.h"

namespace Stovenic::Managers {

namespace {

std::string Key(std::string_view scene, std::string_view what) {
    std::string key = "campaign.";
    return key.append(scene).append(1, '.').append(what);
}

// A stored value read back as a whole number in a range; anything else counts as nothing.
int Whole(const engine::Settings& settings, const std::string& key, int low, int high) {
    const float value = settings.GetFloat(key, 0.0f);
    // NaN would pass through the clamp unchanged and has no whole number to round to.
    if (!std::isfinite(value)) return 0;
    // Clamped before rounding: 7 stored stars read as 3, and 1.4 as 1.
    return static_cast<int>(
        std::lround(std::clamp(value, static_cast<float>(low), static_cast<float>(high))));
}

}  // namespace

int CampaignProgress::Stars(std::string_view scene) const {
    return Whole(settings_, Key(scene, "stars"), 0, 3);
}

int CampaignProgress::Best(std::string_view scene) const {
    return Whole(settings_, Key(scene, "best"), -1000000, 1000000);
}

bool CampaignProgress::HasPlayed(std::string_view scene) const {
    return settings_.HasKey(Key(scene, "best"));
}

void CampaignProgress::Record(std::string_view scene, int score, int stars) {
    const std::string best = Key(scene, "best");
    // The key test lets a first score of 0 or less be stored: -30 does not beat the 0 that Best
    // gives for a missing key, yet it must mark the scene as played.
    if (!HasPlayed(scene) || score > Best(scene))
        settings_.SetFloat(best, static_cast<float>(score));
    if (stars > Stars(scene)) settings_.SetFloat(Key(scene, "stars"), static_cast<float>(stars));
    settings_.Save();
}

}  // namespace Stovenic::Managers
