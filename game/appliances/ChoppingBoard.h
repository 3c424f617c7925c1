#pragma once

#include "engine/core/Handle.h"
#include "engine/event/Event.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Slider.h"
#include "game/model/IPickable.h"
#include "game/model/Ingredient.h"
#include "game/model/Interactable.h"

namespace Stovenic::Appliances {

// Turns a raw ingredient into a processed one. The chop runs over the ingredient's processing
// time while the board stays an avatar's nearest interactable; losing the highlight pauses it
// and the next interact resumes it. A started chop keeps the ingredient on the board until it is
// done. The avatars learn when to show their chopping animation through the two events.
class ChoppingBoard : public Model::Interactable {
  public:
    using ChoppingStatus = engine::Event<Player::PlayerController*>;

    // A chop starts or resumes, with the avatar that started it.
    static inline ChoppingStatus OnChoppingStart;
    // A chop finishes or pauses (also on every highlight-off while idle).
    static inline ChoppingStatus OnChoppingStop;

    // Authored.
    engine::Handle<engine::Transform> knife;  // the board's knife, shown while it is empty
    engine::Handle<engine::Slider> slider;    // progress 0..1, shown only during a chop

    void Interact(Player::PlayerController* playerController) override;
    void ToggleHighlightOff() override;
    // Takes one ingredient of any status.
    bool TryToDropIntoSlot(Model::IPickable* pickableToDrop) override;
    // Hands the ingredient back unless a chop of it has started and not finished.
    Model::IPickable* TryToPickUpFromSlot(Model::IPickable* playerHoldPickable) override;

    // Read by tests and the HUD.
    bool IsChopping() const { return _isChopping; }
    bool HasUnfinishedChop() const { return static_cast<bool>(_chopCoroutine); }
    float CurrentProcessTime() const { return _currentProcessTime; }
    float FinalProcessTime() const { return _finalProcessTime; }

  protected:
    void OnCreate() override;

  private:
    void StartChopCoroutine();
    void StopChopCoroutine();
    engine::Routine Chop();
    bool TryDropIfNotOccupied(Model::IPickable* pickable);

    // The stop event names the avatar whose start it ends, so that avatar's chopping animation
    // and knife end with it even when another avatar interacted in between. With no chop
    // announced it names the last avatar that interacted.
    void RaiseChoppingStop();
    void SetSliderValue(float value);
    void SetSliderShown(bool shown);
    void SetKnifeShown(bool shown);

    float _finalProcessTime = 0.0f;
    float _currentProcessTime = 0.0f;
    engine::RoutineHandle _chopCoroutine;  // kept while a chop is paused
    engine::Handle<Model::Ingredient> _ingredient;
    bool _isChopping = false;
    engine::Handle<Player::PlayerController> _choppingPlayerController;
    bool _chopAnnounced = false;  // a start was raised and its stop not yet
};

}  // namespace Stovenic::Appliances
