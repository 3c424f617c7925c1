#include "game/ui/OrdersPanelUI.h"

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Scene.h"
#include "game/managers/OrderManager.h"

namespace Stovenic::UI {

namespace {

constexpr std::size_t ExpectedCardsInRow = 8;

bool IsDelivered(const OrderUI& card) {
    const Model::Order* order = card.Order();
    return order && order->IsDelivered();
}

}  // namespace

OrdersPanelUI::OrdersPanelUI() { _ordersUI.reserve(ExpectedCardsInRow); }

void OrdersPanelUI::OnEnable() {
    Managers::OrderManager::OnOrderSpawned.Add<&OrdersPanelUI::HandleOrderSpawned>(this);
}

void OrdersPanelUI::OnDisable() {
    Managers::OrderManager::OnOrderSpawned.Remove<&OrdersPanelUI::HandleOrderSpawned>(this);
}

void OrdersPanelUI::HandleOrderSpawned(Model::Order* order) {
    if (!order) return;
    const float x = GetRightmostXFromLastElement();
    OrderUI* card = GetOrderUIFromPool();
    if (!card) return;
    card->Setup(order);
    _ordersUI.emplace_back(card);
    card->SlideInSpawn(x);
}

// The card that has waited longest, passing over cards that still play their delivered
// sequence: that sequence would fly the new order's card away and detach it from its order.
OrderUI* OrdersPanelUI::GetOrderUIFromPool() {
    for (auto it = _orderUIPool.begin(); it != _orderUIPool.end();) {
        OrderUI* card = it->Get();
        if (!card) {
            it = _orderUIPool.erase(it);
            continue;
        }
        if (!card->IsDeliveredSequenceRunning()) {
            _orderUIPool.erase(it);
            return card;
        }
        ++it;
    }
    return CloneOrderUI();
}

OrderUI* OrdersPanelUI::CloneOrderUI() {
    const OrderUI* prefab = orderUIPrefab.Get();
    if (!prefab) {
        if (!_reportedMissingPrefab)
            engine::Log::WarningAt(gameObject(),
                                   "[OrdersPanelUI] orderUIPrefab is not set; orders get no card");
        _reportedMissingPrefab = true;
        return nullptr;
    }
    engine::GameObject* clone =
        gameObject()->GetScene().Instantiate(*prefab->gameObject(), transform());
    clone->SetActive(true);  // templates may be kept inactive
    return clone->GetComponent<OrderUI>();
}

// From the cards' target positions, not where they are on screen while they slide. Among equal
// targets the later card in the row counts, as after a stable sort.
float OrdersPanelUI::GetRightmostXFromLastElement() const {
    const OrderUI* rightmost = nullptr;
    for (const auto& handle : _ordersUI) {
        const OrderUI* card = handle.Get();
        if (!card || IsDelivered(*card)) continue;
        if (!rightmost || card->CurrentAnchorX() >= rightmost->CurrentAnchorX()) rightmost = card;
    }
    return rightmost ? rightmost->CurrentAnchorX() + rightmost->SizeDeltaX() : 0.0f;
}

void OrdersPanelUI::RegroupPanelsLeft() {
    float x = 0.0f;
    for (auto it = _ordersUI.begin(); it != _ordersUI.end();) {
        OrderUI* card = it->Get();
        if (!card) {
            it = _ordersUI.erase(it);
            continue;
        }
        if (IsDelivered(*card)) {
            _orderUIPool.push_back(*it);
            it = _ordersUI.erase(it);
            continue;
        }
        card->SlideLeft(x);
        x += card->SizeDeltaX();
        ++it;
    }
}

}  // namespace Stovenic::UI

STOVENIC_REGISTER_COMPONENT(Stovenic::UI::OrdersPanelUI, "OrdersPanelUI") {
    t.Required("orderUIPrefab", &Stovenic::UI::OrdersPanelUI::orderUIPrefab);
}
