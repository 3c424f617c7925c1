#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/ContentError.h"

namespace Stovenic::Data {

// A kitchen written as text: a few header lines naming the level, then a grid with one
// character a tile. The grid's first row is the back of the kitchen (far from the camera).
//
//   name: First Shift
//   recipes: recipe.tomato_soup
//   duration: 150
//   stars: 40 80 120
//   interval: 30
//   extra: 20
//   max orders: 2
//   layout:
//   #TBBH#
//   C.1..X
//   ...
//
// Reading checks what makes a kitchen playable and names the line and column of the first
// fault: an unknown tile, rows of different lengths, floor on the kitchen's edge, no chef 1 or
// 2, no delivery counter, not exactly one dish tray, a station no chef can walk up to.
class KitchenLayout {
  public:
    enum class Tile : std::uint8_t {
        Floor,
        Chef1,
        Chef2,
        Wall,
        Counter,
        PlateCounter,
        CrateOnion,
        CrateTomato,
        CrateMushroom,
        Board,
        Hob,
        Sink,
        DishTray,
        Delivery,
        Trash,
        Extinguisher,
        Chef3,  // chefs three and four: room for more players in a shared game
        Chef4,
    };
    struct TileKind {
        char symbol;
        Tile tile;
        const char* blueprint;  // the part of the parts file it is built from; nullptr: floor
        const char* name;       // how objects and messages call it
    };
    // Every tile a layout may hold, with its character.
    static const std::vector<TileKind>& Kinds();
    static const TileKind* KindOf(char symbol);
    static const TileKind& KindOf(Tile tile);

    std::string name;
    std::vector<std::string> recipes;  // record ids
    int duration = 0;
    std::array<int, 3> stars{};
    float interval = 15.0f;  // seconds between two order attempts
    float extra = 20.0f;     // extra order time for each order already waiting
    int maxOrders = 5;
    std::string parts = "levels/parts.json";  // where the tiles' objects are described
    std::vector<std::string> rows;
    int firstRowLine = 0;  // the file line of the grid's first row

    int Width() const { return rows.empty() ? 0 : static_cast<int>(rows.front().size()); }
    int Depth() const { return static_cast<int>(rows.size()); }
    Tile At(int row, int column) const { return KindOf(rows[row][column])->tile; }
    static bool IsWalkable(Tile tile) { return tile == Tile::Floor || IsChef(tile); }
    static bool IsChef(Tile tile) {
        return tile == Tile::Chef1 || tile == Tile::Chef2 || tile == Tile::Chef3 ||
               tile == Tile::Chef4;
    }
    // The chef starts the grid holds: two to four.
    int ChefStarts() const;
    // "line 12 (row 3), column 4" for the tile at the 0-based row and column.
    std::string Where(int row, int column) const;

    // False with `error.where` and `error.message` saying what is wrong.
    static bool Parse(std::string_view text, KitchenLayout& out, engine::ContentError& error);

  private:
    bool ReadHeaderLine(std::string_view key, std::string_view value, int line,
                        engine::ContentError& error);
    bool CheckGrid(engine::ContentError& error) const;
    bool CheckReach(engine::ContentError& error) const;
};

}  // namespace Stovenic::Data
