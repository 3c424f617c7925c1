#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Handle.h"

namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine
namespace Stovenic::Managers {
class OrderManager;
}
namespace Stovenic::Model {
class Interactable;
class Order;
}  // namespace Stovenic::Model
namespace Stovenic::Player {
class PlayerController;
}

namespace testsupport {

// What must hold in the kitchen at the end of every frame, whatever the players do:
//   - a chef carries at most one item, and it sits at the chef's carry point;
//   - no item is held by two owners (chefs, station slots, the sink's stacks, the dish tray);
//   - every plate is in exactly one place: held by one owner (at that owner's point), or
//     without an owner only while hanging in another plate's slot (a pile), lying loose on the
//     floor, or away between its hand-in and its return;
//   - the orders in play and the order pool share no object, and neither lists one twice.
// Each broken rule is kept as one line naming the frame and the objects. A check runs every
// frame of a soak, so it reuses its lists and writes text only for a broken rule.
class KitchenInvariants {
  public:
    void Check(const engine::Scene& scene, long long frame);

    const std::vector<std::string>& Violations() const { return violations_; }
    std::size_t ChecksRun() const { return checks_; }

    static constexpr std::size_t kMaxKept = 20;

  private:
    // One owner's hold on an item; the item must sit under `point` (nullptr: not checked).
    struct Claim {
        enum class Owner { Hands, Slot, CleanStack, DirtyStack, Tray };
        const engine::GameObject* item;
        Owner owner;
        const engine::GameObject* holder;
        const engine::Transform* point;
        std::size_t order;  // claims on one item are told in the order they were found
    };

    void Gather(const engine::Scene& scene);
    void CheckChefs();
    void CheckOwners();
    void CheckLoosePlates();
    void CheckOrders();
    void AddClaim(const engine::GameObject* item, Claim::Owner owner,
                  const engine::GameObject* holder, const engine::Transform* point);
    bool Claimed(const engine::GameObject* item) const;
    static std::string OwnerText(const Claim& claim);
    void Violation(std::string text);

    long long frame_ = 0;
    std::size_t checks_ = 0;
    std::vector<std::string> violations_;
    // This frame's kitchen, kept from frame to frame so that a check allocates nothing.
    std::vector<Stovenic::Player::PlayerController*> chefs_;
    std::vector<Stovenic::Model::Interactable*> stations_;
    std::vector<Claim> claims_;
    std::vector<const Stovenic::Model::Order*> seen_;
    engine::Handle<Stovenic::Managers::OrderManager> orders_;
};

}  // namespace testsupport
