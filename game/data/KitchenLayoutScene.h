#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/content/ContentError.h"
#include "engine/content/ContentSource.h"
#include "game/data/KitchenLayout.h"

namespace Stovenic::Data {

// Turns a kitchen layout (a ".kitchen" file) into the scene a content file describes: the
// managers, cameras and HUD every kitchen shares, a floor and walls around the grid, one station
// a tile and the two chefs. Each tile is built from its blueprint in the parts file
// ("levels/parts.json" unless the header names another): an object whose ids and references
// starting with "@" belong to the tile, so "@.slot" becomes the tile's own slot. The level record
// gets the id "level"; chef 1, chef 2 and the dish tray get the ids "chef1", "chef2" and
// "dishTray" that the shared objects refer to.
//
// Chefs three and four are built only for a shared game that seats them; the solo game and a
// game of two get the same scene as a layout without them. The input controller is told how many
// chefs the layout declares and their colours, so the join screen can offer every place.
class KitchenLayoutScene {
  public:
    static constexpr std::string_view kEnding = ".kitchen";

    // The content loader's form for ".kitchen" files.
    static bool Translate(std::string_view fileName, const std::string& text,
                          const engine::ContentSource& source, nlohmann::json& out,
                          engine::ContentError& error);
    // The scene of `layout`, made of `parts`.
    static bool Build(const KitchenLayout& layout, const nlohmann::json& parts, nlohmann::json& out,
                      engine::ContentError& error);

    // The players of the shared game the next kitchen is built for (0: the solo game).
    static void SetPlayers(int players) { _players = players; }

  private:
    static bool Builds(KitchenLayout::Tile chef);
    static inline int _players = 0;
};

}  // namespace Stovenic::Data
