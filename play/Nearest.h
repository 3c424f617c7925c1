#pragma once

#include <limits>

#include "engine/math/Vec3.h"
#include "play/KitchenMap.h"

namespace play {

// Keeps the candidate nearest to a point across the floor (height left out) of those offered
// one by one; of equally near ones the first offered stays.
template <typename T>
class Nearest {
  public:
    explicit Nearest(engine::Vec3 to) : to_(to) {}

    void Offer(T candidate, engine::Vec3 position) {
        const float distance = KitchenMap::FlatDistance(position, to_);
        if (distance >= distance_) return;
        best_ = candidate;
        distance_ = distance;
        found_ = true;
    }
    bool Found() const { return found_; }
    // The nearest one, or T{} (a null pointer) when none was offered.
    T Best() const { return best_; }

  private:
    engine::Vec3 to_;
    T best_{};
    float distance_ = std::numeric_limits<float>::max();
    bool found_ = false;
};

}  // namespace play
