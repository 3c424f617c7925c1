#pragma once

#include <cstdint>

namespace Stovenic::Data {

// Kinds of ingredient. The values are fixed: the soup rule (Model::SoupRule) takes only Onion to
// Mushroom.
enum class IngredientType : std::int32_t {
    Onion = 0,
    Tomato = 1,
    Mushroom = 2,
    Meat = 3,
    Lettuce = 4,
    Bun = 5,
};
// How many kinds there are: the values run from 0 to one less than this.
constexpr int IngredientTypeCount = 6;

// The kind's name as traces and tools print it ("Tomato").
constexpr const char* IngredientTypeName(IngredientType type) {
    switch (type) {
        case IngredientType::Onion: return "Onion";
        case IngredientType::Tomato: return "Tomato";
        case IngredientType::Mushroom: return "Mushroom";
        case IngredientType::Meat: return "Meat";
        case IngredientType::Lettuce: return "Lettuce";
        case IngredientType::Bun: return "Bun";
    }
    return "Unknown";
}

}  // namespace Stovenic::Data
