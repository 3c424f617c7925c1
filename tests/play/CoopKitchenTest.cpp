/*
 * Plays the shipped kitchen as a shared game of two and checks the chefs' moves, the HUD, and
 * whether a robot teammate helps. Before the world reads input in a frame, the script player
 * passes on what is due, then the bot acts if there is one, and the seats' own frame runs last.
 * The number of co-op players is class-wide, so it is set before the kitchen loads and put back to
 * 0 afterwards. The fixture serves short scripted scenes; the team level runs the same script
 * twice, without and with the robot, and compares the results.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/sim/Simulator.h"
#include "engine/scene/Scene.h"
#include "engine/time/ManualClock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/KeepClear.h"
#include "engine/ui/RectTransform.h"
#include "game/appliances/Plate.h"
#include "game/managers/GameManager.h"
#include "game/managers/OrderManager.h"
#include "game/model/Ingredient.h"
#include "game/player/InputController.h"
#include "game/player/PlayerController.h"
#include "game/ui/ControlHints.h"
#include "play/Bot.h"
#include "play/GameScenes.h"
#include "play/InputScript.h"
#include "play/ScriptPlayer.h"
#include "play/Seats.h"
#include "play/StickFeed.h"
#include "tests/support/EventProbe.h"
#include "tests/support/ShippedKitchen.h"
#include "tests/support/TempPath.h"
#include "tests/support/WorldFixture.h"

namespace {

using Stovenic::Appliances::Plate;
using Stovenic::Data::IngredientType;
using Stovenic::Model::Ingredient;
using Stovenic::Player::InputController;
using Stovenic::Player::PlayerController;

// The kitchen as shipped, played by two seats from a script in a shared game.
class CoopKitchenTest : public testsupport::WorldFixture {
  protected:
    CoopKitchenTest() {
        InputController::SetCoopPlayers(2);
        EXPECT_TRUE(testsupport::LoadShippedKitchen(world));
        for (int seat = 1; seat <= 2; ++seat) seats.Seat(seat, {play::Device::Kind::Script, seat});
        // The script comes before the seats' frame so that what is due now counts in this same
        // frame. There is no script player until Play() is called, hence the check.
        world.AddHook(engine::World::Hook::BeforeInput, [this] {
            if (player) player->RunDue(world.Time().realTime);
            seats.Frame();
        });
        input = world.GetScene().FindFirstActive<InputController>();
    }
    ~CoopKitchenTest() override { InputController::SetCoopPlayers(0); }

    // Script times are measured on the world's real time, so they count from the start of the
    // world and not from this call. A failed assertion returns from this helper only; the test
    // that called it goes on, already marked as failed.
    void Play(const std::string& text) {
        std::string error;
        ASSERT_TRUE(play::InputScript::Parse(text, script, error)) << error;
        player = std::make_unique<play::ScriptPlayer>(world, script, stick, &seats, 2);
        ASSERT_TRUE(player->Check(error)) << error;
    }
    PlayerController* Chef(int seat) const { return input->ChefOfSeat(seat); }
    engine::Vec3 At(int seat) const { return Chef(seat)->transform()->Position(); }
    // Null means no ingredient in hand: either the hands are empty or they hold something of
    // another type, such as a plate.
    const Ingredient* Holds(int seat) const {
        return dynamic_cast<const Ingredient*>(Chef(seat)->CurrentPickable());
    }

    InputController* input = nullptr;
    play::InputScript script;
    play::StickFeed stick{world};
    play::Seats seats{world};
    std::unique_ptr<play::ScriptPlayer> player;
};

// Both players start walking in the same frame, each to a crate of their own, and pick up in
// the same frame.
TEST_F(CoopKitchenTest, TwoPlayersMoveAtOnceAndPickUpFromDifferentCrates) {
    // Lines without a prefix drive the first chef. It walks for 0.25 s and the second for 0.7 s,
    // on a slant whose stick vector still has length 1, so both have stopped before they pick up
    // at 8.0.
    Play(
        "P1 1.1 action Start@Menu\n"
        "7.0 stick 0 1\n"
        "P2 7.0 stick -0.316 0.949\n"
        "7.25 release\n"
        "P2 7.7 release\n"
        "8.0 action PickUp\n"
        "P2 8.0 action PickUp\n");
    RunFor(7.1);
    const engine::Vec3 first = At(1), second = At(2);
    RunFor(0.05);
    EXPECT_GT(At(1).z, first.z + 0.1f) << "the first chef walks";
    EXPECT_GT(At(2).z, second.z + 0.1f) << "the second chef walks in the same frames";
    EXPECT_LT(At(2).x, second.x - 0.02f);
    // The steps add up to 7.1 + 0.05 + 0.7 = 7.85 s, just before the pick-up, and the next 0.25 s
    // leads to 8.1 s, just after it.
    RunFor(0.7);
    EXPECT_EQ(Holds(1), nullptr);
    EXPECT_EQ(Holds(2), nullptr);
    RunFor(0.25);
    ASSERT_NE(Holds(1), nullptr);
    ASSERT_NE(Holds(2), nullptr);
    EXPECT_EQ(Holds(1)->Type(), IngredientType::Tomato);
    EXPECT_EQ(Holds(2)->Type(), IngredientType::Mushroom);
}

// The screen rectangle of a HUD element, as KeepClear reads it.
engine::UiRect ScreenRectOf(const engine::GameObject& element) {
    // Two opposite corners are converted and the size is their difference, so the canvas scale is
    // included. The element needs a RectTransform and a Canvas it belongs to; neither is checked
    // here.
    const engine::UiRect r = element.GetComponent<engine::RectTransform>()->CanvasRect();
    const engine::Canvas* canvas = engine::Canvas::Of(element);
    const engine::Vec2 min = canvas->CanvasToScreen(r.Min());
    const engine::Vec2 max = canvas->CanvasToScreen({r.XMax(), r.YMax()});
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}

bool Overlap(const engine::UiRect& a, const engine::UiRect& b) {
    // Strict comparisons let rectangles touch: one that ends at x = 10 and one that starts at x =
    // 10 do not overlap.
    return a.x < b.XMax() && b.x < a.XMax() && a.y < b.YMax() && b.y < a.YMax();
}

// A shared game offers no on-screen buttons (SWAP and the rest act on one chef, outside the
// seats), and the notice of a lost controller keeps clear of every place the HUD and the touch
// buttons take on a 1280 x 720 screen.
TEST_F(CoopKitchenTest, NoTouchButtonsAndTheLostControllerNoticeKeepsClear) {
    world.SetScreenSize(1280.0f, 720.0f);
    Play("P1 1.1 action Start@Menu\n");
    RunFor(7.0);
    ASSERT_TRUE(Chef(1)->IsActive());
    for (const char* hand : {"Chef1Controls", "Chef2Controls"}) {
        const engine::GameObject* controls = world.GetScene().FindObject(hand);
        ASSERT_NE(controls, nullptr) << hand;
        EXPECT_FALSE(controls->ActiveInHierarchy()) << hand;
    }
    using Stovenic::UI::ControlHints;
    // The hint text follows the class-wide player count, so the solo wording can be read without
    // loading the kitchen again. The count must be back at 2 before the shared wording and the
    // notice are checked.
    InputController::SetCoopPlayers(0);
    EXPECT_NE(ControlHints::Text(*input->playerInput.Get(), ControlHints::Device::Keyboard)
                  .find("swap chef"),
              std::string::npos)
        << "the solo game offers the swap";
    InputController::SetCoopPlayers(2);
    for (const ControlHints::Device device :
         {ControlHints::Device::Keyboard, ControlHints::Device::Gamepad}) {
        const std::string hints = ControlHints::Text(*input->playerInput.Get(), device);
        EXPECT_NE(hints.find("pick/put"), std::string::npos) << hints;
        EXPECT_EQ(hints.find("swap"), std::string::npos) << hints;
    }
    // The loss is reported straight to the input controller, with no device involved; the short
    // run gives the notice frames in which to appear.
    input->SeatLost(2);
    RunFor(0.1);
    const engine::GameObject* notice = world.GetScene().FindObject("SeatNotice");
    ASSERT_NE(notice, nullptr);
    ASSERT_TRUE(notice->ActiveInHierarchy());
    const engine::UiRect noticeRect = ScreenRectOf(*notice);
    EXPECT_GE(noticeRect.x, 0.0f);
    EXPECT_LE(noticeRect.XMax(), 1280.0f);
    std::vector<engine::KeepClear*> marks;
    world.GetScene().FindAll(marks);
    int checked = 0;
    for (const engine::KeepClear* mark : marks) {
        engine::UiRect taken;
        // A mark flagged whileHidden is checked even when it does not count at the moment, which
        // is how places of hidden elements stay covered. Marks that yield no screen rectangle are
        // skipped.
        if (!(mark->whileHidden || mark->Counts()) || !mark->ScreenRect(taken)) continue;
        ++checked;
        EXPECT_FALSE(Overlap(noticeRect, taken)) << mark->gameObject()->Name();
    }
    // Without this lower bound the loop would also pass if it had skipped every mark.
    EXPECT_GE(checked, 10) << "the HUD panels and the touch buttons were looked at";
    input->SeatRegained(2);
}

// A whole level of a shared game of two: a scripted player on the first chef, and on the
// second the robot or nobody. Every frame it notes who last carried each plate, and whether the
// robot ever took a plate the player had carried that stayed clean since (the player's plate,
// not one that went back dirty to be washed).
class TeamLevel {
  public:
    struct Result {
        int delivered = 0;
        int robotPlates = 0;  // plates the robot carried
        bool robotTookPartnersPlate = false;
    };

    // Each call builds a world of its own, and only the robot differs, so two results for the same
    // script can be compared.
    static Result Play(const std::string& humanScript, bool withRobot) {
        TeamLevel level(humanScript, withRobot);
        return level.Run();
    }

  private:
    TeamLevel(const std::string& text, bool withRobot) {
        InputController::SetCoopPlayers(2);
        std::string error;
        EXPECT_TRUE(play::InputScript::Parse(text, script_, error)) << error;
        EXPECT_TRUE(testsupport::LoadShippedKitchen(world_));
        seats_.Seat(1, {play::Device::Kind::Script, 1});
        // Seat 2 is given to a robot device even when no bot is made. The second chef then simply
        // gets no input, and the kitchen is the same in both runs.
        seats_.Seat(2, {play::Device::Kind::Robot, 2});
        player_ = std::make_unique<play::ScriptPlayer>(world_, script_, stick_, &seats_, 2);
        if (withRobot)
            robot_ =
                std::make_unique<play::Bot>(world_, stick_, play::Bot::Plays::SecondChef, &seats_);
        world_.AddHook(engine::World::Hook::BeforeInput, [this] {
            player_->RunDue(world_.Time().realTime);
            if (robot_) robot_->Frame();
            seats_.Frame();
        });
        // Hands are looked at once the frame is over, when this frame's pick-ups and put-downs
        // have taken effect.
        world_.AddHook(engine::World::Hook::AfterFrame, [this] { Watch(); });
        input_ = world_.GetScene().FindFirstActive<InputController>();
    }
    ~TeamLevel() { InputController::SetCoopPlayers(0); }

    Result Run() {
        // 120 * 60 = 7200 frames, or 120 s of game time. Each time is worked out from the frame
        // number, so rounding errors do not add up.
        for (int frame = 1; frame <= 120 * 60; ++frame) {
            clock_.Set(frame / 60.0);
            world_.Frame();
        }
        result_.delivered = static_cast<int>(delivered_.Count());
        return result_;
    }

    void Watch() {
        std::vector<Plate*> plates;
        world_.GetScene().FindAll(plates);
        for (Plate* plate : plates) {
            Carrier& c = carriers_[plate];
            // This must come before the hands are looked at: a plate found dirty stops being the
            // player's, so the robot may take it to be washed without breaking the rule.
            if (!plate->IsClean()) c.partners = false;
            for (int seat = 1; seat <= 2; ++seat) {
                if (input_->ChefOfSeat(seat)->CurrentPickable() != plate) continue;
                // Counts a taking once, not in every frame of carrying. If the player puts down a
                // clean plate (last 1, partners true) and the robot picks it up, robotPlates rises
                // by one and the flag is set; last is then 2, so later frames add nothing until
                // the player has carried that plate again.
                if (seat == 2 && c.last != 2) {
                    ++result_.robotPlates;
                    if (c.partners) result_.robotTookPartnersPlate = true;
                }
                c.last = seat;
                c.partners = seat == 1;
            }
        }
    }

    struct Carrier {
        int last = 0;
        bool partners = false;  // the player carried it and it has stayed clean since
    };

    // The order of these members matters: the world is built on the clock, and the stick, seats
    // and probe on the world. Destruction runs in reverse, so whatever uses the world goes before
    // it does.
    engine::ManualClock clock_;
    engine::World world_{clock_};
    play::InputScript script_;
    play::StickFeed stick_{world_};
    play::Seats seats_{world_};
    std::unique_ptr<play::ScriptPlayer> player_;
    std::unique_ptr<play::Bot> robot_;
    InputController* input_ = nullptr;
    std::map<const Plate*, Carrier> carriers_;
    testsupport::EventProbe<Stovenic::Model::Order*, int> delivered_{
        Stovenic::Managers::OrderManager::OnOrderDelivered, world_};
    Result result_;
};

// The player's part: what the bot alone on the first chef does in the first minute, as a script.
std::string FirstMinuteOfAPlayer() {
    // The run is recorded to a temporary file, which is read back and removed. A failure here does
    // not stop the test by itself; the caller's check for an empty script does.
    const std::string path = testsupport::TempPath("stovenic-coop-player.script").string();
    sim::SimOptions options;
    std::string error;
    EXPECT_TRUE(sim::SimOptions::Parse(
        {"--players", "2", "--bot", "--bot-chef", "1", "--seconds", "60", "--record", path},
        options, error))
        << error;
    std::ostringstream out, err;
    Stovenic::Managers::GameManager::SetScore(0);
    EXPECT_EQ(sim::Simulator::Run(
                  options, play::GameScenes(std::filesystem::path(STOVENIC_SOURCE_DIR) / "content"),
                  "", out, err),
              sim::Simulator::kOk)
        << err.str();
    std::ifstream in(path);
    std::string script{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::filesystem::remove(path);
    return script;
}

// The script covers 60 s of a 120 s run, so the first chef gets nothing new in the second half,
// with or without the robot. Any extra delivery therefore comes from the robot's presence.
TEST(RobotTeammateTest, TheRobotAndAPlayerDeliverMoreThanThePlayerAloneAndLeaveTheirPlate) {
    const std::string player = FirstMinuteOfAPlayer();
    ASSERT_FALSE(player.empty());
    ASSERT_EQ(player.find("P2"), std::string::npos) << "the player's script is the first seat's";

    // The score is class-wide and would otherwise carry over from the recording run, and then from
    // one level to the next.
    Stovenic::Managers::GameManager::SetScore(0);
    const TeamLevel::Result alone = TeamLevel::Play(player, false);
    Stovenic::Managers::GameManager::SetScore(0);
    const TeamLevel::Result together = TeamLevel::Play(player, true);
    EXPECT_GE(alone.delivered, 1) << "the player's minute serves a soup";
    EXPECT_GT(together.delivered, alone.delivered);
    EXPECT_GT(together.robotPlates, 0) << "the robot serves with plates of its own";
    EXPECT_FALSE(together.robotTookPartnersPlate);
}

}  // namespace
