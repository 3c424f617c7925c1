/*
 * Hands each new object a table slot, reusing the last one freed, and takes it back on
 * destruction.
 */
#include "engine/core/Object.h"

namespace engine {

std::vector<std::uint32_t>& Object::FreeSlots() {
    static std::vector<std::uint32_t> free;
    return free;
}

Object::Object() {
    auto& gens = Generations();
    auto& free = FreeSlots();
    if (!free.empty()) {
        slot_ = free.back();
        free.pop_back();
    } else {
        slot_ = static_cast<std::uint32_t>(gens.size());
        // Starts at 1 because IsAlive counts generation 0, which unset handles carry, as dead.
        gens.push_back(1);
    }
    // A reused slot was already moved on by the destructor: freed at generation 1, it comes back
    // at 2.
    generation_ = gens[slot_];
    ++live_;
}

Object::~Object() {
    auto& gens = Generations();
    ++gens[slot_];  // every handle of this object now reads as empty
    FreeSlots().push_back(slot_);
    --live_;
    ++deaths_;
}

std::size_t Object::LiveCount() { return live_; }

}  // namespace engine
