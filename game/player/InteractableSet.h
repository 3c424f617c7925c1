#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"

namespace Stovenic::Model {
class Interactable;
}

namespace Stovenic::Player {

// The stations and items inside one detector's volume, in the order they entered it. A detector
// sees a handful at once, so a short list searched in place is as quick as a hash table, and its
// order does not depend on where objects happen to live in memory: the same run chooses the same
// station every time. Nothing allocates once the list has grown to the most members it ever held.
// Members are kept with a weak handle so one destroyed without a leave notification is told apart
// from a live one at the same address.
class InteractableSet {
  public:
    InteractableSet();

    // False when it is already a live member.
    bool Add(Model::Interactable* interactable);
    // Removing a non-member does nothing.
    void Remove(const Model::Interactable* interactable);
    bool Contains(const Model::Interactable* interactable) const;
    std::size_t Size() const { return _members.size(); }
    bool Empty() const { return _members.empty(); }
    void Clear() { _members.clear(); }

    // Visits every member in the set's iteration order (the order of entry), destroyed ones as
    // nullptr, so the caller can skip them.
    template <typename Visitor>
    void ForEach(Visitor&& visit) const {
        for (const Entry& entry : _members) visit(entry.member.Get());
    }
    // Drops every member that has been destroyed.
    void RemoveDestroyed();

  private:
    struct Entry {
        const Model::Interactable* key = nullptr;
        engine::Handle<Model::Interactable> member;
    };

    // The index of `key`, or Size() when it is absent.
    std::size_t Find(const Model::Interactable* key) const;

    std::vector<Entry> _members;
};

}  // namespace Stovenic::Player
