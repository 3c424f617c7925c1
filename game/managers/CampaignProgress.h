#pragma once

#include <string_view>

namespace engine {
class Settings;
}

namespace Stovenic::Managers {

// What the player has reached in each level of the campaign, kept in the stored settings (the
// desktop's file, the browser's storage) under "campaign.<scene>.stars" and
// "campaign.<scene>.best", so it survives a damaged file the way every setting does: an
// unreadable file reads as no progress and is kept aside at the next save.
class CampaignProgress {
  public:
    explicit CampaignProgress(engine::Settings& settings) : settings_(settings) {}

    // 0 to 3, and the best final score (0 before the first game over).
    int Stars(std::string_view scene) const;
    int Best(std::string_view scene) const;
    bool HasPlayed(std::string_view scene) const;
    // A game over: keeps the most stars and the best score reached, and saves.
    void Record(std::string_view scene, int score, int stars);

  private:
    engine::Settings& settings_;
};

}  // namespace Stovenic::Managers
