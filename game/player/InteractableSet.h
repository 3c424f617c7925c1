#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"

namespace Stovenic::Model {
class Interactable;
}

namespace Stovenic::Player {

// The stations and items inside one detector's volume: a small open-addressing hash set, so
// adding, finding and removing take constant time and, once the table has grown to the most
// members it ever held, nothing allocates. Members are kept with a weak handle so one destroyed
// without a leave notification is told apart from a live one at the same address.
class InteractableSet {
  public:
    InteractableSet();

    // False when it is already a live member.
    bool Add(Model::Interactable* interactable);
    // Removing a non-member does nothing.
    void Remove(const Model::Interactable* interactable);
    bool Contains(const Model::Interactable* interactable) const;
    std::size_t Size() const { return _count; }
    bool Empty() const { return _count == 0; }
    void Clear();

    // Visits every member in the set's iteration order (the table's slot order), destroyed ones
    // as nullptr, so the caller can skip them.
    template <typename Visitor>
    void ForEach(Visitor&& visit) const {
        for (const Entry& entry : _slots)
            if (entry.key) visit(entry.member.Get());
    }
    // Drops every member that has been destroyed.
    void RemoveDestroyed();

  private:
    struct Entry {
        const Model::Interactable* key = nullptr;
        engine::Handle<Model::Interactable> member;
    };

    std::size_t Home(const Model::Interactable* key) const;
    std::size_t Next(std::size_t index) const { return (index + 1) & (_slots.size() - 1); }
    // The slot holding `key`, or the table size when it is absent.
    std::size_t Find(const Model::Interactable* key) const;
    void EraseAt(std::size_t index);
    void Grow();

    std::vector<Entry> _slots;  // a power of two; at most half full
    std::size_t _count = 0;
};

}  // namespace Stovenic::Player
