#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Digest.h"

namespace engine {
class Scene;
class World;
}  // namespace engine
namespace Stovenic::Model {
class Interactable;
class Order;
}  // namespace Stovenic::Model
namespace Stovenic::Player {
class PlayerController;
}
namespace Stovenic::Managers {
class GameManager;
class OrderManager;
}  // namespace Stovenic::Managers

namespace Stovenic::Utils {

// A digest of what the kitchen is at this moment: the clocks, the score and the level's time
// left, each chef's place, turn, speed, dash and what it carries, every station and item with
// its place, what it sits in and what it holds, the ingredients' states, plates, pots' cooking and
// burning, the boards' chopping and the sink's washing, and the orders' countdowns. Two worlds that
// played the same inputs from the same start have the same digest. Presentation stays out (cameras,
// HUD, menus): each device lays it out for a screen of its own. Keeps its lists between
// calls, so a digest in play allocates nothing once they have grown.
class StateHash {
  public:
    std::uint64_t Of(const engine::World& world);

  private:
    void AddManagers(const engine::Scene& scene, engine::Digest& digest);
    void AddChefs(const engine::Scene& scene, engine::Digest& digest);
    void AddInteractables(const engine::Scene& scene, engine::Digest& digest);
    static void AddKindState(engine::Digest& digest, const Model::Interactable& interactable);

    std::vector<Managers::GameManager*> gameManagers_;
    std::vector<Managers::OrderManager*> orderManagers_;
    std::vector<Player::PlayerController*> chefs_;
    std::vector<Model::Interactable*> interactables_;
};

}  // namespace Stovenic::Utils
