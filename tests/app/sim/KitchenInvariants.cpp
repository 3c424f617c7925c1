/*
 * Checks a running scene for items, plates and orders that are in two places or in the wrong one,
 * and records what it finds as text instead of stopping. Check runs three independent passes: what
 * hangs under each chef, who claims each item, and how each manager's orders are split between
 * play and pool. The passes look up their objects afresh on every call and leave out the content
 * store's templates; only the frame number, the check count and the list of violations outlive a
 * call.
 */
#include "tests/app/sim/KitchenInvariants.h"

#include <algorithm>
#include <unordered_map>

#include "engine/content/ContentStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/appliances/DishTray.h"
#include "game/appliances/Plate.h"
#include "game/appliances/Sink.h"
#include "game/managers/OrderManager.h"
#include "game/model/IPickable.h"
#include "game/model/Interactable.h"
#include "game/model/Order.h"
#include "game/player/PlayerController.h"

namespace simtest {

namespace {

using Stovenic::Appliances::DishTray;
using Stovenic::Appliances::Plate;
using Stovenic::Appliances::Sink;
using Stovenic::Model::Interactable;
using Stovenic::Model::IPickable;
using Stovenic::Player::PlayerController;

// Templates sit under the content store's hidden object; they are never in play.
bool IsTemplate(const engine::GameObject& go) {
    // The store's object may be several levels up, so the walk goes to the root and compares that
    // name.
    const engine::Transform* t = go.transform();
    while (t->Parent()) t = t->Parent();
    return t->gameObject()->Name() == engine::ContentStore::kObjectName;
}

// Builds the path from the object upwards, each parent put in front, as in
// "Kitchen/Counter/Plate". A null object gives a text too, so messages can name a missing parent.
std::string PathOf(const engine::GameObject* go) {
    if (!go) return "(none)";
    std::string path = go->Name();
    for (const engine::Transform* t = go->transform()->Parent(); t; t = t->Parent())
        path = t->gameObject()->Name() + "/" + path;
    return path;
}

// One owner's hold on an item; `point` is where the item must sit (nullptr: not checked).
struct Claim {
    std::string owner;
    const engine::Transform* point;
};

bool IsPickable(const engine::GameObject& go) { return go.GetComponent<IPickable>() != nullptr; }

template <typename T>
void FindInPlay(const engine::Scene& scene, std::vector<T*>& out) {
    out.clear();
    scene.FindAll(out);
    out.erase(
        std::remove_if(out.begin(), out.end(), [](T* c) { return IsTemplate(*c->gameObject()); }),
        out.end());
}

}  // namespace

// Past kMaxKept the text is dropped, so a fault that repeats every frame cannot grow the list
// without end; the earliest violations are the ones kept.
void KitchenInvariants::Violation(std::string text) {
    if (violations_.size() < kMaxKept)
        violations_.push_back("frame " + std::to_string(frame_) + ": " + std::move(text));
}

void KitchenInvariants::Check(const engine::Scene& scene, long long frame) {
    // Set before the passes, because Violation stamps each text with it.
    frame_ = frame;
    ++checks_;
    CheckChefs(scene);
    CheckOwners(scene);
    CheckOrders(scene);
}

void KitchenInvariants::CheckChefs(const engine::Scene& scene) {
    std::vector<PlayerController*> chefs;
    FindInPlay(scene, chefs);
    for (const PlayerController* chef : chefs) {
        // A chef without a slot carries items directly under its own transform; CheckOwners falls
        // back the same way.
        const engine::Transform* point = chef->slot.Get() ? chef->slot.Get() : chef->transform();
        int carried = 0;
        // Only direct children count, so a pile of plates, each in the slot of the one below, is
        // one item.
        for (const engine::Transform* child : point->Children())
            if (IsPickable(*child->gameObject())) ++carried;
        if (carried > 1)
            Violation(PathOf(chef->gameObject()) + " carries " + std::to_string(carried) +
                      " items");
    }
}

void KitchenInvariants::CheckOwners(const engine::Scene& scene) {
    // Keyed by the item, so that claims from chefs, stations, sinks and trays on the same object
    // meet in one entry. Two claims there mean that one item is held twice.
    std::unordered_map<const engine::GameObject*, std::vector<Claim>> claims;
    auto claim = [&](const engine::GameObject* item, std::string owner,
                     const engine::Transform* point) {
        if (item) claims[item].push_back({std::move(owner), point});
    };

    std::vector<PlayerController*> chefs;
    FindInPlay(scene, chefs);
    for (const PlayerController* chef : chefs)
        if (IPickable* held = chef->CurrentPickable())
            claim(held->gameObject(), "the hands of " + PathOf(chef->gameObject()),
                  chef->slot.Get() ? chef->slot.Get() : chef->transform());

    std::vector<Interactable*> stations;
    FindInPlay(scene, stations);
    for (const Interactable* station : stations)
        if (IPickable* held = station->HeldPickable())
            claim(held->gameObject(), "the slot of " + PathOf(station->gameObject()),
                  station->Slot() ? station->Slot() : station->transform());

    std::vector<Sink*> sinks;
    FindInPlay(scene, sinks);
    for (const Sink* sink : sinks) {
        // Plates in the sink and on the tray are claimed without a point: they count as held, but
        // where they hang is not checked.
        for (const auto& plate : sink->CleanPlates())
            if (plate) claim(plate->gameObject(), "the clean stack of the sink", nullptr);
        for (const auto& plate : sink->DirtyPlates())
            if (plate) claim(plate->gameObject(), "the dirty stack of the sink", nullptr);
    }
    std::vector<DishTray*> trays;
    FindInPlay(scene, trays);
    for (const DishTray* tray : trays)
        for (const auto& plate : tray->DirtyPlates())
            if (plate) claim(plate->gameObject(), "the pile on the dish tray", nullptr);

    for (const auto& [item, owners] : claims) {
        // An entry exists only once something has claimed the item, so owners is never empty and
        // front() below is valid.
        if (owners.size() > 1) {
            std::string text = PathOf(item) + " is held by";
            for (const Claim& c : owners) text += " " + c.owner + ";";
            Violation(text);
            // With two owners there is no single right parent to compare with, so the place check
            // is skipped.
            continue;
        }
        const Claim& only = owners.front();
        // The item must be a direct child of its holder's point; hanging deeper below it is a
        // violation too.
        if (only.point && item->transform()->Parent() != only.point)
            Violation(PathOf(item) + " is held by " + only.owner + " but sits under " +
                      PathOf(item->transform()->Parent() ? item->transform()->Parent()->gameObject()
                                                         : nullptr));
    }

    // A plate nobody holds is loose (a root object: on the floor, or away while it is being
    // returned) or hangs in the slot of another plate, as the plates of a pile do.
    std::vector<Plate*> plates;
    // This pass needs the finished claims, since it looks only at plates that no one claimed.
    FindInPlay(scene, plates);
    for (const Plate* plate : plates) {
        if (claims.count(plate->gameObject())) continue;
        const engine::Transform* parent = plate->transform()->Parent();
        if (!parent) continue;
        // If plate B hangs in the slot of plate A, B has no claim of its own but its parent equals
        // A's Slot(), so it passes.
        const bool inPile = std::any_of(plates.begin(), plates.end(), [&](const Plate* other) {
            return other != plate && other->Slot() == parent;
        });
        if (!inPile)
            Violation(PathOf(plate->gameObject()) + " sits under " + PathOf(parent->gameObject()) +
                      " but nothing holds it");
    }
}

void KitchenInvariants::CheckOrders(const engine::Scene& scene) {
    std::vector<Stovenic::Managers::OrderManager*> managers;
    FindInPlay(scene, managers);
    for (const auto* manager : managers) {
        std::vector<const Stovenic::Model::Order*> inPlay;
        for (const auto& order : manager->Orders()) {
            const Stovenic::Model::Order* o = order.Get();
            // Empty references are skipped, so several of them do not count as duplicates.
            if (!o) continue;
            if (std::find(inPlay.begin(), inPlay.end(), o) != inPlay.end())
                Violation(PathOf(o->gameObject()) + " is twice among the orders in play");
            inPlay.push_back(o);
        }
        // Filled after inPlay is complete, so each pooled order is compared with all of this
        // manager's orders in play. An order once in play and twice in the pool gives three
        // violations: two for being in both lists, one for the repeat.
        std::vector<const Stovenic::Model::Order*> pooled;
        for (const auto& order : manager->PoolOrders()) {
            const Stovenic::Model::Order* o = order.Get();
            if (!o) continue;
            if (std::find(pooled.begin(), pooled.end(), o) != pooled.end())
                Violation(PathOf(o->gameObject()) + " is twice in the order pool");
            if (std::find(inPlay.begin(), inPlay.end(), o) != inPlay.end())
                Violation(PathOf(o->gameObject()) + " is in play and in the order pool");
            pooled.push_back(o);
        }
    }
}

}  // namespace simtest
