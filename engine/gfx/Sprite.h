#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace engine {

// A picture for UI images: an icon id the renderer draws ("icon_tomato", "plus") and a tint
// multiplied into the image colour. Authored as a record and shared by the images showing it.
class Sprite : public Object {
  public:
    std::string icon;
    Color color = Color::White();
};

}  // namespace engine
