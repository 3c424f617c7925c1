#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/event/Event.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Wait.h"
#include "engine/scene/Component.h"
#include "game/data/IngredientType.h"
#include "game/data/LevelData.h"
#include "game/data/OrderData.h"
#include "game/model/Ingredient.h"
#include "game/model/Order.h"
#include "game/ui/OrdersPanelUI.h"

namespace Stovenic::Managers {

// Keeps the kitchen supplied with orders during a level: one spawn attempt every interval of
// game time while fewer than the maximum are in play, recipes drawn at random from the level,
// delivered order objects recycled first-in first-out. Also matches delivered plates against
// the waiting orders, oldest first.
class OrderManager : public engine::Component {
  public:
    using OrderSpawned = engine::Event<Model::Order*>;
    using OrderExpired = engine::Event<Model::Order*>;
    using OrderDelivered = engine::Event<Model::Order*, int>;

    static inline OrderSpawned OnOrderSpawned;      // a new order is in play
    static inline OrderExpired OnOrderExpired;      // an order in play ran out of time
    static inline OrderDelivered OnOrderDelivered;  // a plate matched an order, with its tip

    // Authored.
    engine::Handle<Model::Order> orderPrefab;
    float spawnIntervalBetweenOrders = 15.0f;  // game seconds between two spawn attempts
    float extraTimePerOrder = 20.0f;           // extra countdown per order already in play
    int maxConcurrentOrders = 5;
    engine::Handle<UI::OrdersPanelUI> ordersPanelUI;

    engine::Handle<Data::LevelData> currentLevel;  // the level in progress

    // Starts the generator for a level; the first attempt happens inside this call.
    void Init(Data::LevelData* levelData);
    // Stops the generator and forgets the orders in play (they keep counting).
    void StopAndClear();
    // Serves the oldest waiting order whose recipe the plate's ingredients match.
    void CheckIngredientsMatchOrder(const std::vector<Model::Ingredient*>* ingredients);

    // 6, 4, 2 or 0, from the part of the order's time that is left.
    static int CalculateTip(const Model::Order& order);

    // For code that only looks (tools, checks): the orders in play, in spawn order, and the
    // delivered ones waiting for reuse, oldest first.
    const std::vector<engine::Handle<Model::Order>>& Orders() const { return _orders; }
    const std::deque<engine::Handle<Model::Order>>& PoolOrders() const { return _poolOrders; }

  private:
    engine::Routine OrderGeneratorCoroutine();
    void TrySpawnOrder();
    Model::Order* GetOrderFromPool();
    // A copy of a recipe drawn at random, written into `reuse` when there is one.
    std::unique_ptr<Data::OrderData> GetRandomOrderData(std::unique_ptr<Data::OrderData> reuse);
    bool HasRecipes() const;
    void MatchPlateKinds(const std::vector<Data::IngredientType>& plateKinds);
    void CollectCandidatesOldestFirst();
    static bool KindsMatch(const std::vector<Data::IngredientType>& plateKinds,
                           const std::vector<Data::IngredientType>& recipeKinds);
    static bool CollectRecipeKinds(const Model::Order& order,
                                   std::vector<Data::IngredientType>& out);
    static void SubscribeEvents(Model::Order* order);
    static void UnsubscribeEvents(Model::Order* order);
    static void HandleOrderDelivered(Model::Order* order);
    static void HandleOrderExpired(Model::Order* order);
    void DeactivateSendBackToPool(Model::Order* order);

    std::vector<engine::Handle<Model::Order>> _orders;     // in play, in spawn order
    std::deque<engine::Handle<Model::Order>> _poolOrders;  // delivered, waiting for reuse
    engine::Wait _intervalBetweenDropsWait;
    bool _isGeneratorActive = false;
    engine::RoutineHandle _generatorCoroutine;
    bool _warnedNoRecipes = false;

    // Scratch lists of the matcher, kept to avoid allocating on every delivery.
    static constexpr std::size_t KindsRoom = 8;
    std::vector<Data::IngredientType> _plateKinds;
    std::vector<Data::IngredientType> _recipeKinds;
    std::vector<Model::Order*> _candidates;
};

}  // namespace Stovenic::Managers
