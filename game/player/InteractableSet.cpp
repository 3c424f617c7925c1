/*
 * Keeps interactables in order of entry, pairing each raw address, used only for comparison, with
 * a weak handle that tells whether the object still lives.
 */
#include "game/player/InteractableSet.h"

#include <algorithm>

#include "game/model/Interactable.h"

namespace Stovenic::Player {

namespace {
constexpr std::size_t InitialCapacity = 16;  // a detector rarely sees more than a handful at once
}

InteractableSet::InteractableSet() { _members.reserve(InitialCapacity); }

std::size_t InteractableSet::Find(const Model::Interactable* key) const {
    for (std::size_t i = 0; i < _members.size(); ++i)
        if (_members[i].key == key) return i;
    // The size serves as "not found", so callers test the index against it before use.
    return _members.size();
}

bool InteractableSet::Contains(const Model::Interactable* interactable) const {
    const std::size_t i = interactable ? Find(interactable) : _members.size();
    return i < _members.size() && _members[i].member.Get() != nullptr;
}

bool InteractableSet::Add(Model::Interactable* interactable) {
    if (!interactable) return false;
    if (const std::size_t i = Find(interactable); i < _members.size()) {
        // Same address and still alive is a true duplicate, reported as false with the order
        // unchanged. A dead entry is erased and the newcomer goes to the end.
        if (_members[i].member.Get()) return false;
        // A member that died in the volume and a new one at its address: the new one enters anew.
        _members.erase(_members.begin() + static_cast<std::ptrdiff_t>(i));
    }
    _members.push_back({interactable, engine::Handle<Model::Interactable>(interactable)});
    return true;
}

void InteractableSet::Remove(const Model::Interactable* interactable) {
    if (!interactable) return;
    if (const std::size_t i = Find(interactable); i < _members.size())
        _members.erase(_members.begin() + static_cast<std::ptrdiff_t>(i));
}

// remove_if keeps the survivors in order: A, dead, B becomes A, B, so ties are still settled by
// entry.
void InteractableSet::RemoveDestroyed() {
    _members.erase(std::remove_if(_members.begin(), _members.end(),
                                  [](const Entry& e) { return e.member.Get() == nullptr; }),
                   _members.end());
}

}  // namespace Stovenic::Player
