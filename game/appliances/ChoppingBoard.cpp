/*
 * Holds one ingredient and, on interaction, advances a chop over several frames until the
 * ingredient is changed to processed. Progress lives in _currentProcessTime, outside the routine,
 * so losing the highlight can stop the routine and the next Interact starts a fresh one that
 * continues from there. _chopCoroutine marks a chop as unfinished, which blocks pick-up even while
 * paused; _isChopping tells a running chop from a paused one.
 */
#include "game/appliances/ChoppingBoard.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/data/IngredientStatus.h"
#include "game/player/PlayerController.h"

namespace Stovenic::Appliances {

void ChoppingBoard::OnCreate() {
    Interactable::OnCreate();
    SetSliderShown(false);
}

bool ChoppingBoard::TryToDropIntoSlot(Model::IPickable* pickableToDrop) {
    if (!dynamic_cast<Model::Ingredient*>(pickableToDrop)) return false;
    return TryDropIfNotOccupied(pickableToDrop);
}

bool ChoppingBoard::TryDropIfNotOccupied(Model::IPickable* pickable) {
    if (CurrentPickable()) return false;
    // TryToDropIntoSlot has already checked this cast, so the result is not null here.
    auto* ingredient = dynamic_cast<Model::Ingredient*>(pickable);
    _ingredient = ingredient;
    _finalProcessTime = ingredient->ProcessTime();
    PlaceIntoSlot(pickable);
    SetKnifeShown(false);
    return true;
}

Model::IPickable* ChoppingBoard::TryToPickUpFromSlot(Model::IPickable*) {
    Model::IPickable* held = CurrentPickable();
    if (!held) return nullptr;
    if (_chopCoroutine) return nullptr;  // started and unfinished, running or paused
    _ingredient = nullptr;
    ToggleHighlightOffOf(held);
    SetCurrentPickable(nullptr);
    SetKnifeShown(true);
    return held;
}

void ChoppingBoard::Interact(Player::PlayerController* playerController) {
    LastPlayerControllerInteracting = playerController;
    Model::Ingredient* ingredient = _ingredient.Get();
    if (!CurrentPickable() || !ingredient) return;
    if (ingredient->Status() != Data::IngredientStatus::Raw) return;
    // A paused chop still has its handle, so it skips this reset and keeps its progress.
    if (!_chopCoroutine) {
        _finalProcessTime = ingredient->ProcessTime();
        _currentProcessTime = 0.0f;
        SetSliderValue(0.0f);
        SetSliderShown(true);
    } else if (_isChopping) {
        return;  // already running; the avatar that started it keeps it
    }
    StartChopCoroutine();
}

void ChoppingBoard::ToggleHighlightOff() {
    Interactable::ToggleHighlightOff();
    StopChopCoroutine();
}

void ChoppingBoard::StartChopCoroutine() {
    _choppingPlayerController = LastPlayerControllerInteracting;
    _chopAnnounced = true;
    OnChoppingStart.Raise(_choppingPlayerController.Get());
    // A chop that finishes in its first step comes back as no routine.
    _chopCoroutine = StartRoutine(Chop());
}

// Pauses: the routine handle, the progress and the visible slider stay.
void ChoppingBoard::StopChopCoroutine() {
    RaiseChoppingStop();
    _isChopping = false;
    if (_chopCoroutine) StopRoutine(_chopCoroutine);
}

engine::Routine ChoppingBoard::Chop() {
    _isChopping = true;
    // With a process time of 2 and a pause at 0.5, the resumed loop first shows 0.25. A process
    // time of zero skips the loop, so nothing is divided by it.
    while (_currentProcessTime < _finalProcessTime) {
        SetSliderValue(_currentProcessTime / _finalProcessTime);
        _currentProcessTime += Time().deltaTime;
        co_await engine::NextFrame{};
    }
    if (Model::Ingredient* ingredient = _ingredient.Get()) ingredient->ChangeToProcessed();
    SetSliderShown(false);
    // The handle is cleared before the stop event, so listeners already find the chop finished and
    // the ingredient free to pick up.
    _chopCoroutine = {};
    _isChopping = false;
    RaiseChoppingStop();
}

void ChoppingBoard::RaiseChoppingStop() {
    // The avatar is read before the fields are cleared. If A starts and B interacts before the
    // stop, the event still names A.
    Player::PlayerController* avatar =
        _chopAnnounced ? _choppingPlayerController.Get() : LastPlayerControllerInteracting.Get();
    _chopAnnounced = false;
    _choppingPlayerController = nullptr;
    OnChoppingStop.Raise(avatar);
}

// The slider and the knife may be unset: these helpers then do nothing and chopping still works.
void ChoppingBoard::SetSliderValue(float value) {
    if (engine::Slider* bar = slider.Get()) bar->SetValue(value);
}

void ChoppingBoard::SetSliderShown(bool shown) {
    if (engine::Slider* bar = slider.Get()) bar->gameObject()->SetActive(shown);
}

void ChoppingBoard::SetKnifeShown(bool shown) {
    if (engine::Transform* knifeModel = knife.Get()) knifeModel->gameObject()->SetActive(shown);
}

}  // namespace Stovenic::Appliances

using Stovenic::Appliances::ChoppingBoard;

STOVENIC_REGISTER_COMPONENT(ChoppingBoard, "ChoppingBoard") {
    t.Base<Stovenic::Model::Interactable>();
    t.Field("knife", &ChoppingBoard::knife);
    t.Field("slider", &ChoppingBoard::slider);
}
