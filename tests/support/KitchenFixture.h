/*
 * Provides three layers of setup for tests of recipes, orders and game flow. The base layer makes
 * the data records and keeps them for the whole test, apart from any scene, so scene objects can
 * point at them across reloads. On top of it, one fixture runs an order manager alone, and another
 * registers a builder for the full flow scene, which the world calls at each load. That builder
 * wires the managers, cameras, input and menus together and then refreshes the `kitchen` pointers
 * that tests read.
 */
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/camera/VirtualCamera.h"
#include "engine/input/PlayerInput.h"
#include "engine/ui/TextLabel.h"
#include "game/data/IngredientData.h"
#include "game/data/IngredientType.h"
#include "game/data/LevelData.h"
#include "game/data/OrderData.h"
#include "game/managers/CameraManager.h"
#include "game/managers/GameManager.h"
#include "game/managers/OrderManager.h"
#include "game/model/Ingredient.h"
#include "game/model/Order.h"
#include "game/player/InputController.h"
#include "game/ui/MenuPanelUI.h"
#include "game/ui/NotificationUI.h"
#include "game/ui/OrdersPanelUI.h"
#include "tests/support/FrameLength.h"
#include "tests/support/WorldFixture.h"

namespace testsupport {

using Stovenic::Data::IngredientData;
using Stovenic::Data::IngredientType;
using Stovenic::Data::LevelData;
using Stovenic::Data::OrderData;
using Stovenic::Managers::CameraManager;
using Stovenic::Managers::GameManager;
using Stovenic::Managers::OrderManager;
using Stovenic::Model::Ingredient;
using Stovenic::Model::Order;
using Stovenic::Player::InputController;
using Stovenic::UI::MenuPanelUI;
using Stovenic::UI::NotificationUI;
using Stovenic::UI::OrdersPanelUI;

// A world with the kitchen's authored records: one ingredient record per kind, a three-kind soup
// recipe and a 120-second level that asks for it.
class KitchenFixture : public WorldFixture {
  protected:
    KitchenFixture() {
        soup =
            MakeRecipe({IngredientType::Onion, IngredientType::Tomato, IngredientType::Mushroom});
        level = Make<LevelData>();
        level->levelName = "Test Kitchen";
        level->orders = {soup};
        level->durationTime = 120;
    }

    // The fixture owns the record and the caller gets a plain pointer. That pointer stays good
    // when records_ grows, since only the owning pointers move and not the records. T must derive
    // from engine::Object.
    template <typename T>
    T* Make() {
        auto owned = std::make_unique<T>();
        T* raw = owned.get();
        records_.push_back(std::move(owned));
        return raw;
    }

    // Makes the record on first request and returns the same one from then on, so a recipe and a
    // plate that name the same kind share one record.
    IngredientData* Kind(IngredientType type) {
        // A reference to the table entry, so the assignment below fills the table itself. The
        // kind's numeric value is the index and has to stay below the size of kinds_.
        IngredientData*& data = kinds_[static_cast<int>(type)];
        if (!data) {
            data = Make<IngredientData>();
            data->type = type;
        }
        return data;
    }

    // Repeats are kept: Onion, Onion, Tomato gives three entries, the first two pointing to the
    // same record.
    OrderData* MakeRecipe(std::initializer_list<IngredientType> kinds) {
        OrderData* recipe = Make<OrderData>();
        for (IngredientType k : kinds) recipe->ingredients.emplace_back(Kind(k));
        return recipe;
    }

    // A plate's ingredient list: one ingredient object per kind, in the order given.
    std::vector<Ingredient*> Plate(std::initializer_list<IngredientType> kinds) {
        // A new parent for each call, so two plates never share ingredient objects.
        engine::GameObject* plate = scene().CreateObject("Plate");
        std::vector<Ingredient*> list;
        for (IngredientType k : kinds) {
            auto* ingredient =
                scene().CreateObject("Ingredient", plate->transform())->AddComponent<Ingredient>();
            ingredient->data = Kind(k);
            list.push_back(ingredient);
        }
        return list;
    }

