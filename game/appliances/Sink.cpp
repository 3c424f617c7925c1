#include "game/appliances/Sink.h"

#include "engine/log/Log.h"
#include "engine/math/Quat.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/appliances/Plate.h"
#include "game/player/PlayerController.h"

namespace Stovenic::Appliances {

namespace {
// Dirty plates past the second share the third place.
constexpr std::size_t LastDirtySlotIndex = 2;

Plate* Pop(std::vector<engine::Handle<Plate>>& stack) {
    Plate* top = stack.back().Get();
    stack.pop_back();
    return top;
}
}  // namespace

Sink::Sink() {
    _cleanPlates.reserve(StackRoom);
    _dirtyPlates.reserve(StackRoom);
}

void Sink::OnCreate() {
    Interactable::OnCreate();
    for (const auto& place : dirtySlots)
        if (engine::Transform* point = place.Get()) point->ReserveChildren(StackRoom);
}

bool Sink::TryToDropIntoSlot(Model::IPickable* pickableToDrop) {
    auto* plate = dynamic_cast<Plate*>(pickableToDrop);
    if (!plate || !plate->IsEmpty() || plate->IsClean()) return false;
    AddPileDirtyPlatesRecursively(plate);
    return true;
}

// The topmost plate of the pile is pushed first and the dropped one last, so washing starts
// with the plate that was dropped.
void Sink::AddPileDirtyPlatesRecursively(Plate* plate) {
    engine::Transform* plateSlot = plate->Slot();
    Plate* next = plateSlot ? plateSlot->gameObject()->GetComponentInChildren<Plate>() : nullptr;
    if (next) {
        next->transform()->SetParent(nullptr, true);
        AddPileDirtyPlatesRecursively(next);
    }
    _dirtyPlates.emplace_back(plate);
    engine::Transform* target = DirtySlotFor(_dirtyPlates.size());
    plate->transform()->SetParent(target, true);
    plate->transform()->SetPositionAndRotation(target->Position(), target->Rotation());
}

engine::Transform* Sink::DirtySlotFor(std::size_t dirtyCount) {
    std::size_t index = dirtyCount < 3 ? dirtyCount - 1 : LastDirtySlotIndex;
    if (index < dirtySlots.size())
        if (engine::Transform* place = dirtySlots[index].Get()) return place;
    if (!_warnedAboutDirtySlots) {
        _warnedAboutDirtySlots = true;
        engine::Log::ErrorAt(gameObject(), "[Sink] dirtySlots needs three places on ",
                             gameObject()->Name(), "; the plate goes to the sink's slot");
    }
    return Slot() ? Slot() : transform();
}

Model::IPickable* Sink::TryToPickUpFromSlot(Model::IPickable* playerHoldPickable) {
    if (playerHoldPickable || _cleanPlates.empty()) return nullptr;
    return Pop(_cleanPlates);
}

void Sink::Interact(Player::PlayerController* playerController) {
    LastPlayerControllerInteracting = playerController;
    if (_dirtyPlates.empty()) return;
    if (_cleanCoroutine) {
        StopCleanCoroutine();  // the progress of the plate is kept
    } else {
        _currentCleaningTime = 0.0f;
        SetSliderValue(0.0f);
        SetSliderShown(true);
    }
    StartCleanCoroutine();
}

void Sink::ToggleHighlightOff() {
    Interactable::ToggleHighlightOff();
    StopCleanCoroutine();
}

void Sink::StartCleanCoroutine() {
    _cleaningPlayerController = LastPlayerControllerInteracting;
    _cleanAnnounced = true;
    OnCleanStart.Raise(_cleaningPlayerController.Get());
    // A plate that finishes in the routine's first step clears the handle and may already have
    // started the next plate's routine: only a routine still running is kept.
    if (engine::RoutineHandle started = StartRoutine(Clean())) _cleanCoroutine = started;
}

// Interrupts: the handle and the progress stay, so the next interact resumes the same plate.
void Sink::StopCleanCoroutine() {
    RaiseCleanStop();
    SetSliderShown(false);
    if (_cleanCoroutine) StopRoutine(_cleanCoroutine);
}

engine::Routine Sink::Clean() {
    SetSliderShown(true);
    while (_currentCleaningTime < CleaningTime) {
        SetSliderValue(_currentCleaningTime / CleaningTime);
        _currentCleaningTime += Time().deltaTime;
        co_await engine::NextFrame{};
    }
    FinishPlate();
    if (!_dirtyPlates.empty())
        StartCleanCoroutine();
    else
        StopCleanCoroutine();
}

// Clean plates stand in one visual stack, each at the slot of the one below, while all of them
// are children of the sink's slot.
void Sink::FinishPlate() {
    if (Plate* plate = Pop(_dirtyPlates)) {
        plate->SetClean();
        Plate* top = _cleanPlates.empty() ? nullptr : _cleanPlates.back().Get();
        engine::Transform* sinkSlot = Slot() ? Slot() : transform();
        engine::Transform* anchor = top && top->Slot() ? top->Slot() : sinkSlot;
        plate->transform()->SetParent(sinkSlot, true);
        plate->transform()->SetPositionAndRotation(anchor->Position(), engine::Quat::Identity());
        _cleanPlates.emplace_back(plate);
    }
    _cleanCoroutine = {};
    _currentCleaningTime = 0.0f;
}

void Sink::RaiseCleanStop() {
    Player::PlayerController* avatar =
        _cleanAnnounced ? _cleaningPlayerController.Get() : LastPlayerControllerInteracting.Get();
    _cleanAnnounced = false;
    _cleaningPlayerController = nullptr;
    OnCleanStop.Raise(avatar);
}

void Sink::SetSliderValue(float value) {
    if (engine::Slider* bar = slider.Get()) bar->SetValue(value);
}

void Sink::SetSliderShown(bool shown) {
    if (engine::Slider* bar = slider.Get()) bar->gameObject()->SetActive(shown);
}

}  // namespace Stovenic::Appliances

using Stovenic::Appliances::Sink;

STOVENIC_REGISTER_COMPONENT(Sink, "Sink") {
    t.Base<Stovenic::Model::Interactable>();
    t.Field("slider", &Sink::slider);
    t.Field("dirtySlots", &Sink::dirtySlots);
}
