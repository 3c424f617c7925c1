/*
 * Spawns a level's orders from a timed routine and matches handed-in plates against those in play.
 * Init has to come first, as it sets the level, the wait and the generator that the rest depends
 * on. An order comes from the pool or a fresh clone of the prefab, joins _orders with its events
 * subscribed, and on delivery goes back to the pool. The candidate and kind lists are working
 * space, refilled for each match and kept only for their room.
 */
#include "game/managers/OrderManager.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/world/World.h"

namespace Stovenic::Managers {

using Model::Order;

void OrderManager::Init(Data::LevelData* levelData) {
    currentLevel = levelData;
    _orders.clear();
    // A negative limit would become a huge unsigned size, so it reserves nothing; TrySpawnOrder
    // also spawns nothing for it.
    const std::size_t capacity = static_cast<std::size_t>(std::max(maxConcurrentOrders, 0));
    _orders.reserve(capacity);
    _candidates.reserve(capacity);
    // A plate or a recipe lists a handful of kinds; matching the first delivery needs no memory.
    _plateKinds.reserve(KindsRoom);
    _recipeKinds.reserve(KindsRoom);
    // The interval is read here once, so a later change to the field takes effect at the next
    // Init.
    _intervalBetweenDropsWait = engine::Wait(spawnIntervalBetweenOrders);
    _warnedNoRecipes = false;
    // A second level start replaces the running generator instead of adding another one.
    if (_generatorCoroutine) StopRoutine(_generatorCoroutine);
    // Set before the routine is started, since its loop ends as soon as it finds the flag false.
    _isGeneratorActive = true;
    _generatorCoroutine = StartRoutine(OrderGeneratorCoroutine());
}

void OrderManager::StopAndClear() {
    _isGeneratorActive = false;
    if (_generatorCoroutine) StopRoutine(_generatorCoroutine);
    // Emptied so that a later Init does not try to stop this routine again.
    _generatorCoroutine = {};
    _orders.clear();
    engine::Log::Info("[OrderManager] StopAndClear");
}

engine::Routine OrderManager::OrderGeneratorCoroutine() {
    while (_isGeneratorActive) {
        // The first try comes before the first wait. A try that spawns nothing, because the limit
        // is reached or no recipe exists, is repeated after the next interval.
        TrySpawnOrder();
        co_await _intervalBetweenDropsWait;
    }
}

void OrderManager::TrySpawnOrder() {
    if (static_cast<int>(_orders.size()) >= maxConcurrentOrders) return;
    if (!HasRecipes()) {
        // The generator comes back here at each interval; the flag keeps that to one warning per
        // Init.
        if (!_warnedNoRecipes) {
            const Data::LevelData* level = currentLevel.Get();
            if (level)
                engine::Log::WarningAt(gameObject(), "[OrderManager] Level '", level->levelName,
                                       "' has no recipes; no order can be spawned");
            else
                engine::Log::WarningAt(gameObject(),
                                       "[OrderManager] No level is set; no order can be spawned");
            _warnedNoRecipes = true;
        }
        return;
    }
    Order* order = GetOrderFromPool();
    if (!order) {
        engine::Log::WarningAt(gameObject(), "[OrderManager] Couldn't pick an Order from pool");
        return;
    }
    // Counted before this order joins the list: with extraTimePerOrder at 5, an order spawned into
    // an empty list gets 0 extra and one spawned beside two others gets 10.
    const float additionalTime = extraTimePerOrder * static_cast<float>(_orders.size());
    // The order's previous recipe copy is taken back first, so it can be refilled and handed over
    // again.
    order->Setup(GetRandomOrderData(order->TakeBackOrderData()), additionalTime);
    _orders.emplace_back(order);
    SubscribeEvents(order);
    // Raised last, so listeners find the order set up, listed and subscribed.
    OnOrderSpawned.Raise(order);
}

// GetRandomOrderData depends on this test: it uses currentLevel unchecked and draws from a list
// that must not be empty.
bool OrderManager::HasRecipes() const {
    const Data::LevelData* level = currentLevel.Get();
    return level && !level->orders.empty();
}

Order* OrderManager::GetOrderFromPool() {
    // Orders are taken from the front and returned to the back, so the one longest in the pool is
    // reused first. Entries whose order no longer exists are dropped on the way.
    while (!_poolOrders.empty()) {
        Order* pooled = _poolOrders.front().Get();
        _poolOrders.pop_front();
        if (pooled) return pooled;
    }
    const Order* prefab = orderPrefab.Get();
    if (!prefab) return nullptr;
    engine::GameObject* clone =
        gameObject()->GetScene().Instantiate(*prefab->gameObject(), transform());
    // Templates may be kept inactive; an order in play must be active to count down.
    clone->SetActive(true);
    return clone->GetComponent<Order>();
}

std::unique_ptr<Data::OrderData> OrderManager::GetRandomOrderData(
    std::unique_ptr<Data::OrderData> reuse) {
    const auto& recipes = currentLevel->orders;
    // The number drawn is used directly as an index, which relies on Range leaving out its upper
    // end: 3 recipes give 0, 1 or 2.
    const int index = GetWorld().GetRandom().Range(0, static_cast<int>(recipes.size()));
    // Assigning into the old copy keeps its list's room: a reused order allocates nothing.
    std::unique_ptr<Data::OrderData> copy =
        reuse ? std::move(reuse) : std::make_unique<Data::OrderData>();
    if (const Data::OrderData* recipe = recipes[static_cast<std::size_t>(index)].Get()) {
        copy->sprite = recipe->sprite;
        copy->ingredients = recipe->ingredients;
    } else {
        // A reused copy still holds its previous recipe, which would otherwise be served again
        // under the wrong draw. With the list empty, no plate that holds something can match the
        // order.
        copy->sprite = {};
        copy->ingredients.clear();
        engine::Log::ErrorAt(gameObject(), "[OrderManager] Recipe ", index, " of level '",
                             currentLevel->levelName, "' is missing");
    }
    return copy;
}

// Has to be undone by UnsubscribeEvents before the order is pooled, or a reused order could carry
// the handlers twice and announce one expiry twice.
void OrderManager::SubscribeEvents(Order* order) {
    order->OnDelivered.Add<&OrderManager::HandleOrderDelivered>();
    order->OnExpired.Add<&OrderManager::HandleOrderExpired>();
}

void OrderManager::UnsubscribeEvents(Order* order) {
    order->OnDelivered.Remove<&OrderManager::HandleOrderDelivered>();
    order->OnExpired.Remove<&OrderManager::HandleOrderExpired>();
}

// Deliveries are announced by the matcher, which knows the tip.
void OrderManager::HandleOrderDelivered(Order*) {}

// The order stays in play and restarts its own countdown.
void OrderManager::HandleOrderExpired(Order* order) { OnOrderExpired.Raise(order); }

void OrderManager::DeactivateSendBackToPool(Order* order) {
    // Marked first, because the sweep below finds this order by its delivered state. The same
    // sweep clears out handles whose order is gone.
    order->SetOrderDelivered();
    UnsubscribeEvents(order);
    std::erase_if(_orders, [](const engine::Handle<Order>& inPlay) {
        const Order* o = inPlay.Get();
        return !o || o->IsDelivered();
    });
    _poolOrders.emplace_back(order);
}

void OrderManager::CheckIngredientsMatchOrder(const std::vector<Model::Ingredient*>* ingredients) {
    if (!ingredients) return;
    _plateKinds.clear();
    for (const Model::Ingredient* ingredient : *ingredients) {
        if (!ingredient || !ingredient->data) {
            engine::Log::WarningAt(gameObject(),
                                   "[OrderManager] A plate ingredient has no ingredient data; the "
                                   "plate matches no order");
            return;
        }
        _plateKinds.push_back(ingredient->Type());
    }
    MatchPlateKinds(_plateKinds);
}

void OrderManager::MatchPlateKinds(const std::vector<Data::IngredientType>& plateKinds) {
    // The candidates are a separate list, so taking the matched order out of _orders inside the
    // loop does not disturb the iteration. The first match ends the search: one plate serves one
    // order, the oldest that fits.
    CollectCandidatesOldestFirst();
    for (Order* order : _candidates) {
        if (!CollectRecipeKinds(*order, _recipeKinds) || !KindsMatch(plateKinds, _recipeKinds))
            continue;
        const int tip = CalculateTip(*order);  // from the times as they stand before delivery
        DeactivateSendBackToPool(order);
        // By now the order has left _orders, so listeners and the panel act on the state after
        // delivery.
        OnOrderDelivered.Raise(order, tip);
        if (UI::OrdersPanelUI* panel = ordersPanelUI.Get()) panel->RegroupPanelsLeft();
        return;
    }
}

// Waiting orders by arrival, smallest first; equal arrivals keep their spawn order. Inserting
// into the reserved list sorts without allocating.
void OrderManager::CollectCandidatesOldestFirst() {
    _candidates.clear();
    for (const engine::Handle<Order>& inPlay : _orders) {
        Order* order = inPlay.Get();
        if (!order || order->IsDelivered()) continue;
        // upper_bound gives the place after equal arrivals, which keeps their order: with 5 and 8
        // listed, another 5 goes between them.
        auto after = std::upper_bound(
            _candidates.begin(), _candidates.end(), order->ArrivalTime(),
            [](float arrival, const Order* other) { return arrival < other->ArrivalTime(); });
        _candidates.insert(after, order);
    }
}

// On false the list is left partly filled; MatchPlateKinds skips such an order before comparing
// kinds.
bool OrderManager::CollectRecipeKinds(const Order& order, std::vector<Data::IngredientType>& out) {
    out.clear();
    for (const engine::Handle<Data::IngredientData>& ingredient : order.Ingredients()) {
        if (!ingredient) return false;  // a recipe with a missing record cannot be served
        out.push_back(ingredient->type);
    }
    return true;
}

// Same count, and every kind on the plate occurs in the recipe; how often is not compared.
bool OrderManager::KindsMatch(const std::vector<Data::IngredientType>& plateKinds,
                              const std::vector<Data::IngredientType>& recipeKinds) {
    if (plateKinds.size() != recipeKinds.size()) return false;
    // For example, a plate of A, A, B fits a recipe of A, B, B, while A, C does not fit A, B.
    return std::all_of(plateKinds.begin(), plateKinds.end(), [&](Data::IngredientType kind) {
        return std::find(recipeKinds.begin(), recipeKinds.end(), kind) != recipeKinds.end();
    });
}

int OrderManager::CalculateTip(const Order& order) {
    // The limits are strict: 40 of 60 seconds left is about 0.67 and tips 4, while exactly 30 of
    // 60 is 0.5 and tips 2.
    const float remainingFraction = order.RemainingTime() / order.InitialRemainingTime();
    if (remainingFraction > 0.75f) return 6;
    if (remainingFraction > 0.5f) return 4;
    if (remainingFraction > 0.25f) return 2;
    return 0;
}

}  // namespace Stovenic::Managers

using Stovenic::Managers::OrderManager;

STOVENIC_REGISTER_COMPONENT(OrderManager, "OrderManager") {
    t.Required("orderPrefab", &OrderManager::orderPrefab);
    t.Field("spawnIntervalBetweenOrders", &OrderManager::spawnIntervalBetweenOrders);
    t.Field("extraTimePerOrder", &OrderManager::extraTimePerOrder);
    t.Field("maxConcurrentOrders", &OrderManager::maxConcurrentOrders);
    // May stay unset: MatchPlateKinds checks the panel before regrouping it.
    t.Field("ordersPanelUI", &OrderManager::ordersPanelUI);
}
