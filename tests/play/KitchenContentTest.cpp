/*
 * Checks the shipped kitchen in two ways. The fixture tests load the Kitchen scene into a world,
 * step it once and then look up its components to verify references, counts and reachable floor,
 * so a slip in the content files shows up here rather than in play. The last test instead runs the
 * whole game through the simulator with an input script and searches the trace it prints. Both
 * start from the same scene list. The score is shared by the whole class, so it is reset before
 * each simulator run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/sim/Simulator.h"
#include "engine/content/ContentStore.h"
#include "engine/gfx/Animator.h"
#include "engine/input/InputActionMap.h"
#include "engine/input/PlayerInput.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/OperationRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/OperationButton.h"
#include "game/ads/showADS.h"
#include "game/appliances/ChoppingBoard.h"
#include "game/appliances/CookingPot.h"
#include "game/appliances/Countertop.h"
#include "game/appliances/DeliverCountertop.h"
#include "game/appliances/DishTray.h"
#include "game/appliances/Extinguisher.h"
#include "game/appliances/Hob.h"
#include "game/appliances/IngredientCrate.h"
#include "game/appliances/Plate.h"
#include "game/appliances/Sink.h"
#include "game/appliances/Trash.h"
#include "game/data/IngredientData.h"
#include "game/data/LevelData.h"
#include "game/data/OrderData.h"
#include "game/managers/CameraManager.h"
#include "game/managers/GameManager.h"
#include "game/managers/OrderManager.h"
#include "game/player/InputController.h"
#include "game/player/InteractableController.h"
#include "game/player/JoystickSettingsWriter.h"
#include "game/player/PlayerController.h"
#include "game/ui/CountdownUI.h"
#include "game/ui/MenuPanelUI.h"
#include "game/ui/NotificationUI.h"
#include "game/ui/OrderUI.h"
#include "game/ui/OrdersPanelUI.h"
#include "game/ui/ScoreUI.h"
#include "game/ui/VersionInfo.h"
#include "play/GameScenes.h"
#include "play/KitchenMap.h"
#include "tests/support/WorldFixture.h"

namespace {

using namespace Stovenic;
using Data::IngredientType;

std::filesystem::path ContentDir() {
    return std::filesystem::path(STOVENIC_SOURCE_DIR) / "content";
}

// The kitchen as shipped, loaded the way the front ends load it, one frame in.
class KitchenContentTest : public testsupport::WorldFixture {
  protected:
    KitchenContentTest() {
        // The build list has to be set first, since the scene is then loaded from it by name.
        world.SetBuildList(play::GameScenes(ContentDir()));
        // Fatal assertions cannot be used in a constructor, so the result is kept and each test
        // asserts it before touching the scene.
        loaded = world.LoadSceneNow("Kitchen");
        Step();
    }

    template <typename T>
    std::vector<T*> All() const {
        // Objects that are hidden at this moment are left out; a test that needs them calls
        // FindAll on the scene itself.
        std::vector<T*> found;
        world.GetScene().FindAllActive(found);
        return found;
    }
    // Finds the single active T. Any other count fails the test without stopping it: with none the
    // result is null, so callers check for that before use, and with several it is the first one
    // found.
    template <typename T>
    T* One() const {
        std::vector<T*> found = All<T>();
        EXPECT_EQ(found.size(), 1u) << "one of each is expected";
        return found.empty() ? nullptr : found.front();
    }
    // Returns the first T among the direct children of the station's slot, or null if there is
    // none. Things nested deeper, such as parts of a held item, are not searched.
    template <typename T>
    static T* HeldBy(const Model::Interactable& station) {
        const engine::Transform* slot = station.Slot();
        // A station without a slot gets a count of zero, so the null slot is never dereferenced.
        for (std::size_t i = 0, n = slot ? slot->ChildCount() : 0; i < n; ++i)
            if (T* item = slot->GetChild(i)->gameObject()->GetComponent<T>()) return item;
        return nullptr;
    }
    // Adds up warnings and errors since either one counts as a fault in the content; lower levels
    // are ignored.
    int Complaints() const {
        return log.CountLevel(engine::LogLevel::Warning) + log.CountLevel(engine::LogLevel::Error);
    }

    bool loaded = false;
};

TEST_F(KitchenContentTest, LoadsAndRunsToTheMenuWithoutAComplaint) {
    ASSERT_TRUE(loaded);
    // Problems that appear only once the scene is running need some time to reach the log, so the
    // check comes after 2.5 seconds rather than right after loading.
    RunFor(2.5);
    EXPECT_EQ(Complaints(), 0) << (log.Entries().empty() ? "" : log.Entries().front().text);
    auto* menus = One<UI::MenuPanelUI>();
    ASSERT_NE(menus, nullptr);
    EXPECT_TRUE(menus->initialMenu->ActiveSelf());
}

TEST_F(KitchenContentTest, TheGameFlowIsWiredToTheLevelItPlays) {
    ASSERT_TRUE(loaded);
    auto* manager = One<Managers::GameManager>();
    ASSERT_NE(manager, nullptr);
    // These references are followed below, so a missing one has to end the test here instead of
    // crashing it.
    ASSERT_TRUE(manager->orderManager && manager->level1 && manager->cameraManager &&
                manager->inputController && manager->dishTray);
    EXPECT_EQ(manager->dishTray.Get(), One<Appliances::DishTray>());

    const Data::LevelData& level = *manager->level1;
    EXPECT_GT(level.durationTime, 0);
    // The 10 seconds leave room for what comes before the level starts. A duration of 229 passes,
    // as 239 is below 240, while 230 fails.
    EXPECT_LT(level.durationTime + 10, 240) << "the level ends within the simulator's default run";
    EXPECT_LT(level.star1Score, level.star2Score);
    EXPECT_LT(level.star2Score, level.star3Score);
    // Three orders must produce three different soups, so each soup is ordered exactly once: two
    // onion recipes would leave only two entries in the set.
    std::set<IngredientType> soups;
    ASSERT_EQ(level.orders.size(), 3u);
    for (const auto& recipe : level.orders) {
        ASSERT_TRUE(recipe && recipe->sprite);
        ASSERT_EQ(recipe->ingredients.size(), 3u) << "a soup is three of one kind";
        // This compares the records themselves, not just their types, so all three ingredients
        // must refer to the same one.
        for (const auto& ingredient : recipe->ingredients)
            EXPECT_EQ(ingredient.Get(), recipe->ingredients.front().Get());
        soups.insert(recipe->ingredients.front()->type);
    }
    EXPECT_EQ(soups, (std::set<IngredientType>{IngredientType::Onion, IngredientType::Tomato,
                                               IngredientType::Mushroom}));

    // Orders and their cards are cloned from templates that take no part in the scene.
    const Managers::OrderManager& orders = *manager->orderManager;
    ASSERT_TRUE(orders.orderPrefab && orders.ordersPanelUI);
    EXPECT_FALSE(orders.orderPrefab->gameObject()->ActiveInHierarchy());
    const UI::OrderUI* card = orders.ordersPanelUI->orderUIPrefab.Get();
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->gameObject()->ActiveInHierarchy());
    // A recipe has three ingredients, so a card needs at least three images to show them all.
    EXPECT_GE(card->ingredientImages.size(), 3u);
    EXPECT_TRUE(card->basePanel && card->bottomPanel && card->orderImage && card->slider &&
                card->slider->FillImage());

    const Managers::CameraManager& cameras = *manager->cameraManager;
    ASSERT_TRUE(cameras.virtualCamera1 && cameras.virtualCamera2 && cameras.dollyCamera &&
                cameras.dollyCameraTarget && cameras.starGlowParticleSystem);
    const Player::InputController& input = *manager->inputController;
    ASSERT_TRUE(input.playerController1 && input.playerController2 && input.playerInput);
    // Each camera must follow the chef with the same number; swapped references would be set and
    // still be wrong.
    EXPECT_EQ(cameras.virtualCamera1->follow.Get(), input.playerController1->transform());
    EXPECT_EQ(cameras.virtualCamera2->follow.Get(), input.playerController2->transform());

    // The actions the game looks up by name.
    engine::PlayerInput& actions = *input.playerInput;
    ASSERT_NE(actions.FindActionMap("PlayerControls"), nullptr);
    // The names are plain strings, so a renamed action still compiles and only a lookup like this
    // shows that it is gone.
    for (const char* name : {"Move", "Dash", "PickUp", "Interact", "SwitchAvatar", "Start@Player"})
        EXPECT_NE(actions.FindActionMap("PlayerControls")->FindAction(name), nullptr) << name;
    ASSERT_NE(actions.FindActionMap("MenuControls"), nullptr);
    EXPECT_NE(actions.FindActionMap("MenuControls")->FindAction("Start@Menu"), nullptr);
}

TEST_F(KitchenContentTest, TheHudAndMenusHaveEverythingTheyShow) {
    ASSERT_TRUE(loaded);
    auto* menus = One<UI::MenuPanelUI>();
    ASSERT_NE(menus, nullptr);
    EXPECT_TRUE(menus->initialMenu && menus->pauseMenu && menus->gameOverMenu &&
                menus->firstSelectedPauseMenu && menus->firstSelectedGameOverMenu &&
                menus->resumeButton_Pause && menus->restartButton_Pause &&
                menus->quitButton_Pause && menus->restartButton_GameOver &&
                menus->quitButton_GameOver && menus->star1 && menus->star2 && menus->star3 &&
                menus->scoreStar1Text && menus->scoreStar2Text && menus->scoreStar3Text &&
                menus->scoreText);
    // The stars must sit below the game-over menu in the hierarchy so that they are hidden along
    // with it.
    for (const auto* star : {menus->star1.Get(), menus->star2.Get(), menus->star3.Get()})
        EXPECT_TRUE(star->gameObject()->transform()->IsChildOf(menus->gameOverMenu->transform()));

    auto* countdown = One<UI::CountdownUI>();
    auto* score = One<UI::ScoreUI>();
    ASSERT_TRUE(countdown && score);
    EXPECT_TRUE(countdown->text);
    EXPECT_TRUE(score->scoreBaseText && score->scoreAnimatedText &&
                score->scoreAnimatedCanvasGroup);
    auto* notification = One<UI::NotificationUI>();
    ASSERT_NE(notification, nullptr);
    EXPECT_NE(notification->GetComponentInChildren<engine::TextLabel>(true), nullptr);
    auto* version = One<UI::VersionInfo>();
    ASSERT_TRUE(version && version->versionInfo);
    // The expected text is built from the engine's own version, so the test needs no edit when the
    // version changes.
    EXPECT_EQ(version->versionInfo->Text(), "v " + std::string(engine::World::Version()));

    auto* ads = One<showADS>();
    ASSERT_NE(ads, nullptr);
    // The reference must lead to the manager that is active in the scene, not merely be set.
    EXPECT_EQ(ads->gameManger.Get(), One<Managers::GameManager>());
    EXPECT_FALSE(ads->App_ID.empty() || ads->Banner_Ad_ID.empty() || ads->Video_Ad_ID.empty());
}

TEST_F(KitchenContentTest, OnScreenControlsCallTheGamesPublicOperations) {
    ASSERT_TRUE(loaded);
    // Holds one "object.operation" entry per binding, for example "Chef1.DashForMob". It is a set,
    // so a button met in both searches below is entered once.
    std::set<std::string> bound;
    for (auto* button : All<engine::OperationButton>()) {
        ASSERT_TRUE(button->target) << button->gameObject()->Name();
        // Content names the operation as a string, so this confirms that something on the target
        // object really offers it.
        EXPECT_NE(engine::OperationRegistry::FindTarget(*button->target, button->operation),
                  nullptr)
            << button->gameObject()->Name() << " -> " << button->operation;
        bound.insert(button->target->Name() + "." + button->operation);
    }
    // The chefs' buttons are shown by the chef in control (its hands), so they start hidden.
    std::vector<engine::OperationButton*> hidden;
    // Unlike All, this search also returns buttons that are hidden.
    world.GetScene().FindAll(hidden);
    for (auto* button : hidden) bound.insert(button->target->Name() + "." + button->operation);
    // These strings must match the content letter for letter, including the spelling of the
    // operations.
    for (const char* op :
         {"Chef1.HadlePickupForMob", "Chef1.HandleInteract", "Chef1.DashForMob",
          "Chef2.HadlePickupForMob", "Chef2.HandleInteract", "Chef2.DashForMob",
          "InputController.HandleSwitchAvater", "InputController.OnStartMenu", "GameManager.Pause"})
        EXPECT_EQ(bound.count(op), 1u) << op;

    auto* stick = One<engine::Joystick>();
    ASSERT_NE(stick, nullptr);
    EXPECT_EQ(stick->kind, engine::Joystick::Kind::Floating);
    auto* writer = One<Player::JoystickSettingsWriter>();
    ASSERT_NE(writer, nullptr);
    // The writer must point at the joystick on screen, or its settings would go to another one.
    EXPECT_EQ(writer->joystick.Get(), stick);
}

TEST_F(KitchenContentTest, EveryIngredientKindHasItsTimesLooksAndIcon) {
    ASSERT_TRUE(loaded);
    const engine::ContentStore* store = engine::ContentStore::Of(world.GetScene());
    ASSERT_NE(store, nullptr);
    std::vector<Data::IngredientData*> kinds;
    store->FindRecords(kinds);
    std::set<int> types;
    std::set<std::string> soupMarks;
    for (const auto* kind : kinds) {
        types.insert(static_cast<int>(kind->type));
        // The mark is optional: kinds that are not made into soup may have none, and the final
        // check allows only the three soup marks.
        if (kind->soupMark) soupMarks.insert(kind->soupMark->icon);
        EXPECT_GT(kind->processTime, 0.0f);
        EXPECT_GT(kind->cookTime, 0.0f);
        EXPECT_FALSE(kind->rawMesh.empty() || kind->processedMesh.empty());
        EXPECT_TRUE(kind->ingredientMaterial && kind->sprite && !kind->sprite->icon.empty());
        EXPECT_GT(kind->baseColor.a, 0.0f);
    }
    // The type values must cover 0 to 5 with no gap and nothing beyond, so a new ingredient type
    // needs both a record and a change here.
    EXPECT_EQ(types, (std::set<int>{0, 1, 2, 3, 4, 5}));
    // Each soup kind has a mark of its own for its plates.
    EXPECT_EQ(soupMarks, (std::set<std::string>{"mark_onion", "mark_tomato", "mark_mushroom"}));
}

TEST_F(KitchenContentTest, TheKitchenHasItsStationsWithTheirItems) {
    ASSERT_TRUE(loaded);
    std::set<IngredientType> crates;
    for (auto* crate : All<Appliances::IngredientCrate>()) {
        ASSERT_TRUE(crate->ingredientPrefab && crate->ingredientPrefab->data);
        // The crate's ingredient is a template to copy from, so it must not be active in the
        // kitchen itself.
        EXPECT_FALSE(crate->ingredientPrefab->gameObject()->ActiveInHierarchy());
        crates.insert(crate->ingredientPrefab->data->type);
    }
    // Every soup ingredient needs at least one crate, or its orders could not be filled. A set is
    // compared, so several crates of one kind are fine.
    EXPECT_EQ(crates, (std::set<IngredientType>{IngredientType::Onion, IngredientType::Tomato,
                                                IngredientType::Mushroom}));
    const auto boards = All<Appliances::ChoppingBoard>();
    EXPECT_EQ(boards.size(), 2u);
    for (auto* board : boards) EXPECT_TRUE(board->knife && board->slider && board->Slot());

    const auto hobs = All<Appliances::Hob>();
    ASSERT_EQ(hobs.size(), 3u);
    for (auto* hob : hobs) {
        // Each hob must start with a pot in its slot. The assertion below also guards the
        // comparison after the loop, which follows the pots without checking them again.
        auto* pot = HeldBy<Appliances::CookingPot>(*hob);
        ASSERT_NE(pot, nullptr) << hob->gameObject()->Name();
        EXPECT_TRUE(pot->IsEmpty());
        // One slot for each of the three ingredients of a soup.
        EXPECT_EQ(pot->ingredientUISlots.size(), 3u);
        EXPECT_TRUE(pot->slider && pot->warningPopup && pot->greenCheckPopup && pot->plusIcon &&
                    pot->burnIcon && pot->liquidSurface && pot->liquidMaterial && pot->whiteSmoke &&
                    pot->blackSmoke && pot->beep);
    }
    // Each pot tints its own soup.
    EXPECT_NE(HeldBy<Appliances::CookingPot>(*hobs[0])->liquidMaterial.Get(),
              HeldBy<Appliances::CookingPot>(*hobs[1])->liquidMaterial.Get());

    // Counters may hold a plate, the extinguisher or nothing, so the items are counted over all of
    // them and the totals checked afterwards.
    int plates = 0, extinguishers = 0;
    for (auto* counter : All<Appliances::Countertop>()) {
        if (auto* plate = HeldBy<Appliances::Plate>(*counter)) {
            ++plates;
            // Plates start clean and empty, so the first soup can be served without washing up.
            EXPECT_TRUE(plate->IsClean() && plate->IsEmpty());
            EXPECT_TRUE(plate->soup && plate->meshRenderer && plate->cleanMaterial &&
                        plate->dirtyMaterial && plate->ingredientUISlots.size() >= 3);
            // The mark sits on the soup and shows and hides with it.
            ASSERT_TRUE(plate->soupMark);
            EXPECT_TRUE(plate->soupMark->transform()->IsChildOf(plate->soup.Get()));
        }
        if (HeldBy<Appliances::Extinguisher>(*counter)) ++extinguishers;
    }
    EXPECT_EQ(plates, 2);
    EXPECT_EQ(extinguishers, 1);

    auto* sink = One<Appliances::Sink>();
    ASSERT_NE(sink, nullptr);
    EXPECT_EQ(sink->dirtySlots.size(), 3u);
    EXPECT_TRUE(sink->slider && sink->Slot());
    auto* delivery = One<Appliances::DeliverCountertop>();
    ASSERT_NE(delivery, nullptr);
    EXPECT_TRUE(delivery->starParticle && delivery->positiveFeedbackAudio);
    EXPECT_NE(One<Appliances::Trash>(), nullptr);
}

// Verifies for both chefs the parts needed to move, sense stations and hold items. Each message
// carries the chef's name, because the same checks run twice.
TEST_F(KitchenContentTest, ChefsCanWalkCarryAndWork) {
    ASSERT_TRUE(loaded);
    auto* input = One<Player::InputController>();
    ASSERT_NE(input, nullptr);
    for (auto* chef : {input->playerController1.Get(), input->playerController2.Get()}) {
        ASSERT_NE(chef, nullptr);
        const std::string name = chef->gameObject()->Name();
        ASSERT_TRUE(chef->playerRigidbody) << name;
        EXPECT_FALSE(chef->playerRigidbody->isKinematic) << name;
        // A chef has two colliders with opposite roles. The body is solid and must not be a
        // trigger, while the volume that finds stations must be one, so that it senses overlaps
        // without pushing against them.
        auto* body = chef->gameObject()->GetComponent<engine::CapsuleCollider>();
        ASSERT_NE(body, nullptr) << name;
        EXPECT_FALSE(body->isTrigger);
        EXPECT_EQ(body->friction, 0.0f) << name << " would stick to the floor";
        auto* eyes = chef->GetInteractableController();
        ASSERT_NE(eyes, nullptr) << name;
        auto* volume = eyes->gameObject()->GetComponent<engine::Collider>();
        ASSERT_NE(volume, nullptr) << name;
        EXPECT_TRUE(volume->isTrigger);
        EXPECT_TRUE(chef->slot && chef->hand1 && chef->hand2 && chef->knife && chef->selector &&
                    chef->animator && chef->dashParticle && chef->inputController)
            << name;
        // Both chefs must share the input component that the input controller uses, or one of them
        // would listen to a different source.
        EXPECT_EQ(chef->playerInput.Get(), input->playerInput.Get()) << name;
        EXPECT_EQ(chef->animator->controller, "chef");
    }
}

// Every station can be worked from a floor cell that either chef reaches, also while the other
// chef stands at any other station: the floor is wide enough for the two to pass.
TEST_F(KitchenContentTest, EveryStationIsInReachOfBothChefsWhateverTheOtherDoes) {
    ASSERT_TRUE(loaded);
    // Positions and stations are filled together, so the same index means the same station in
    // both, and later in the list of stands.
    std::vector<engine::Vec3> positions;
    std::vector<Model::Interactable*> stations;
    for (auto* s : All<Model::Interactable>())
        if (!dynamic_cast<Model::IPickable*>(s)) {
            stations.push_back(s);
            positions.push_back(s->transform()->Position());
        }
    play::KitchenMap map;
    // The map has to be built from all the stations before it can be asked for stands or paths.
    map.Build(positions);
    std::vector<play::Cell> stands;
    for (auto* s : stations) {
        play::Cell stand;
        // The stand is the floor cell the station faces, or a free one beside it if that is not
        // floor. A station with neither fails here.
        ASSERT_TRUE(map.StandFor(play::KitchenMap::CellOf(s->transform()->Position()),
                                 s->transform()->Forward(), stand))
            << s->gameObject()->Name();
        stands.push_back(stand);
    }
    auto* input = One<Player::InputController>();
    ASSERT_NE(input, nullptr);
    std::vector<play::Cell> path;
    for (auto* chef : {input->playerController1.Get(), input->playerController2.Get()}) {
        const play::Cell start = play::KitchenMap::CellOf(chef->transform()->Position());
        // Paths are searched from this cell, so a chef placed inside a station would make every
        // later result meaningless.
        ASSERT_TRUE(map.IsFloor(start));
        for (std::size_t i = 0; i < stands.size(); ++i)
            for (std::size_t j = 0; j < stands.size(); ++j) {
                // Two stations at a corner can share a stand: one at (-1, 2) facing -z and one at
                // (-2, 1) facing +x are both worked from (-1, 1). Two chefs cannot stand there at
                // once, so such pairs are skipped, which also covers i equal to j. A chef's own
                // start cannot be blocked by the other chef either.
                if (stands[i] == stands[j] || start == stands[j]) continue;
                // The other chef is passed as a single blocked cell. Only the existence of a path
                // matters; its cells are not looked at.
                EXPECT_TRUE(map.FindPath(start, stands[i], {stands[j]}, path))
                    << stations[i]->gameObject()->Name() << " while the other chef works at "
                    << stations[j]->gameObject()->Name();
            }
    }
}

// Plays the script in the simulator for the given number of seconds and returns the printed trace.
// A function with a return value cannot use fatal assertions, so after a failure it still returns
// whatever was printed.
std::string RunKitchen(const std::string& script, int seconds) {
    // The score is class-wide and outlives a scene; a run starts from a fresh launch's 0.
    Managers::GameManager::SetScore(0);
    sim::SimOptions options;
    std::string error;
    EXPECT_TRUE(
        sim::SimOptions::Parse({"--seconds", std::to_string(seconds), "--trace"}, options, error))
        << error;
    std::ostringstream out, err;
    EXPECT_EQ(sim::Simulator::Run(options, play::GameScenes(ContentDir()), script, out, err),
              sim::Simulator::kOk)
        << err.str();
    return out.str();
}

// Matches the start of an event's text, not the whole of it. A trailing space, as in "OrderSpawned
// ", asks for the name to end there and lets any details follow.
bool HasEvent(const std::string& out, const std::string& event) {
    return out.find(" EVENT " + event) != std::string::npos;
}

// Start reaches the game from the menu's action, its button and the on-screen operation alike.
TEST(KitchenContent, StartFromTheMenuOpensTheLevelTheSameWayEveryTime) {
    for (const char* script : {"1.5 action Start@Menu\n", "1.5 click StartButton\n",
                               "1.5 call InputController.OnStartMenu\n"}) {
        SCOPED_TRACE(script);
        // Start comes at 1.5 seconds, so 8.5 seconds remain for the notifications, the start of
        // the level and the first ticks of the countdown.
        const std::string out = RunKitchen(script, 10);
        for (const char* event : {"Notification Ready?", "Notification GO", "LevelStart",
                                  "OrderSpawned ", "SwitchPlayerController 1", "CountdownTick 177"})
            EXPECT_TRUE(HasEvent(out, event)) << event << "\n" << out;
        // The spaces around the level name keep it from matching inside a longer word.
        EXPECT_EQ(out.find(" ERROR "), std::string::npos) << out;
        EXPECT_EQ(out.find(" WARN "), std::string::npos) << out;
        // A second run of the same script must print exactly the same trace. This relies on the
        // score being reset, because points left from one run would carry into the next.
        EXPECT_EQ(RunKitchen(script, 10), out);
    }
}

}  // namespace
