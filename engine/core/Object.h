#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Base of everything a weak handle can point at (scene objects and components). Each live object
// holds a slot in a table; the slot's generation moves on when the object dies, so handles taken
// before read as empty afterwards without ever touching freed memory.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::uint32_t SlotIndex() const { return slot_; }
    std::uint32_t SlotGeneration() const { return generation_; }

    // Inline: weak handles ask this for every read.
    static bool IsAlive(std::uint32_t slot, std::uint32_t generation) {
        const auto& gens = Generations();
        return slot < gens.size() && gens[slot] == generation && generation != 0;
    }
    static std::size_t LiveCount();
    // How many objects have died so far: lists of handles need no sweep while it stays.
    static std::uint64_t DeathCount() { return deaths_; }

  private:
    std::uint32_t slot_;
    std::uint32_t generation_;

    static std::vector<std::uint32_t>& Generations() {
        static std::vector<std::uint32_t> generations;
        return generations;
    }
    static std::vector<std::uint32_t>& FreeSlots();
    static inline std::size_t live_ = 0;
    static inline std::uint64_t deaths_ = 0;
};

}  // namespace engine
