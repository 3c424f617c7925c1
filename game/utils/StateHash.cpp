/*
 * Walks the world in a fixed order (clocks, managers, chefs, interactables) and feeds plain values
 * into one digest. Of starts a fresh digest and passes it through the Add methods; AddKindState
 * adds what only one kind of station or item has. Digests can be compared only between builds that
 * add the same values in the same order, so a change here has to reach every side of a comparison.
 * The member lists are scratch space refilled by each call, so one StateHash cannot serve two
 * calls at once.
 */
#include "game/utils/StateHash.h"

#include <string_view>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/world/World.h"
#include "game/appliances/ChoppingBoard.h"
#include "game/appliances/CookingPot.h"
#include "game/appliances/DishTray.h"
#include "game/appliances/Plate.h"
#include "game/appliances/Sink.h"
#include "game/managers/GameManager.h"
#include "game/managers/OrderManager.h"
#include "game/model/Ingredient.h"
#include "game/model/Interactable.h"
#include "game/model/Order.h"
#include "game/player/PlayerController.h"

namespace Stovenic::Utils {

namespace {

// Which item something holds, by the item's name (empty hands: an empty name).
std::string_view NameOf(const Model::IPickable* pickable) {
    // A name is used because an address would differ from one process to the next.
    const engine::GameObject* object = pickable ? pickable->gameObject() : nullptr;
    return object ? std::string_view(object->Name()) : std::string_view();
}

}  // namespace

std::uint64_t StateHash::Of(const engine::World& world) {
    engine::Digest digest;
    digest.Add(world.Time().time);
    digest.Add(world.Time().timeScale);
    const engine::Scene& scene = world.GetScene();
    AddManagers(scene, digest);
    AddChefs(scene, digest);
    AddInteractables(scene, digest);
    return digest.Value();
}

void StateHash::AddManagers(const engine::Scene& scene, engine::Digest& digest) {
    // The score is static, so it goes in once, however many managers the scene has.
    digest.Add(Managers::GameManager::Score());
    // The list still holds the last call's pointers, which may be stale by now; clearing drops
    // them and keeps the storage.
    gameManagers_.clear();
    scene.FindAll(gameManagers_);
    for (const Managers::GameManager* manager : gameManagers_) digest.Add(manager->TimeRemaining());
    orderManagers_.clear();
    scene.FindAll(orderManagers_);
    for (const Managers::OrderManager* manager : orderManagers_) {
        for (const auto& handle : manager->Orders()) {
            const Model::Order* order = handle.Get();
            // An order whose handle no longer leads anywhere adds nothing.
            if (!order) continue;
            digest.Add(order->RemainingTime());
            digest.Add(order->IsDelivered());
        }
    }
}

void StateHash::AddChefs(const engine::Scene& scene, engine::Digest& digest) {
    chefs_.clear();
    scene.FindAll(chefs_);
    for (const Player::PlayerController* chef : chefs_) {
        const engine::Transform& transform = *chef->transform();
        digest.Add(transform.Position());
        digest.Add(transform.Rotation());
        const engine::Rigidbody* body = chef->playerRigidbody.Get();
        // A chef without a body adds a zero velocity, so every chef puts in the same five values.
        digest.Add(body ? body->velocity : engine::Vec3{});
        digest.Add(chef->IsDashing());
        digest.Add(NameOf(chef->CurrentPickable()));
    }
}

void StateHash::AddInteractables(const engine::Scene& scene, engine::Digest& digest) {
    interactables_.clear();
    scene.FindAll(interactables_);
    for (const Model::Interactable* interactable : interactables_) {
        const engine::GameObject& object = *interactable->gameObject();
        // The flag goes in before the skip, so an item that leaves or enters the pool changes the
        // digest, while the place it was left at in the pool does not.
        digest.Add(object.ActiveInHierarchy());
        if (!object.ActiveInHierarchy()) continue;  // waiting in a pool
        digest.Add(std::string_view(object.Name()));
        digest.Add(object.transform()->Position());
        digest.Add(object.transform()->Rotation());
        const engine::Transform* parent = object.transform()->Parent();
        // An object at the root of the scene adds an empty name here, as does one that holds
        // nothing just below.
        digest.Add(parent ? std::string_view(parent->gameObject()->Name()) : std::string_view());
        digest.Add(NameOf(interactable->HeldPickable()));
        AddKindState(digest, *interactable);
    }
}

// The first cast that fits wins, so a class derived from one of these would need its test placed
// before its base's. A kind not named here adds nothing beyond the common values.
void StateHash::AddKindState(engine::Digest& digest, const Model::Interactable& interactable) {
    if (const auto* ingredient = dynamic_cast<const Model::Ingredient*>(&interactable)) {
        digest.Add(static_cast<int>(ingredient->Status()));
    } else if (const auto* plate = dynamic_cast<const Appliances::Plate*>(&interactable)) {
        digest.Add(plate->IsClean());
        // The count is enough here: each active ingredient is an interactable too and adds its own
        // place and status in its turn.
        digest.Add(static_cast<int>(plate->Ingredients().size()));
    } else if (const auto* pot = dynamic_cast<const Appliances::CookingPot*>(&interactable)) {
        digest.Add(static_cast<int>(pot->Ingredients().size()));
        digest.Add(pot->CurrentCookTime());
        digest.Add(pot->CurrentBurnTime());
        digest.Add(pot->IsCookFinished());
        digest.Add(pot->IsBurned());
    } else if (const auto* board = dynamic_cast<const Appliances::ChoppingBoard*>(&interactable)) {
        digest.Add(board->CurrentProcessTime());
        digest.Add(board->IsChopping());
    } else if (const auto* sink = dynamic_cast<const Appliances::Sink*>(&interactable)) {
        digest.Add(sink->CurrentCleaningTime());
        // The two piles are counted apart, so washing one plate shows: 1 clean and 2 dirty become
        // 2 and 1, though the total stays 3.
        digest.Add(static_cast<int>(sink->CleanPlates().size()));
        digest.Add(static_cast<int>(sink->DirtyPlates().size()));
    } else if (const auto* tray = dynamic_cast<const Appliances::DishTray*>(&interactable)) {
        digest.Add(static_cast<int>(tray->DirtyPlates().size()));
    }
}

}  // namespace Stovenic::Utils
