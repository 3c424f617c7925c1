/*
 * Looks up each station type by name in the type registry and checks that it is a component with a
 * slot and its listed fields. The cases are Authored records run through one parameterised test,
 * and GameManager has a small test of its own.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/reflect/TypeRegistry.h"

namespace {

// Content files author the stations by these type and field names; a misspelt one would lose
// the authored value without a word.
struct Authored {
    const char* type;
    std::vector<std::string> fields;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Authored; it makes a failing case print its type name.
void PrintTo(const Authored& a, std::ostream* os) { *os << a.type; }

class StationRegistrationTest : public ::testing::TestWithParam<Authored> {};

TEST_P(StationRegistrationTest, IsAComponentWithItsAuthoredFieldsAndTheSlot) {
    const Authored& a = GetParam();
    const engine::TypeInfo* info = engine::TypeRegistry::Find(a.type);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GetKind(), engine::TypeInfo::Kind::Component);
    EXPECT_NE(info->FindField("slot"), nullptr);
    for (const std::string& field : a.fields) EXPECT_NE(info->FindField(field), nullptr) << field;
}

// An empty list still checks the type, its kind and the slot.
INSTANTIATE_TEST_SUITE_P(
    Stations, StationRegistrationTest,
    ::testing::Values(Authored{"Countertop", {}}, Authored{"IngredientCrate", {"ingredientPrefab"}},
                      Authored{"ChoppingBoard", {"knife", "slider"}},
                      Authored{"Sink", {"slider", "dirtySlots"}}, Authored{"DishTray", {}},
                      Authored{"DeliverCountertop", {"starParticle", "positiveFeedbackAudio"}},
                      Authored{"Trash", {}}, Authored{"Extinguisher", {"smoke", "wooshClip"}}));

TEST(GameManagerRegistrationTest, AuthorsTheDishTray) {
    const engine::TypeInfo* info = engine::TypeRegistry::Find("GameManager");
    ASSERT_NE(info, nullptr);
    EXPECT_NE(info->FindField("dishTray"), nullptr);
}

}  // namespace
