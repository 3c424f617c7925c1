#pragma once

#include <cstdint>

namespace Stovenic::Data {

// Kinds of ingredient. The values are fixed: the soup rules accept only Onion to Mushroom.
enum class IngredientType : std::int32_t {
    Onion = 0,
    Tomato = 1,
    Mushroom = 2,
    Meat = 3,
    Lettuce = 4,
    Bun = 5,
};

}  // namespace Stovenic::Data
