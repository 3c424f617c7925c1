#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/event/Event.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Slider.h"
#include "game/model/IPickable.h"
#include "game/model/Interactable.h"

namespace Stovenic::Appliances {

class Plate;

// Washes dirty plates. A pile of empty dirty plates dropped here is taken apart into the dirty
// stack; one interact then washes plate after plate, 3 s of game time each, until none is left
// or a detector turns away from the sink. Clean plates stack up for the avatars to take one by
// one. The events tell the washing avatar when to show its washing animation.
class Sink : public Model::Interactable {
  public:
    using CleanStatus = engine::Event<Player::PlayerController*>;

    // Washing starts or resumes, with the avatar that washes.
    static inline CleanStatus OnCleanStart;
    // Washing stops (also on every highlight-off while idle).
    static inline CleanStatus OnCleanStop;

    static constexpr float CleaningTime = 3.0f;  // seconds of game time per plate
    // Plates the stacks and each dirty place have room for from creation on.
    static constexpr std::size_t StackRoom = 8;

    // Authored.
    engine::Handle<engine::Slider> slider;  // progress 0..1, shown only while washing
    std::vector<engine::Handle<engine::Transform>> dirtySlots;  // at least three places

    Sink();

    void Interact(Player::PlayerController* playerController) override;
    void ToggleHighlightOff() override;
    // Takes only an empty dirty plate, with whatever pile stands on it.
    bool TryToDropIntoSlot(Model::IPickable* pickableToDrop) override;
    // Empty hands take the most recently washed plate.
    Model::IPickable* TryToPickUpFromSlot(Model::IPickable* playerHoldPickable) override;

    // Top of each stack is the back of its list.
    const std::vector<engine::Handle<Plate>>& CleanPlates() const { return _cleanPlates; }
    const std::vector<engine::Handle<Plate>>& DirtyPlates() const { return _dirtyPlates; }
    float CurrentCleaningTime() const { return _currentCleaningTime; }
    bool HasUnfinishedPlate() const { return static_cast<bool>(_cleanCoroutine); }

  protected:
    void OnCreate() override;

  private:
    void AddPileDirtyPlatesRecursively(Plate* plate);
    engine::Transform* DirtySlotFor(std::size_t dirtyCount);
    void StartCleanCoroutine();
    void StopCleanCoroutine();
    engine::Routine Clean();
    void FinishPlate();

    // Like the chopping board: the stop event names the avatar whose start it ends, so a second
    // avatar taking over the washing does not leave the first one washing in the air.
    void RaiseCleanStop();
    void SetSliderValue(float value);
    void SetSliderShown(bool shown);

    std::vector<engine::Handle<Plate>> _cleanPlates;  // top = last washed
    std::vector<engine::Handle<Plate>> _dirtyPlates;  // top = next to wash
    float _currentCleaningTime = 0.0f;
    engine::RoutineHandle _cleanCoroutine;  // cleared only when a plate is finished
    engine::Handle<Player::PlayerController> _cleaningPlayerController;
    bool _cleanAnnounced = false;  // a start was raised and its stop not yet
    bool _warnedAboutDirtySlots = false;
};

}  // namespace Stovenic::Appliances
