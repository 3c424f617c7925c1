#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Sprite.h"
#include "engine/math/Color.h"
#include "game/data/IngredientType.h"

namespace Stovenic::Data {

// How one kind of ingredient looks, chops and cooks. Authored content, read-only in play.
class IngredientData : public engine::Object {
  public:
    IngredientType type = IngredientType::Onion;
    float processTime = 7.4f;  // seconds on a chopping board until Processed
    float cookTime = 6.0f;     // seconds this ingredient adds to a pot's cooking time
    std::string rawMesh;
    std::string processedMesh;
    std::string cookedMesh;  // empty: the shape stays as it is when cooked
    engine::Handle<engine::Material> ingredientMaterial;
    engine::Color baseColor;                  // the colour of soup made from this kind
    engine::Handle<engine::Sprite> sprite;    // icon on plates, pots and order cards
    engine::Handle<engine::Sprite> soupMark;  // over a plate of soup of this kind, as on its card
};

}  // namespace Stovenic::Data
