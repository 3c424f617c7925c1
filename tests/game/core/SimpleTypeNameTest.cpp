#include <gtest/gtest.h>

#include "game/core/Singleton.h"

struct GlobalPantry {};

namespace Stovenic::Managers {
struct Larder {};
template <typename T>
struct Shelf {};
}  // namespace Stovenic::Managers

namespace {

struct LocalPantry {};

using Tamberlo::Core::SimpleTypeName;

TEST(SimpleTypeNameTest, IsTheBareClassNameWithoutAnyNamespace) {
    EXPECT_EQ(SimpleTypeName<GlobalPantry>(), "GlobalPantry");
    EXPECT_EQ(SimpleTypeName<Stovenic::Managers::Larder>(), "Larder");
    EXPECT_EQ(SimpleTypeName<LocalPantry>(), "LocalPantry");
    // Scopes inside template arguments are not mistaken for the class's own.
    EXPECT_EQ(SimpleTypeName<Stovenic::Managers::Shelf<Stovenic::Managers::Larder>>(),
              "Shelf<Stovenic::Managers::Larder>");
}

}  // namespace
