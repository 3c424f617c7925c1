/*
 * Sets up a complete round of the game in C++ and records what its class-wide events report. The
 * constructor makes the recipe, level, tray and delivery counter, then wires managers, cameras,
 * input and menus around them. A test calls StartLevel first, hands plates in, and reads the
 * recorders for scores, spawned orders and deliveries with their game times. Recorders subscribe
 * on construction and unsubscribe on destruction, so one test's listeners do not remain on the
 * events for the next.
 */
#pragma once

#include <tuple>
#include <vector>

#include "engine/camera/VirtualCamera.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/PlayerInput.h"
#include "engine/ui/TextLabel.h"
#include "game/data/LevelData.h"
#include "game/data/OrderData.h"
#include "game/managers/CameraManager.h"
#include "game/managers/GameManager.h"
#include "game/managers/OrderManager.h"
#include "game/model/Order.h"
#include "game/player/InputController.h"
#include "game/ui/MenuPanelUI.h"
#include "game/ui/NotificationUI.h"
#include "tests/support/StationFixture.h"

namespace testsupport {

using Stovenic::Data::LevelData;
using Stovenic::Data::OrderData;
using Stovenic::Managers::CameraManager;
using Stovenic::Managers::GameManager;
using Stovenic::Managers::OrderManager;
using Stovenic::Model::Order;
using Stovenic::Player::InputController;

// Keeps every raise of an event with the game time it came at.
template <typename... Args>
class Recorder {
  public:
    // The arguments are stored as the event's own types, so an `Order*` is kept as a bare pointer:
    // the hit does not keep the order alive.
    struct Hit {
        std::tuple<Args...> args;
        double gameTime;
    };
    // The event is given the address of `call_`, a member of this object, so the recorder must
    // stay where it is while subscribed. A copy would carry a `call_` that still points at the
    // first recorder, hence the deleted copy operations. Event and world must both outlive the
    // recorder.
    Recorder(engine::Event<Args...>& event, const engine::World& world)
        : event_(event), world_(world) {
        event_.AddCallable(&call_);
    }
    ~Recorder() { event_.RemoveCallable(&call_); }
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    std::size_t Count() const { return hits.size(); }
    // Needs at least one hit, because back() on an empty vector is undefined; check Count() first.
    const Hit& Last() const { return hits.back(); }

    std::vector<Hit> hits;

  private:
    struct Call {
        Recorder* recorder;
        void operator()(Args... args) {
            // The time is read during the raise, so it is the moment of the event and not the
            // moment the test looks at the hit.
            recorder->hits.push_back({std::tuple<Args...>(args...), recorder->world_.Time().time});
        }
    };
    engine::Event<Args...>& event_;
    const engine::World& world_;
    Call call_{this};
};

// A kitchen in service: the stations and items of the station fixture, a dish tray, a delivery
// counter, and the game flow around them (game manager, order manager with a level of tomato
// soup, cameras, input, menus, notifications), all built in C++ as the kitchen scene authors it.
class ServiceFixture : public StationFixture {
  protected:
    // The recorder members are initialised before this body runs, so events raised while the scene
    // is being built are recorded too. A test interested in later raises should compare counts
    // before and after.
    ServiceFixture() {
        // The score belongs to the class and not to this world, so points from an earlier test
        // would otherwise carry over.
        GameManager::SetScore(0);
        tomatoSoup = MakeRecord<OrderData>();
        // Three tomatoes, the same number that MakeSoupPlate puts on a plate, so such a plate fits
        // this recipe.
        for (int i = 0; i < 3; ++i)
            tomatoSoup->ingredients.emplace_back(Kind(IngredientType::Tomato));
        level = MakeRecord<LevelData>();
        level->levelName = "Soup Kitchen";
        level->orders = {tomatoSoup};
        level->durationTime = 300;

        // Both stations have to exist before BuildGameFlow, which hands the tray pointer to the
        // game manager.
        tray = MakeTray({-3.0f, 0.0f, 0.0f});
        delivery = MakeDelivery({3.0f, 0.0f, 0.0f});
        BuildGameFlow();
    }

    // Waits for the main menu, presses start and runs until the level has begun (the first
    // order is then in play).
    void StartLevel() {
        // Meant for one call per test: the recorders never reset, so on a second call the
        // level-start wait would be met at once by the first level's hit. A failed ASSERT leaves
        // only this helper, and the calling test carries on unless it checks for fatal failures.
        ASSERT_TRUE(RunUntil([this] { return initialMenu->ActiveSelf(); }, 2.0));
        // Calls the input controller's handler directly, without sending a key or button through
        // PlayerInput.
        input->OnStartMenu();
        ASSERT_TRUE(RunUntil([this] { return levelStarts.Count() > 0; }, 6.0));
        ASSERT_EQ(spawned.Count(), 1u);
    }

