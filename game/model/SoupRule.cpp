/*
 * Decides whether a set of ingredients makes a soup, returning the first rule that fails.
 */
#include "game/model/SoupRule.h"

#include <algorithm>

#include "game/model/Ingredient.h"

namespace Stovenic::Model {

SoupVerdict SoupRule::Judge(const std::vector<Ingredient*>& ingredients) {
    if (ingredients.size() != static_cast<std::size_t>(IngredientCount) ||
        std::find(ingredients.begin(), ingredients.end(), nullptr) != ingredients.end())
        return SoupVerdict::WrongCount;
    const Data::IngredientType kind = ingredients.front()->Type();
    // The first ingredient decides: a non-soup kind there gives NotASoupKind, while the same kind
    // later, after a soup kind, gives MixedKinds.
    if (!IsSoupKind(kind)) return SoupVerdict::NotASoupKind;
    const bool oneKind = std::all_of(ingredients.begin(), ingredients.end(),
                                     [kind](const Ingredient* i) { return i->Type() == kind; });
    return oneKind ? SoupVerdict::Soup : SoupVerdict::MixedKinds;
}

}  // namespace Stovenic::Model
