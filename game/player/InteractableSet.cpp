#include "game/player/InteractableSet.h"

#include "game/model/Interactable.h"

namespace Stovenic::Player {

namespace {
constexpr std::size_t InitialSlots = 16;  // a detector rarely sees more than a handful at once
}

InteractableSet::InteractableSet() : _slots(InitialSlots) {}

std::size_t InteractableSet::Home(const Model::Interactable* key) const {
    // Fibonacci hashing of the address; the low bits of an address are alignment.
    const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key) >> 4);
    return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> 32) & (_slots.size() - 1);
}

std::size_t InteractableSet::Find(const Model::Interactable* key) const {
    for (std::size_t i = Home(key);; i = Next(i)) {
        if (!_slots[i].key) return _slots.size();
        if (_slots[i].key == key) return i;
    }
}

bool InteractableSet::Contains(const Model::Interactable* interactable) const {
    const std::size_t i = interactable ? Find(interactable) : _slots.size();
    return i < _slots.size() && _slots[i].member.Get() != nullptr;
}

bool InteractableSet::Add(Model::Interactable* interactable) {
    if (!interactable) return false;
    if (const std::size_t i = Find(interactable); i < _slots.size()) {
        if (_slots[i].member.Get()) return false;
        // A member that died in the volume and a new one at its address: the new one takes over.
        _slots[i].member = interactable;
        return true;
    }
    if ((_count + 1) * 2 > _slots.size()) Grow();
    std::size_t i = Home(interactable);
    while (_slots[i].key) i = Next(i);
    _slots[i].key = interactable;
    _slots[i].member = interactable;
    ++_count;
    return true;
}

void InteractableSet::Remove(const Model::Interactable* interactable) {
    if (!interactable) return;
    if (const std::size_t i = Find(interactable); i < _slots.size()) EraseAt(i);
}

void InteractableSet::Clear() {
    for (Entry& entry : _slots) entry = {};
    _count = 0;
}

void InteractableSet::RemoveDestroyed() {
    // Erasing shifts later entries back, possibly into the slot just looked at: look again there.
    for (std::size_t i = 0; i < _slots.size();) {
        if (_slots[i].key && !_slots[i].member.Get())
            EraseAt(i);
        else
            ++i;
    }
}

void InteractableSet::EraseAt(std::size_t index) {
    // Backward-shift deletion keeps every probe chain unbroken without tombstones.
    _slots[index] = {};
    --_count;
    std::size_t hole = index;
    for (std::size_t i = Next(index); _slots[i].key; i = Next(i)) {
        const std::size_t home = Home(_slots[i].key);
        // The entry may move into the hole only when the hole lies on its probe path.
        const bool holeOnPath = hole <= i ? (home <= hole || home > i) : (home <= hole && home > i);
        if (holeOnPath) {
            _slots[hole] = _slots[i];
            _slots[i] = {};
            hole = i;
        }
    }
}

void InteractableSet::Grow() {
    std::vector<Entry> old(_slots.size() * 2);
    old.swap(_slots);
    _count = 0;
    for (const Entry& entry : old) {
        if (!entry.key) continue;
        std::size_t i = Home(entry.key);
        while (_slots[i].key) i = Next(i);
        _slots[i] = entry;
        ++_count;
    }
}

}  // namespace Stovenic::Player