    // Hands a plate in at the delivery counter through an avatar's hands.
    void HandIn(Plate* plate) {
        // The avatar is a local made for this one hand-over. A put-down that the counter turns
        // down fails the test here, so a missing delivery event later on is not caused by a
        // refused plate.
        FakeAvatar waiter{scene(), "Waiter"};
        waiter.Give(plate);
        ASSERT_TRUE(waiter.PutDownOn(delivery));
    }

    bool OnTray(const Plate* plate) const {
        // Compares plate identity, so another plate in the same state does not count.
        for (const auto& onTray : tray->DirtyPlates())
            if (onTray.Get() == plate) return true;
        return false;
    }

    OrderData* tomatoSoup = nullptr;
    LevelData* level = nullptr;
    DishTray* tray = nullptr;
    DeliverCountertop* delivery = nullptr;
    GameManager* gameManager = nullptr;
    OrderManager* orderManager = nullptr;
    InputController* input = nullptr;
    engine::GameObject* initialMenu = nullptr;

    // Declared in the derived class, so the recorders are destroyed before the base class's
    // `world`, whose clock they read.
    Recorder<> levelStarts{GameManager::OnLevelStart, world};
    Recorder<int, int> scores{GameManager::OnScoreUpdate, world};
    Recorder<Order*> spawned{OrderManager::OnOrderSpawned, world};
    Recorder<Order*, int> delivered{OrderManager::OnOrderDelivered, world};

  private:
    void BuildGameFlow() {
        engine::Scene& s = scene();
        s.BeginBuild();
        // Created first, but its GameManager component is added last, once the order manager,
        // cameras and input it refers to exist.
        engine::GameObject* managerObject = s.CreateObject("GameManager");

        orderManager = s.CreateObject("OrderManager")->AddComponent<OrderManager>();
        engine::GameObject* orderTemplate = s.CreateObject("OrderTemplate");
        // Switched off before the Order component is added, so the template is at no point an
        // active order in the scene.
        orderTemplate->SetActive(false);
        orderManager->orderPrefab = orderTemplate->AddComponent<Order>();

        auto* cameras = s.CreateObject("Cameras")->AddComponent<CameraManager>();
        cameras->virtualCamera1 =
            s.CreateObject("VirtualCamera1")->AddComponent<engine::VirtualCamera>();
        cameras->virtualCamera2 =
            s.CreateObject("VirtualCamera2")->AddComponent<engine::VirtualCamera>();
        cameras->dollyCamera = s.CreateObject("DollyCamera")->AddComponent<engine::VirtualCamera>();
        cameras->dollyCameraTarget = s.CreateObject("DollyTarget")->transform();

        engine::GameObject* inputObject = s.CreateObject("Input");
        auto* playerInput = inputObject->AddComponent<engine::PlayerInput>();
        engine::InputActionAsset actions;
        // The actions are declared by name with nothing listed under them; StartLevel goes
        // straight to the controller.
        actions.maps = {{"PlayerControls", {{"Start@Player", {}}, {"SwitchAvatar", {}}}},
                        {"MenuControls", {{"Start@Menu", {}}}}};
        playerInput->SetActions(actions);
        input = inputObject->AddComponent<InputController>();
        input->playerInput = playerInput;

        engine::GameObject* menus = s.CreateObject("Menus");
        // StartLevel polls this object's own active flag to learn that the main menu is up.
        initialMenu = s.CreateObject("InitialMenu", menus->transform());
        auto* menu = menus->AddComponent<Stovenic::UI::MenuPanelUI>();
        menu->initialMenu = initialMenu;
        menu->pauseMenu = s.CreateObject("PauseMenu", menus->transform());
        menu->gameOverMenu = s.CreateObject("GameOverMenu", menus->transform());

        engine::GameObject* notification = s.CreateObject("Notification");
        notification->AddComponent<engine::TextLabel>();
        notification->AddComponent<Stovenic::UI::NotificationUI>();

        gameManager = managerObject->AddComponent<GameManager>();
        // These references are set before EndBuild, so the manager is fully wired when the build
        // closes. The tray is the same one that OnTray searches, which lets a test follow plates
        // the manager and the tray exchange.
        gameManager->orderManager = orderManager;
        gameManager->level1 = level;
        gameManager->cameraManager = cameras;
        gameManager->inputController = input;
        gameManager->dishTray = tray;
        s.EndBuild();
    }
};

}  // namespace testsupport
