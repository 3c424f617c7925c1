/*
 * Runs the life of one order: Setup fills it and starts a countdown routine, which reports the
 * time left each frame, then the alert, then the expiry. Delivery stops the routine; an expiry
 * without delivery starts a new one.
 */
#include "game/model/Order.h"

#include "engine/reflect/TypeRegistry.h"

namespace Stovenic::Model {

void Order::Setup(std::unique_ptr<Data::OrderData> orderData, float additionalTime) {
    _isDelivered = false;
    _orderData = std::move(orderData);
    // A first set-up with 20 extra seconds gives (20 + 60) + 60 = 140; a reuse with none gives (0
    // + 60) + 140 = 200.
    const float total = (additionalTime + BaseInitialTime) + _initialRemainingTime;
    _remainingTime = total;
    _initialRemainingTime = total;
    _arrivalTime = GameClock();
    StartCountdown();
}

void Order::SetOrderDelivered() {
    _isDelivered = true;
    // Stopped before the event, so a listener that sets the order up again keeps its new
    // countdown.
    StopCountdown();
    OnDelivered.Raise(this);
}

const std::vector<engine::Handle<Data::IngredientData>>& Order::Ingredients() const {
    static const std::vector<engine::Handle<Data::IngredientData>> none;
    return _orderData ? _orderData->ingredients : none;
}

void Order::StartCountdown() { _countdownCoroutine = StartRoutine(CountdownCoroutine()); }

void Order::StopCountdown() {
    if (!_countdownCoroutine) return;
    StopRoutine(_countdownCoroutine);
    _countdownCoroutine = {};
}

void Order::ResetCountdown() {
    _arrivalTime = GameClock();
    // InitialRemainingTime keeps the total from Setup, so it can exceed this fresh 60.
    _remainingTime = BaseInitialTime;
    StartCountdown();
}

// Each test comes before the step's subtraction, so the alert and the expiry are raised one
// step after the time left crossed its limit.
engine::Routine Order::CountdownCoroutine() {
    while (_remainingTime > AlertLimitTime) {
        _remainingTime -= Time().deltaTime;
        OnUpdatedCountdown.Raise(_remainingTime);
        co_await engine::NextFrame{};
    }
    OnAlertTime.Raise(this);
    while (_remainingTime > 0.0f) {
        // The last value reported may be slightly below zero.
        _remainingTime -= Time().deltaTime;
        OnUpdatedCountdown.Raise(_remainingTime);
        co_await engine::NextFrame{};
    }
    OnExpired.Raise(this);
    if (_isDelivered) co_return;  // a listener delivered it: it must not count again
    ResetCountdown();
}

float Order::GameClock() const { return static_cast<float>(Time().time); }

}  // namespace Stovenic::Model

STOVENIC_REGISTER_COMPONENT(Stovenic::Model::Order, "Order") {}