    // Steps frames until `done` holds; false when `maxSeconds` of real time passed first.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds) {
        // The limit is cut down to whole frames: 1 s allows 64 steps, while 0.01 s (0.64 of a
        // frame) allows none and leaves only the final check.
        const int frames = static_cast<int>(maxSeconds / kFrame);
        for (int i = 0; i < frames; ++i) {
            // Asked before each step, so no time passes when the condition already holds.
            if (done()) return true;
            Step(kFrame);
        }
        // The loop ends right after a step, so this last look is needed to see what that step did.
        return done();
    }
    void RunSeconds(double seconds) { RunFor(seconds, 64); }

    OrderData* soup = nullptr;
    LevelData* level = nullptr;

  private:
    // Held by their common base, so ingredient, recipe and level records fit in one list.
    std::vector<std::unique_ptr<engine::Object>> records_;
    // Null until Kind is first asked for that type.
    IngredientData* kinds_[6] = {};
};

// An order manager on its own with an inactive order template, one frame into the game.
class OrdersFixture : public KitchenFixture {
  protected:
    OrdersFixture() {
        engine::GameObject* templateObject = scene().CreateObject("OrderTemplate");
        // Switched off before the Order is attached, so the template doesn't act as a live order;
        // it is only there for the manager to refer to.
        templateObject->SetActive(false);
        orderTemplate = templateObject->AddComponent<Order>();
        manager = scene().CreateObject("OrderManager")->AddComponent<OrderManager>();
        manager->orderPrefab = orderTemplate;
        // Runs after orderPrefab is set, so the manager has its template in its first frame. A
        // test body therefore starts with that frame already behind it.
        Step(kFrame);
    }

    Order* orderTemplate = nullptr;
    OrderManager* manager = nullptr;
};

// The objects of the game-flow scene, found again after every (re)load.
struct FlowScene {
    // These point into the loaded scene. After a restart, read them again through `kitchen`; a
    // pointer saved from before belongs to the old scene's objects.
    GameManager* gameManager = nullptr;
    OrderManager* orderManager = nullptr;
    CameraManager* cameraManager = nullptr;
    engine::VirtualCamera* camera1 = nullptr;
    engine::VirtualCamera* camera2 = nullptr;
    engine::VirtualCamera* dollyCamera = nullptr;
    engine::Transform* dollyTarget = nullptr;
    engine::PlayerInput* playerInput = nullptr;
    InputController* input = nullptr;
    MenuPanelUI* menu = nullptr;
    engine::GameObject* initialMenu = nullptr;
    engine::GameObject* pauseMenu = nullptr;
    engine::GameObject* gameOverMenu = nullptr;
    engine::TextLabel* notificationText = nullptr;
    OrdersPanelUI* ordersPanel = nullptr;
};

// The game-flow scene, loaded through the build list as "Kitchen" so that a restart rebuilds it.
// The first frame (where the game manager starts) has not run yet.
class FlowFixture : public KitchenFixture {
  protected:
    FlowFixture() {
        // The score is static and would otherwise carry over from the test before.
        GameManager::SetScore(0);
        // The builder is registered before the load that needs it and runs again at each load of
        // "Kitchen". It reads the fixture's members at that moment, so a change made to `level`
        // before a restart is picked up.
        world.SetBuildList({{"Kitchen", [this](engine::Scene& s) { return Build(s); }}});
        world.LoadSceneNow("Kitchen");
    }

    // Looks at the menu's own switch, not at whether its parent is active too.
    bool InitialMenuShown() const { return kitchen.initialMenu->ActiveSelf(); }
    // Gives an empty string when no map is current, so callers can compare without a null check.
    const char* CurrentMap() {
        engine::InputActionMap* map = kitchen.playerInput->CurrentActionMap();
        return map ? map->Name().c_str() : "";
    }

