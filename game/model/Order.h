#pragma once

#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/event/Event.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/data/IngredientData.h"
#include "game/data/OrderData.h"

namespace Stovenic::Model {

// One customer order waiting in the kitchen: its own recipe copy, the time left to deliver it and
// whether it was delivered. Order objects are pooled by the order manager and reused, never
// destroyed. An order that runs out of time is reported and starts again from 60 seconds; only
// a delivery takes it out of play.
class Order : public engine::Component {
  public:
    static constexpr float AlertLimitTime = 10.0f;
    static constexpr float BaseInitialTime = 60.0f;

    using UpdatedCountdown = engine::Event<float>;
    using AlertTime = engine::Event<Order*>;
    using Expired = engine::Event<Order*>;
    using Delivered = engine::Event<Order*>;

    UpdatedCountdown OnUpdatedCountdown;  // every countdown step, with the new time left
    AlertTime OnAlertTime;                // once per countdown run, at 10 s left
    Expired OnExpired;                    // when the time left is no longer above 0
    Delivered OnDelivered;                // when the order is marked delivered

    // Takes the recipe copy and starts counting. Every reuse adds 60 s plus `additionalTime`
    // to the previous order's total.
    void Setup(std::unique_ptr<Data::OrderData> orderData, float additionalTime);
    // Hands the recipe copy of the previous set-up back (empty before the first), so that a
    // reused order object refills it instead of a new copy being made for every order.
    std::unique_ptr<Data::OrderData> TakeBackOrderData() { return std::move(_orderData); }
    // Marks the order delivered and stops its countdown.
    void SetOrderDelivered();

    Data::OrderData* OrderData() const { return _orderData.get(); }
    // The recipe's ingredients; empty before the first set-up.
    const std::vector<engine::Handle<Data::IngredientData>>& Ingredients() const;
    bool IsDelivered() const { return _isDelivered; }
    float RemainingTime() const { return _remainingTime; }
    float ArrivalTime() const { return _arrivalTime; }
    float InitialRemainingTime() const { return _initialRemainingTime; }

  private:
    void StartCountdown();
    void StopCountdown();
    void ResetCountdown();
    engine::Routine CountdownCoroutine();
    float GameClock() const;

    std::unique_ptr<Data::OrderData> _orderData;
    bool _isDelivered = false;
    float _remainingTime = 0.0f;
    float _arrivalTime = 0.0f;
    float _initialRemainingTime = BaseInitialTime;
    engine::RoutineHandle _countdownCoroutine;
};

}  // namespace Stovenic::Model
