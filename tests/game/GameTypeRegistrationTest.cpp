/*
 * Looks up game types by name in the type registry, as content loading depends on those names, and
 * checks their kind and fields. One parameterised test runs once per row of the table at its
 * instantiation, so covering another type means adding a row. A separate test creates an
 * ingredient record through the registry and checks the values it has before any content is
 * applied.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/reflect/TypeRegistry.h"
#include "game/data/IngredientData.h"

namespace {

// Content files name types and fields exactly so; a misspelt registration loses authored values.
struct Registration {
    const char* type;
    engine::TypeInfo::Kind kind;
    // Names that must be found. Further registered fields go unnoticed, and an empty list checks
    // only the type and its kind.
    std::vector<std::string> fields;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Registration; without it a failing case would print the parameter as raw bytes.
void PrintTo(const Registration& r, std::ostream* os) { *os << r.type; }

class GameTypeRegistrationTest : public ::testing::TestWithParam<Registration> {};

TEST_P(GameTypeRegistrationTest, IsRegisteredWithItsAuthoredFields) {
    const Registration& r = GetParam();
    const engine::TypeInfo* info = engine::TypeRegistry::Find(r.type);
    // Stops the case here for an unknown type, since the lines below dereference the result.
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GetKind(), r.kind);
    // A missing field does not end the loop, so one run reports all the missing names of a type.
    for (const std::string& field : r.fields) EXPECT_NE(info->FindField(field), nullptr) << field;
}

using Kind = engine::TypeInfo::Kind;

INSTANTIATE_TEST_SUITE_P(
    Game, GameTypeRegistrationTest,
    ::testing::Values(
        Registration{"IngredientData",
                     Kind::Record,
                     {"type", "processTime", "cookTime", "rawMesh", "processedMesh", "cookedMesh",
                      "ingredientMaterial", "baseColor", "sprite"}},
        Registration{"OrderData", Kind::Record, {"sprite", "ingredients"}},
        Registration{
            "LevelData",
            Kind::Record,
            {"levelName", "orders", "durationTime", "star1Score", "star2Score", "star3Score"}},
        Registration{"Order", Kind::Component, {}},
        Registration{"OrderManager",
                     Kind::Component,
                     {"orderPrefab", "spawnIntervalBetweenOrders", "extraTimePerOrder",
                      "maxConcurrentOrders", "ordersPanelUI"}},
        Registration{"GameManager",
                     Kind::Component,
                     {"orderManager", "level1", "cameraManager", "inputController"}},
        Registration{"CameraManager",
                     Kind::Component,
                     {"virtualCamera1", "virtualCamera2", "dollyCamera", "dollyCameraTarget"}},
        Registration{"InputController", Kind::Component, {"playerInput"}},
        Registration{"MenuPanelUI", Kind::Component, {"initialMenu", "pauseMenu", "gameOverMenu"}},
        Registration{"NotificationUI", Kind::Component, {}},
        Registration{"OrdersPanelUI", Kind::Component, {}}));

TEST(IngredientDataTest, ANewRecordChopsInSevenPointFourSecondsAndAddsSixToACook) {
    std::unique_ptr<engine::Object> made =
        engine::TypeRegistry::Find("IngredientData")->CreateRecord();
    // Gives null if the registry made another type under this name. The pointer does not own the
    // record, which lives as long as the unique_ptr above.
    auto* data = dynamic_cast<Stovenic::Data::IngredientData*>(made.get());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->type, Stovenic::Data::IngredientType::Onion);
    EXPECT_FLOAT_EQ(data->processTime, 7.4f);
    EXPECT_FLOAT_EQ(data->cookTime, 6.0f);
    EXPECT_EQ(data->baseColor, engine::Color(0, 0, 0, 0));
}

}  // namespace
