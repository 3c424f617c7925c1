#pragma once

#include <vector>

#include "game/data/IngredientType.h"

namespace Stovenic::Model {

class Ingredient;

// What the soup rule makes of a list of ingredients.
enum class SoupVerdict {
    WrongCount,    // not exactly a soup's number of ingredients (or one of them missing)
    NotASoupKind,  // the first one is no onion, tomato or mushroom
    MixedKinds,    // soup kinds, but not all the same
    Soup,
};

// The game's one rule of what a soup is: exactly a full pot of ingredients, all of one soup kind
// (onion, tomato or mushroom). Plates, pots and the bot all judge soups here.
class SoupRule {
  public:
    // Ingredients in a soup, which is also what a pot holds.
    static constexpr int IngredientCount = 3;

    static constexpr bool IsSoupKind(Data::IngredientType type) {
        return type == Data::IngredientType::Onion || type == Data::IngredientType::Tomato ||
               type == Data::IngredientType::Mushroom;
    }
    static SoupVerdict Judge(const std::vector<Ingredient*>& ingredients);
    static bool IsSoup(const std::vector<Ingredient*>& ingredients) {
        return Judge(ingredients) == SoupVerdict::Soup;
    }
};

}  // namespace Stovenic::Model
