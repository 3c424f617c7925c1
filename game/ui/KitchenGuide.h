#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/TextLabel.h"
#include "game/appliances/ChoppingBoard.h"
#include "game/appliances/CookingPot.h"
#include "game/appliances/Countertop.h"
#include "game/appliances/DeliverCountertop.h"
#include "game/appliances/DishTray.h"
#include "game/appliances/Hob.h"
#include "game/appliances/IngredientCrate.h"
#include "game/appliances/Sink.h"
#include "game/appliances/Trash.h"
#include "game/data/LevelData.h"
#include "game/managers/GameManager.h"
#include "game/managers/OrderManager.h"
#include "game/model/Order.h"
#include "game/player/InputController.h"

namespace Stovenic::UI {

// The guided first kitchen: one tomato soup, one order at a time, with a prompt for the next
// step and a marker over the station it happens at. The kitchen's plates start dirty on the
// dish tray, so the plate is washed before it takes the soup. The guide ends when the first soup
// is served; it can be skipped at any time. Either way the stored settings remember it, and the
// kitchen itself is loaded next.
class KitchenGuide : public engine::Component {
  public:
    enum class Step : std::uint8_t {
        Waiting,  // before the level starts
        TakeTomato,
        PutOnBoard,
        Chop,
        TakeChopped,
        PutInPot,
        TakePlate,
        Wash,
        TakeCleanPlate,
        WaitForSoup,
        FillPlate,
        Serve,
        PutPotBack,
        ThrowAway,
        Done,
    };

    // Authored: the kitchen's parts the guide sets up and watches.
    engine::Handle<Managers::GameManager> gameManager;
    engine::Handle<Managers::OrderManager> orderManager;
    engine::Handle<Player::InputController> inputController;
    engine::Handle<Data::LevelData> level;  // played in place of the game manager's own
    int maxConcurrentOrders = 1;
    engine::Handle<Appliances::IngredientCrate> tomatoCrate;
    std::vector<engine::Handle<Appliances::ChoppingBoard>> boards;
    std::vector<engine::Handle<Appliances::Hob>> hobs;
    std::vector<engine::Handle<Appliances::CookingPot>> pots;
    std::vector<engine::Handle<Appliances::Countertop>> plateCounters;  // their plates start dirty
    engine::Handle<Appliances::DishTray> dishTray;
    engine::Handle<Appliances::Sink> sink;
    engine::Handle<Appliances::DeliverCountertop> delivery;
    engine::Handle<Appliances::Trash> trash;
    // Authored: what the player sees.
    engine::Handle<engine::GameObject> promptPanel;
    engine::Handle<engine::TextLabel> promptText;
    engine::Handle<engine::Transform> marker;
    engine::Handle<engine::GameObject> donePanel;
    float markerHeight = 1.7f;  // above the station's floor point
    std::string nextScene = "Kitchen";

    static constexpr float MarkerBobHeight = 0.12f;
    static constexpr float MarkerBobPerSecond = 3.0f;

    Step CurrentStep() const { return _step; }
    // The station the marker is over, or nullptr when it is hidden.
    const engine::Transform* MarkedStation() const { return _marked.Get(); }
    // The prompt for a step, without the count.
    static const char* PromptFor(Step step);

    // For on-screen buttons: leave the guide for the kitchen (skipping it, or once it is done).
    void Skip();
    void PlayKitchen();

  protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

  private:
    struct Target {
        Step step;
        engine::Transform* station;
    };

    void HandleLevelStart();
    void HandleOrderDelivered(Model::Order* order, int tipCalculated);
    void StartWithDirtyPlates();
    Target Next() const;
    Target NextWithEmptyHands() const;
    Target NextHolding(Model::IPickable& held) const;
    Appliances::CookingPot* CurrentPot() const;
    engine::Transform* PotStation(Appliances::CookingPot* pot) const;
    engine::Transform* FreeBoard() const;
    engine::Transform* FreeHob() const;
    Player::PlayerController* ActiveChef() const;
    void Show(Target target);
    void MoveMarker();
    void LeaveForKitchen();

    Step _step = Step::Waiting;
    int _potCount = -1;  // ingredients in the pot when the prompt was written
    engine::Handle<engine::Transform> _marked;
    std::string _text;
};

}  // namespace Stovenic::UI
