/*
 * Examines the kitchen of one scene at the end of a frame and notes each broken rule as a line of
 * text. Check first has Gather refresh the chef and station lists, and the other steps read those
 * lists instead of searching the scene again. CheckOwners turns each hold on an item into a claim
 * and leaves the claims sorted by item; CheckLoosePlates searches them by bisection, so it has to
 * run after CheckOwners in the same frame. CheckOrders works apart from these, on the order
 * manager alone.
 */
#include "tests/support/KitchenInvariants.h"

#include <algorithm>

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

namespace testsupport {

namespace {

using Stovenic::Appliances::DishTray;
using Stovenic::Appliances::Plate;
using Stovenic::Appliances::Sink;
using Stovenic::Managers::OrderManager;
using Stovenic::Model::Interactable;
using Stovenic::Model::IPickable;
using Stovenic::Player::PlayerController;

// Templates sit under the content store's hidden object; they are never in play.
bool IsTemplate(const engine::GameObject& go) {
    // Only the root's name counts, so an object nested at any depth below the hidden object is
    // recognised too.
    const engine::Transform* t = go.transform();
    while (t->Parent()) t = t->Parent();
    return t->gameObject()->Name() == engine::ContentStore::kObjectName;
}

// Built from the leaf upwards, for example "Hob/Slot/CookingPot". Null gives "(none)", which is
// how a violation shows an item that has no parent.
std::string PathOf(const engine::GameObject* go) {
    if (!go) return "(none)";
    std::string path = go->Name();
    for (const engine::Transform* t = go->transform()->Parent(); t; t = t->Parent())
        path = t->gameObject()->Name() + "/" + path;
    return path;
}

bool IsPickable(const engine::GameObject& go) { return go.GetComponent<IPickable>() != nullptr; }

// Clears the list before filling it, so a list reused each frame keeps its capacity but none of
// last frame's pointers.
template <typename T>
void FindInPlay(const engine::Scene& scene, std::vector<T*>& out) {
    out.clear();
    scene.FindAll(out);
    out.erase(
        std::remove_if(out.begin(), out.end(), [](T* c) { return IsTemplate(*c->gameObject()); }),
        out.end());
}

// A chef without a slot carries items directly under its own transform. CheckChefs and CheckOwners
// both ask here, so they agree on the carry point.
const engine::Transform* HandsOf(const PlayerController& chef) {
    return chef.slot.Get() ? chef.slot.Get() : chef.transform();
}

}  // namespace

// Once kMaxKept lines are stored, later ones are dropped: the earliest violations survive, and a
// rule broken on every frame of a long run cannot grow the list without end.
void KitchenInvariants::Violation(std::string text) {
    if (violations_.size() < kMaxKept)
        violations_.push_back("frame " + std::to_string(frame_) + ": " + std::move(text));
}

void KitchenInvariants::Check(const engine::Scene& scene, long long frame) {
    frame_ = frame;
    ++checks_;
    Gather(scene);
    CheckChefs();
    CheckOwners();
    CheckLoosePlates();
    CheckOrders();
}

// Two passes over the scene's components a frame: the chefs, and every station (sinks, trays
// and plates are stations too).
void KitchenInvariants::Gather(const engine::Scene& scene) {
    FindInPlay(scene, chefs_);
    FindInPlay(scene, stations_);
    // This extra pass over the scene is made only while the handle reads empty. If there are
    // several managers in play, the first one found is used.
    if (!orders_) {
        std::vector<OrderManager*> managers;
        FindInPlay(scene, managers);
        if (!managers.empty()) orders_ = managers.front();
    }
}

void KitchenInvariants::CheckChefs() {
    for (const PlayerController* chef : chefs_) {
        int carried = 0;
        // Counts direct children that are pickable, whatever the chef itself reports as held;
        // other children, such as body parts, are ignored. One item passes, two are reported.
        for (const engine::Transform* child : HandsOf(*chef)->Children())
            if (IsPickable(*child->gameObject())) ++carried;
        if (carried > 1)
            Violation(PathOf(chef->gameObject()) + " carries " + std::to_string(carried) +
                      " items");
    }
}

// A null item makes no claim. The list size before the push becomes the claim's order, so the
// first claim gets 0 and the next 1, and this survives the sort.
void KitchenInvariants::AddClaim(const engine::GameObject* item, Claim::Owner owner,
                                 const engine::GameObject* holder, const engine::Transform* point) {
    if (item) claims_.push_back({item, owner, holder, point, claims_.size()});
}

// Needs claims_ sorted by item, as CheckOwners leaves it. The comparison reads only the item, so
// the other fields of the probe are fillers.
bool KitchenInvariants::Claimed(const engine::GameObject* item) const {
    return std::binary_search(claims_.begin(), claims_.end(),
                              Claim{item, Claim::Owner::Hands, nullptr, nullptr, 0},
                              [](const Claim& a, const Claim& b) { return a.item < b.item; });
}

// Claims from the sink's stacks and the dish tray carry no holder, so their text names the place
// without a path.
std::string KitchenInvariants::OwnerText(const Claim& claim) {
    switch (claim.owner) {
        case Claim::Owner::Hands:
            return "the hands of " + PathOf(claim.holder);
        case Claim::Owner::Slot:
            return "the slot of " + PathOf(claim.holder);
        case Claim::Owner::CleanStack:
            return "the clean stack of the sink";
        case Claim::Owner::DirtyStack:
            return "the dirty stack of the sink";
        case Claim::Owner::Tray:
            return "the pile on the dish tray";
    }
    return "?";
}

void KitchenInvariants::CheckOwners() {
    using Owner = Claim::Owner;
    // Chefs are asked before stations, so a report on a doubly held item names the hands first.
    claims_.clear();
    for (const PlayerController* chef : chefs_)
        if (IPickable* held = chef->CurrentPickable())
            AddClaim(held->gameObject(), Owner::Hands, chef->gameObject(), HandsOf(*chef));
    for (const Interactable* station : stations_) {
        if (IPickable* held = station->HeldPickable())
            AddClaim(held->gameObject(), Owner::Slot, station->gameObject(),
                     station->Slot() ? station->Slot() : station->transform());
        // Stack and tray claims come on top of a slot claim of the same station, so a plate both
        // in the slot and in a stack counts as held twice. They pass no point, so where such
        // plates hang is not checked.
        if (const auto* sink = dynamic_cast<const Sink*>(station)) {
            for (const auto& plate : sink->CleanPlates())
                if (plate) AddClaim(plate->gameObject(), Owner::CleanStack, nullptr, nullptr);
            for (const auto& plate : sink->DirtyPlates())
                if (plate) AddClaim(plate->gameObject(), Owner::DirtyStack, nullptr, nullptr);
        } else if (const auto* tray = dynamic_cast<const DishTray*>(station)) {
            for (const auto& plate : tray->DirtyPlates())
                if (plate) AddClaim(plate->gameObject(), Owner::Tray, nullptr, nullptr);
        }
    }
    // Claims on one item end up side by side, in the order they were made.
    std::sort(claims_.begin(), claims_.end(), [](const Claim& a, const Claim& b) {
        // std::sort does not keep equal elements in order, so the claim order breaks the tie.
        // Sorting by address serves only to group the claims.
        return a.item != b.item ? a.item < b.item : a.order < b.order;
    });

    // Each turn handles one run of claims on the same item. With items A, A, B the first run is 0
    // to 2 and reports a double hold; the next is 2 to 3 and has its parent checked.
    for (std::size_t i = 0; i < claims_.size();) {
        std::size_t end = i + 1;
        while (end < claims_.size() && claims_[end].item == claims_[i].item) ++end;
        const Claim& only = claims_[i];
        const engine::GameObject* item = only.item;
        if (end - i > 1) {
            std::string text = PathOf(item) + " is held by";
            for (std::size_t k = i; k < end; ++k) text += " " + OwnerText(claims_[k]) + ";";
            // The point must be the direct parent; an item deeper below it is reported as well.
            Violation(text);
        } else if (only.point && item->transform()->Parent() != only.point) {
            const engine::Transform* parent = item->transform()->Parent();
            Violation(PathOf(item) + " is held by " + OwnerText(only) + " but sits under " +
                      PathOf(parent ? parent->gameObject() : nullptr));
        }
        i = end;
    }
}

// A plate nobody holds is loose (a root object: on the floor, or away while it is being
// returned) or hangs in the slot of another plate, as the plates of a pile do.
void KitchenInvariants::CheckLoosePlates() {
    for (const Interactable* station : stations_) {
        const auto* plate = dynamic_cast<const Plate*>(station);
        if (!plate || Claimed(plate->gameObject())) continue;
        const engine::Transform* parent = plate->transform()->Parent();
        if (!parent) continue;
        // Reached only by plates that have a parent but no claim. The parent must be the slot of a
        // different plate; any other parent means the plate was left hanging somewhere.
        const bool inPile =
            std::any_of(stations_.begin(), stations_.end(), [&](const Interactable* other) {
                return other != station && other->Slot() == parent &&
                       dynamic_cast<const Plate*>(other);
            });
        if (!inPile)
            Violation(PathOf(plate->gameObject()) + " sits under " + PathOf(parent->gameObject()) +
                      " but nothing holds it");
    }
}

void KitchenInvariants::CheckOrders() {
    const OrderManager* manager = orders_.Get();
    if (!manager) return;
    // One list serves both loops: orders in play fill the front, pooled orders follow. Empty
    // handles are skipped, so two of them do not count as a duplicate.
    seen_.clear();
    for (const auto& order : manager->Orders()) {
        const Stovenic::Model::Order* o = order.Get();
        if (!o) continue;
        if (std::find(seen_.begin(), seen_.end(), o) != seen_.end())
            Violation(PathOf(o->gameObject()) + " is twice among the orders in play");
        seen_.push_back(o);
    }
    const std::size_t inPlay = seen_.size();
    for (const auto& order : manager->PoolOrders()) {
        const Stovenic::Model::Order* o = order.Get();
        if (!o) continue;
        // Worked out anew for each order, because push_back may reallocate and invalidate
        // iterators. With two orders in play, entries 0 and 1 are the played part and the pool
        // begins at 2.
        const auto pooledFrom = seen_.begin() + static_cast<std::ptrdiff_t>(inPlay);
        if (std::find(pooledFrom, seen_.end(), o) != seen_.end())
            Violation(PathOf(o->gameObject()) + " is twice in the order pool");
        if (std::find(seen_.begin(), pooledFrom, o) != pooledFrom)
            Violation(PathOf(o->gameObject()) + " is in play and in the order pool");
        seen_.push_back(o);
    }
}

}  // namespace testsupport
