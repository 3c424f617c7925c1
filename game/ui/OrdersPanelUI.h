#pragma once

#include <deque>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "game/model/Order.h"
#include "game/ui/OrderUI.h"

namespace Stovenic::UI {

// The HUD row of order cards: every spawned order gets a card, placed just right of the
// rightmost card and slid in from beyond the screen's right edge. A delivered order's card
// leaves the row, the cards to its right close the gap, and the card waits in a pool.
class OrdersPanelUI : public engine::Component {
  public:
    // Authored.
    engine::Handle<OrderUI> orderUIPrefab;  // cloned when no pooled card is free

    OrdersPanelUI();

    // Returns the cards of delivered orders to the pool and slides the rest left.
    void RegroupPanelsLeft();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void HandleOrderSpawned(Model::Order* order);
    OrderUI* GetOrderUIFromPool();
    OrderUI* CloneOrderUI();
    float GetRightmostXFromLastElement() const;

    std::vector<engine::Handle<OrderUI>> _ordersUI;  // the row, in the order cards joined it
    std::deque<engine::Handle<OrderUI>> _orderUIPool;
    bool _reportedMissingPrefab = false;
};

}  // namespace Stovenic::UI
