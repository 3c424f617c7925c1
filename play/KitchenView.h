#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "game/appliances/ChoppingBoard.h"
#include "game/appliances/CookingPot.h"
#include "game/appliances/Countertop.h"
#include "game/appliances/DeliverCountertop.h"
#include "game/appliances/DishTray.h"
#include "game/appliances/Hob.h"
#include "game/appliances/IngredientCrate.h"
#include "game/appliances/Plate.h"
#include "game/appliances/Sink.h"
#include "game/appliances/Trash.h"
#include "game/data/IngredientType.h"
#include "game/model/Order.h"
#include "game/player/InputController.h"
#include "game/player/PlayerController.h"
#include "game/ui/MenuPanelUI.h"

namespace engine {
class Scene;
}

namespace play {

// What the bot reads of the kitchen: the chefs, the stations and the items on them, and the
// orders waiting. It only looks; it never changes the game.
class KitchenView {
  public:
    using Board = Stovenic::Appliances::ChoppingBoard;
    using Chef = Stovenic::Player::PlayerController;
    using Counter = Stovenic::Appliances::Countertop;
    using Crate = Stovenic::Appliances::IngredientCrate;
    using Hob = Stovenic::Appliances::Hob;
    using Kind = Stovenic::Data::IngredientType;
    using Order = Stovenic::Model::Order;
    using Plate = Stovenic::Appliances::Plate;
    using Pot = Stovenic::Appliances::CookingPot;
    using Station = Stovenic::Model::Interactable;

    // Finds everything again in `scene`. False when the scene holds no kitchen to play.
    bool Refresh(const engine::Scene& scene);
    bool IsReady() const;

    Stovenic::Player::InputController* Input() const { return input_.Get(); }
    Stovenic::UI::MenuPanelUI* Menus() const { return menus_.Get(); }
    // The chef of index 0 to 3 (chef 1 to 4), or none where the level built no such chef.
    Chef* ChefAt(int index) const { return chefs_[index].Get(); }
    static constexpr int kMostChefs = 4;

    Crate* CrateOf(Kind kind) const;
    const std::vector<engine::Handle<Board>>& Boards() const { return boards_; }
    const std::vector<engine::Handle<Hob>>& Hobs() const { return hobs_; }
    const std::vector<engine::Handle<Counter>>& Counters() const { return counters_; }
    const std::vector<engine::Handle<Plate>>& Plates() const { return plates_; }
    const std::vector<engine::Handle<Pot>>& Pots() const { return pots_; }
    Stovenic::Appliances::DeliverCountertop* Delivery() const { return delivery_.Get(); }
    Stovenic::Appliances::DishTray* Tray() const { return tray_.Get(); }
    Stovenic::Appliances::Sink* Sink() const { return sink_.Get(); }
    Stovenic::Appliances::Trash* Bin() const { return trash_.Get(); }
    // Every station (not the carried items), for the floor plan.
    const std::vector<engine::Handle<Station>>& Stations() const { return stations_; }

    // What a station or item holds in its slot: the first child of the slot of that type.
    template <typename T>
    static T* HeldBy(const Station& station) {
        const engine::Transform* slot = station.Slot();
        for (std::size_t i = 0, n = slot ? slot->ChildCount() : 0; i < n; ++i)
            if (T* item = slot->GetChild(i)->gameObject()->GetComponent<T>()) return item;
        return nullptr;
    }
    Pot* PotOn(const Hob& hob) const { return HeldBy<Pot>(hob); }
    Hob* HobUnder(const Pot& pot) const;
    // A clean empty plate waiting on a counter.
    Plate* CleanPlateOn(const Counter& counter) const;
    // The kind of a pot's contents; false when it is empty.
    static bool KindIn(const Pot& pot, Kind& kind);

    // The orders waiting in the kitchen, oldest first, the way a plate is matched to them.
    void WaitingOrders(const engine::Scene& scene, std::vector<Order*>& out) const;
    static bool KindOf(const Order& order, Kind& kind);

  private:
    engine::Handle<Stovenic::Player::InputController> input_;
    engine::Handle<Stovenic::UI::MenuPanelUI> menus_;
    engine::Handle<Chef> chefs_[kMostChefs];
    std::vector<engine::Handle<Crate>> crates_;
    std::vector<engine::Handle<Board>> boards_;
    std::vector<engine::Handle<Hob>> hobs_;
    std::vector<engine::Handle<Counter>> counters_;
    std::vector<engine::Handle<Plate>> plates_;
    std::vector<engine::Handle<Pot>> pots_;
    std::vector<engine::Handle<Station>> stations_;
    engine::Handle<Stovenic::Appliances::DeliverCountertop> delivery_;
    engine::Handle<Stovenic::Appliances::DishTray> tray_;
    engine::Handle<Stovenic::Appliances::Sink> sink_;
    engine::Handle<Stovenic::Appliances::Trash> trash_;
    mutable std::vector<Order*> scratch_;
};

}  // namespace play
