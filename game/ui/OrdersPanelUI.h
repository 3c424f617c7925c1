#pragma once

#include "engine/scene/Component.h"

namespace Stovenic::UI {

// The HUD row of order cards.
class OrdersPanelUI : public engine::Component {
  public:
    // Returns the cards of delivered orders to the pool and slides the rest left.
    void RegroupPanelsLeft();
};

}  // namespace Stovenic::UI
