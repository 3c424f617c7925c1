#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/gfx/Sprite.h"
#include "game/data/IngredientData.h"

namespace Stovenic::Data {

// One recipe a customer can order. A kind may be listed more than once.
class OrderData : public engine::Object {
  public:
    engine::Handle<engine::Sprite> sprite;  // the dish's picture on its order card
    std::vector<engine::Handle<IngredientData>> ingredients;  // in authored order
};

}  // namespace Stovenic::Data
