#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/UiRect.h"

namespace engine {
class World;
}

namespace Stovenic::UI {

// Where the kitchen and what covers it show on the screen, in pixels from the lower-left corner:
// every station and chef (the box of its collider, as the live camera shows it), and every
// element the kitchen must stay clear of (HUD panels, order cards, on-screen controls, the
// banner). The tests that check a player can see the whole kitchen read it; the game does not.
class ScreenLayout {
  public:
    enum class Kind { Station, Chef, Hud, Card, Control, Banner };
    struct Entry {
        Kind kind;
        std::string_view name;  // the object's name; the banner's is "Banner"
        engine::UiRect rect;
        bool shown;  // on screen now (a control may keep its room while hidden)
    };

    static std::string_view KindName(Kind kind);

    void Collect(engine::World& world);
    const std::vector<Entry>& Entries() const { return entries_; }
    // True when `a` and `b` share more than a sliver (a pixel) of area.
    static bool Overlap(const engine::UiRect& a, const engine::UiRect& b);
    // What is wrong with the layout, one line each: a station or chef off the screen or under
    // a shown HUD element, card, control or the banner. Empty when the whole kitchen is clear.
    std::vector<std::string> Faults() const;

  private:
    void CollectKitchen(engine::World& world);
    void CollectCovers(engine::World& world);

    std::vector<Entry> entries_;
    engine::UiRect screen_{};
};

}  // namespace Stovenic::UI