    FlowScene kitchen;

  private:
    bool Build(engine::Scene& s) {
        // Filled in locally and copied to `kitchen` at the end, so that the old set of pointers is
        // replaced in one go.
        FlowScene k;
        // The object comes first, but its GameManager component is added last, once everything it
        // refers to has been made.
        engine::GameObject* managerObject = s.CreateObject("GameManager");

        k.orderManager = s.CreateObject("OrderManager")->AddComponent<OrderManager>();
        engine::GameObject* templateObject = s.CreateObject("OrderTemplate");
        // Inactive before it gets its Order, for the same reason as in OrdersFixture.
        templateObject->SetActive(false);
        k.orderManager->orderPrefab = templateObject->AddComponent<Order>();
        k.ordersPanel = s.CreateObject("OrdersPanel")->AddComponent<OrdersPanelUI>();
        k.orderManager->ordersPanelUI = k.ordersPanel;

        engine::GameObject* cameras = s.CreateObject("Cameras");
        k.camera1 = s.CreateObject("VirtualCamera1")->AddComponent<engine::VirtualCamera>();
        k.camera2 = s.CreateObject("VirtualCamera2")->AddComponent<engine::VirtualCamera>();
        k.dollyCamera = s.CreateObject("DollyCamera")->AddComponent<engine::VirtualCamera>();
        k.dollyTarget = s.CreateObject("DollyTarget")->transform();
        k.cameraManager = cameras->AddComponent<CameraManager>();
        k.cameraManager->virtualCamera1 = k.camera1;
        k.cameraManager->virtualCamera2 = k.camera2;
        k.cameraManager->dollyCamera = k.dollyCamera;
        k.cameraManager->dollyCameraTarget = k.dollyTarget;

        engine::GameObject* inputObject = s.CreateObject("Input");
        k.playerInput = inputObject->AddComponent<engine::PlayerInput>();
        engine::InputActionAsset actions;
        // The suffixes keep the two Start actions apart, so a test can raise the one for play or
        // the one for the menu. None has a key bound.
        actions.maps = {{"PlayerControls", {{"Start@Player", {}}, {"SwitchAvatar", {}}}},
                        {"MenuControls", {{"Start@Menu", {}}}}};
        k.playerInput->SetActions(actions);
        // Only playerInput is set: this scene has no chefs, so the two player controller fields
        // are left alone.
        k.input = inputObject->AddComponent<InputController>();
        k.input->playerInput = k.playerInput;

        engine::GameObject* menus = s.CreateObject("Menus");
        // The three panels are children, with MenuPanelUI on the parent. Hiding a panel therefore
        // doesn't switch off the component that has to show it again.
        k.initialMenu = s.CreateObject("InitialMenu", menus->transform());
        k.pauseMenu = s.CreateObject("PauseMenu", menus->transform());
        k.gameOverMenu = s.CreateObject("GameOverMenu", menus->transform());
        k.menu = menus->AddComponent<MenuPanelUI>();
        k.menu->initialMenu = k.initialMenu;
        k.menu->pauseMenu = k.pauseMenu;
        k.menu->gameOverMenu = k.gameOverMenu;

        engine::GameObject* notification = s.CreateObject("Notification");
        // The label and NotificationUI sit on the same object and no pointer is passed between
        // them; the label goes on first so it is there when the other is added.
        k.notificationText = notification->AddComponent<engine::TextLabel>();
        notification->AddComponent<NotificationUI>();

        k.gameManager = managerObject->AddComponent<GameManager>();
        k.gameManager->orderManager = k.orderManager;
        // The fixture's own record, not a copy, so each rebuilt scene plays the same level.
        k.gameManager->level1 = level;
        k.gameManager->cameraManager = k.cameraManager;
        k.gameManager->inputController = k.input;
        kitchen = k;
        return true;
    }
};

}  // namespace testsupport
