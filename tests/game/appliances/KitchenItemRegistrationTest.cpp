/*
 * Looks up each kitchen item in the type registry by the name used in content and checks its kind
 * and its authored fields. One parameterised test does the work, and each row of the table at the
 * end supplies a type. A renamed class or field makes its row fail here.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/reflect/TypeRegistry.h"

namespace {

// Content files author the kitchen's items by these names; a misspelt one loses its value.
struct ItemRegistration {
    const char* type;
    engine::TypeInfo::Kind kind;
    std::vector<std::string> fields;
};

// GoogleTest finds this overload by its name and prints the type name for a parameter instead of
// its raw bytes.
void PrintTo(const ItemRegistration& r, std::ostream* os) { *os << r.type; }

class KitchenItemRegistrationTest : public ::testing::TestWithParam<ItemRegistration> {};

TEST_P(KitchenItemRegistrationTest, IsRegisteredWithItsAuthoredFieldsAndTheSlot) {
    const ItemRegistration& r = GetParam();
    const engine::TypeInfo* info = engine::TypeRegistry::Find(r.type);
    // Stops here for an unknown type, because the checks below go through the pointer.
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GetKind(), r.kind);
    EXPECT_NE(info->FindField("slot"), nullptr);
    // The field name is added to the message, since a row may list many and the loop goes on after
    // a failure.
    for (const std::string& field : r.fields) EXPECT_NE(info->FindField(field), nullptr) << field;
}

using Kind = engine::TypeInfo::Kind;

// The slot is checked for every row, so it is not listed. Rows with an empty list have just the
// slot and the kind checked. A new authored field is covered only once its name is added here.
INSTANTIATE_TEST_SUITE_P(
    Items, KitchenItemRegistrationTest,
    ::testing::Values(ItemRegistration{"Interactable", Kind::Abstract, {}},
                      ItemRegistration{"Ingredient", Kind::Component, {"data", "startingStatus"}},
                      ItemRegistration{"Plate",
                                       Kind::Component,
                                       {"ingredientUISlots", "cleanMaterial", "dirtyMaterial",
                                        "meshRenderer", "soup"}},
                      ItemRegistration{
                          "CookingPot",
                          Kind::Component,
                          {"slider", "ingredientUISlots", "warningPopup", "greenCheckPopup",
                           "plusIcon", "burnIcon", "liquidSurface", "liquidMaterial", "burnLiquid",
                           "whiteSmoke", "blackSmoke", "beep"}},
                      ItemRegistration{"Hob", Kind::Component, {}}));

}  // namespace
