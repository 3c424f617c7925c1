/*
 * Tests the kitchen layout format from text to built scene. The parser tests feed it a good layout
 * and a table of broken ones, and compare the reported place and message. The shipped-levels test
 * parses each level file for the expected tiles, loads the scene of the same name into the world,
 * and compares the stations, level record and order manager found there with the parsed layout.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/content/ContentDirectory.h"
#include "engine/content/SceneLoader.h"
#include "engine/scene/Scene.h"
#include "game/appliances/ChoppingBoard.h"
#include "game/appliances/CookingPot.h"
#include "game/appliances/DeliverCountertop.h"
#include "game/appliances/DishTray.h"
#include "game/appliances/Hob.h"
#include "game/appliances/IngredientCrate.h"
#include "game/appliances/Plate.h"
#include "game/appliances/Sink.h"
#include "game/data/KitchenLayout.h"
#include "game/managers/GameManager.h"
#include "game/managers/OrderManager.h"
#include "game/player/PlayerController.h"
#include "play/GameScenes.h"
#include "tests/support/WorldFixture.h"

namespace {

using Stovenic::Data::KitchenLayout;

// The path starts from a macro that must be defined when this is compiled, so the tests do not
// depend on the working directory.
std::filesystem::path ContentDir() {
    return std::filesystem::path(STOVENIC_SOURCE_DIR) / "content";
}

const char* const kHeader =
    "name: Test\n"
    "recipes: recipe.tomato_soup\n"
    "duration: 60\n"
    "stars: 10 20 30\n"
    "layout:\n";  // the grid's first row is line 6

// A small playable kitchen; the cases below break one thing each.
const char* const kGood =
    "#TBHX#\n"
    "C.1..S\n"
    "P...2D\n"
    "######\n";

// One faulty layout and the error it must give. The place is compared in full, while the message
// only has to contain the given text, so its wording around that can change.
struct BadLayout {
    const char* what;
    std::string header;
    std::string grid;
    const char* where;
    const char* message;
};

// The parameterised tests need a suite name of their own, since GoogleTest does not allow TEST and
// TEST_P to share one.
class KitchenLayoutParseTest : public ::testing::TestWithParam<BadLayout> {};

TEST(KitchenLayoutTest, ReadsTheHeaderAndTheGrid) {
    KitchenLayout layout;
    engine::ContentError error;
    ASSERT_TRUE(KitchenLayout::Parse(std::string(kHeader) + kGood, layout, error)) << error.Text();
    EXPECT_EQ(layout.name, "Test");
    EXPECT_EQ(layout.recipes, std::vector<std::string>{"recipe.tomato_soup"});
    EXPECT_EQ(layout.duration, 60);
    EXPECT_EQ(layout.stars[2], 30);
    EXPECT_EQ(layout.Width(), 6);
    EXPECT_EQ(layout.Depth(), 4);
    // At takes the row first and then the column, both from zero: row 0 is "#TBHX#", whose index 3
    // is H.
    EXPECT_EQ(layout.At(0, 3), KitchenLayout::Tile::Hob);
    EXPECT_EQ(layout.Where(1, 2), "line 7 (row 2), column 3");
}

TEST_P(KitchenLayoutParseTest, NamesTheLineAndColumnOfTheFault) {
    const BadLayout& c = GetParam();
    KitchenLayout layout;
    engine::ContentError error;
    EXPECT_FALSE(KitchenLayout::Parse(c.header + c.grid, layout, error)) << c.what;
    EXPECT_EQ(error.where, c.where) << c.what << ": " << error.Text();
    EXPECT_NE(error.message.find(c.message), std::string::npos) << c.what << ": " << error.Text();
}

INSTANTIATE_TEST_SUITE_P(
    Faults, KitchenLayoutParseTest,
    ::testing::Values(
        BadLayout{"unknown tile", kHeader, "#TBHX#\nC.1.zS\nP...2D\n######\n",
                  "line 7 (row 2), column 5", "unknown tile 'z'"},
        BadLayout{"no delivery", kHeader, "#TBHC#\nC.1..S\nP...2D\n######\n", "layout",
                  "no delivery counter"},
        BadLayout{"no chef 2", kHeader, "#TBHX#\nC.1..S\nP....D\n######\n", "layout", "no chef 2"},
        BadLayout{"two chef 3s", kHeader, "#TBHX#\nC31.3S\nP...2D\n######\n", "layout",
                  "more than one chef 3"},
        BadLayout{"chef 4 alone", kHeader, "#TBHX#\nC.1.4S\nP...2D\n######\n", "layout",
                  "needs a chef 3"},
        BadLayout{"two dish trays", kHeader, "#TBHX#\nC.1..S\nP...2D\n####D#\n", "layout",
                  "more than one dish tray"},
        BadLayout{"walled-in board", kHeader, "#TH#X##\nC.1#..S\nP.#B#.D\n#..#2.#\n#######\n",
                  "line 8 (row 3), column 4", "no chef can reach this chopping board"},
        BadLayout{"open edge", kHeader, "#TBHX#\nC.1..S\nP...2D\n###.##\n",
                  "line 9 (row 4), column 4", "floor on the kitchen's edge"},
        BadLayout{"short row", kHeader, "#TBHX#\nC.1..S\nP..2D\n######\n", "line 8",
                  "5 tiles long"},
        BadLayout{"unknown key", "name: Test\nspeed: 3\n", kGood, "line 2",
                  "unknown key \"speed\""},
        BadLayout{"falling stars", "name: T\nrecipes: r\nduration: 60\nstars: 30 20 10\nlayout:\n",
                  kGood, "line 4", "must not fall"},
        BadLayout{"no stars", "name: T\nrecipes: r\nduration: 60\nlayout:\n", kGood, "header",
                  "no \"stars:\" line"}));

// Every shipped layout, built the way the front ends build it: each tile's station stands on
// its tile, and the header reaches the level record and the order manager.
class ShippedLevelsTest : public testsupport::WorldFixture {
  protected:
    template <typename T>
    std::vector<engine::Vec3> PositionsOf() {
        std::vector<T*> found;
        // Only active objects are found, so a station that was built but left inactive counts as
        // missing.
        world.GetScene().FindAllActive(found);
        std::vector<engine::Vec3> positions;
        for (T* t : found) positions.push_back(t->transform()->Position());
        return positions;
    }
    template <typename T>
    void ExpectAt(const std::vector<engine::Vec3>& tiles, const char* what,
                  const std::string& level) {
        std::vector<engine::Vec3> positions = PositionsOf<T>();
        // The counts are compared first. Tiles lie a whole unit apart, so no station can match two
        // of them, and equal counts with every tile found mean one station per tile. The assertion
        // leaves only this helper; the calling test goes on.
        ASSERT_EQ(positions.size(), tiles.size()) << level << ": " << what;
        for (engine::Vec3 tile : tiles) {
            bool found = false;
            for (engine::Vec3 p : positions)
                found |= std::abs(p.x - tile.x) < 0.01f && std::abs(p.z - tile.z) < 0.01f;
            EXPECT_TRUE(found) << level << ": no " << what << " at " << tile.x << ", " << tile.z;
        }
    }
};

TEST_F(ShippedLevelsTest, EveryTileBecomesItsStation) {
    engine::ContentDirectory content(ContentDir());
    const std::vector<engine::SceneEntry> scenes =
        engine::SceneLoader::Entries(ContentDir(), "levels", ".kitchen");
    // The build list is set before the loop because the levels are then loaded by name.
    world.SetBuildList(play::GameScenes(ContentDir()));
    int layouts = 0;
    for (const engine::SceneEntry& scene : scenes) {
        ++layouts;
        std::string text, why;
        ASSERT_TRUE(content.Read("levels/" + scene.name + ".kitchen", text, why)) << why;
        KitchenLayout layout;
        engine::ContentError error;
        ASSERT_TRUE(KitchenLayout::Parse(text, layout, error)) << error.Text();
        // The counts below hold only if loading a level leaves no stations of the previous one
        // behind.
        ASSERT_TRUE(world.LoadSceneNow(scene.name)) << scene.name;

        std::vector<engine::Vec3> crates, boards, hobs, plates, sinks, deliveries, chefs;
        for (int r = 0; r < layout.Depth(); ++r)
            for (int c = 0; c < layout.Width(); ++c) {
                // The grid is centred on the origin with whole-number division, and row 0 has the
                // largest z. In a kitchen 6 wide and 4 deep, row 0, column 3 lies at x = 3 - 3 = 0
                // and z = 2 - 0 = 2. This must match the placing done by the scene builder.
                const engine::Vec3 at{static_cast<float>(c - layout.Width() / 2), 0.0f,
                                      static_cast<float>(layout.Depth() / 2 - r)};
                switch (layout.At(r, c)) {
                    case KitchenLayout::Tile::CrateOnion:
                    case KitchenLayout::Tile::CrateTomato:
                    case KitchenLayout::Tile::CrateMushroom:
                        crates.push_back(at);
                        break;
                    case KitchenLayout::Tile::Board:
                        boards.push_back(at);
                        break;
                    case KitchenLayout::Tile::Hob:
                        hobs.push_back(at);
                        break;
                    case KitchenLayout::Tile::PlateCounter:
                        plates.push_back(at);
                        break;
                    case KitchenLayout::Tile::Sink:
                        sinks.push_back(at);
                        break;
                    case KitchenLayout::Tile::Delivery:
                        deliveries.push_back(at);
                        break;
                    // Only chefs 1 and 2 are expected as player controllers; tiles for further
                    // chefs fall to the default case, so a controller built for one would upset
                    // the count.
                    case KitchenLayout::Tile::Chef1:
                    case KitchenLayout::Tile::Chef2:
                        chefs.push_back(at);
                        break;
                    default:
                        break;
                }
            }
        using namespace Stovenic::Appliances;
        ExpectAt<IngredientCrate>(crates, "crate", scene.name);
        ExpectAt<ChoppingBoard>(boards, "board", scene.name);
        ExpectAt<Hob>(hobs, "hob", scene.name);
        ExpectAt<Sink>(sinks, "sink", scene.name);
        ExpectAt<DeliverCountertop>(deliveries, "delivery counter", scene.name);
        ExpectAt<Stovenic::Player::PlayerController>(chefs, "chef", scene.name);
        // Plates and pots are only counted, one for each plate counter and one for each hob,
        // because they rest on a station and not on the tile itself.
        EXPECT_EQ(PositionsOf<Plate>().size(), plates.size()) << scene.name;
        EXPECT_EQ(PositionsOf<Stovenic::Appliances::CookingPot>().size(), hobs.size())
            << scene.name;

        std::vector<Stovenic::Managers::GameManager*> managers;
        world.GetScene().FindAllActive(managers);
        ASSERT_EQ(managers.size(), 1u);
        const Stovenic::Data::LevelData* level = managers[0]->level1.Get();
        // Fatal, because the record is dereferenced in the checks that follow.
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->levelName, layout.name);
        EXPECT_EQ(level->durationTime, layout.duration);
        EXPECT_EQ(level->orders.size(), layout.recipes.size());
        // The stars are stored from index 0, so the second threshold is stars[1].
        EXPECT_EQ(level->star2Score, layout.stars[1]);
        std::vector<Stovenic::Managers::OrderManager*> orders;
        world.GetScene().FindAllActive(orders);
        ASSERT_EQ(orders.size(), 1u);
        // The test header above parses without a line for the interval or the order limit, so
        // these values can also be the parser's defaults; they must reach the order manager either
        // way.
        EXPECT_FLOAT_EQ(orders[0]->spawnIntervalBetweenOrders, layout.interval);
        EXPECT_EQ(orders[0]->maxConcurrentOrders, layout.maxOrders);
    }
    // Without a lower bound the test would pass with no level files found, as the loop would never
    // run.
    EXPECT_GE(layouts, 5);
}

}  // namespace
