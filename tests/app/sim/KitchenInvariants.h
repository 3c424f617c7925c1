#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace simtest {

// What must hold in the kitchen at the end of every frame, whatever the players do:
//   - a chef carries at most one item, and it sits at the chef's carry point;
//   - no item is held by two owners (chefs, station slots, the sink's stacks, the dish tray);
//   - every plate is in exactly one place: held by one owner (at that owner's point), or
//     without an owner only while hanging in another plate's slot (a pile), lying loose on the
//     floor, or away between its hand-in and its return;
//   - the orders in play and the order pool share no object, and neither lists one twice.
// Each broken rule is kept as one line naming the frame and the objects.
class KitchenInvariants {
  public:
    void Check(const engine::Scene& scene, long long frame);

    const std::vector<std::string>& Violations() const { return violations_; }
    std::size_t ChecksRun() const { return checks_; }

    static constexpr std::size_t kMaxKept = 20;

  private:
    void CheckChefs(const engine::Scene& scene);
    void CheckOwners(const engine::Scene& scene);
    void CheckOrders(const engine::Scene& scene);
    void Violation(std::string text);

    long long frame_ = 0;
    std::size_t checks_ = 0;
    std::vector<std::string> violations_;
};

}  // namespace simtest
