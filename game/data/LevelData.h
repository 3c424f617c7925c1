#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "game/data/OrderData.h"

namespace Stovenic::Data {

// One level: the recipes it asks for, its length and the scores its stars need.
class LevelData : public engine::Object {
  public:
    std::string levelName;
    std::vector<engine::Handle<OrderData>> orders;  // each spawned order draws one at random
    std::int32_t durationTime = 0;                  // seconds
    std::int32_t star1Score = 0;
    std::int32_t star2Score = 0;
    std::int32_t star3Score = 0;
};

}  // namespace Stovenic::Data
