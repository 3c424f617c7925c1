#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "game/managers/GameManager.h"
#include "game/managers/OrderManager.h"
#include "game/model/Ingredient.h"
#include "game/player/InputController.h"
#include "game/player/PlayerController.h"
#include "play/Bot.h"
#include "play/GameScenes.h"
#include "play/Seats.h"
#include "play/StickFeed.h"
#include "tests/support/EventProbe.h"
#include "tests/support/WorldFixture.h"

namespace {

using Stovenic::Model::Ingredient;
using Stovenic::Player::InputController;
using Stovenic::Player::PlayerController;

// Two Soups as shipped (four chefs, two boards, two pots) in a shared game of four or fewer, its
// chefs played by bots.
class BotTeamTest : public testsupport::WorldFixture {
  protected:
    BotTeamTest() {
        world.AddHook(engine::World::Hook::BeforeInput, [this] {
            for (auto& bot : bots) bot->Frame();
            seats.Frame();
        });
        world.AddHook(engine::World::Hook::AfterFrame, [this] { WatchCarriers(); });
    }
    void Load(int players) {
        Stovenic::Managers::GameManager::SetScore(0);
        InputController::SetCoopPlayers(players);
        world.SetBuildList(
            play::GameScenes(std::filesystem::path(STOVENIC_SOURCE_DIR) / "content"));
        ASSERT_TRUE(world.LoadSceneNow("two-soups"));
        input = world.GetScene().FindFirstActive<InputController>();
        for (int seat = 1; seat <= players; ++seat)
            seats.Seat(seat, {play::Device::Kind::Robot, seat});
        players_ = players;
    }
    ~BotTeamTest() override { InputController::SetCoopPlayers(0); }

    void AddBot(play::Bot::Chefs chefs) {
        bots.push_back(std::make_unique<play::Bot>(world, stick, chefs, &seats));
        bots.back()->SetPressesStart(bots.size() == 1);
    }

    // Lines of the bots' log that contain `text`.
    std::vector<std::string> BotLines(const std::string& text) const {
        std::vector<std::string> lines;
        for (const auto& entry : log.Entries())
            if (entry.text.starts_with("[Bot]") && entry.text.find(text) != std::string::npos)
                lines.push_back(entry.text);
        return lines;
    }

    // A chef that stands still with an unchopped ingredient in its hands is waiting for a board:
    // the times one did so for a second or more.
    void WatchCarriers() {
        for (int seat = 1; seat <= players_ && input; ++seat) {
            const PlayerController* chef = input->ChefOfSeat(seat);
            const auto* held =
                chef ? dynamic_cast<const Ingredient*>(chef->CurrentPickable()) : nullptr;
            const engine::Rigidbody* body = chef ? chef->playerRigidbody.Get() : nullptr;
            const bool still =
                body &&
                body->velocity.x * body->velocity.x + body->velocity.z * body->velocity.z < 0.01f;
            if (held && held->Status() == Stovenic::Data::IngredientStatus::Raw && still) {
                if (++stillFrames[seat] == 60) ++waitsWithARawIngredient;
            } else {
                stillFrames[seat] = 0;
            }
        }
    }

    InputController* input = nullptr;
    int players_ = 0;
    int stillFrames[5] = {};
    int waitsWithARawIngredient = 0;
    play::StickFeed stick{world};
    play::Seats seats{world};
    std::vector<std::unique_ptr<play::Bot>> bots;
    testsupport::EventProbe<Stovenic::Model::Order*, int> delivered{
        Stovenic::Managers::OrderManager::OnOrderDelivered, world};
};

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    return all;
}

TEST_F(BotTeamTest, OneBotOnAllFourChefsDeliversAndEveryChefWorks) {
    Load(4);
    AddBot(0b1111);
    RunFor(120.0);
    EXPECT_GE(delivered.Count(), 3u);
    for (const char* chef : {"Chef1 ", "Chef2 ", "Chef3 "})
        EXPECT_FALSE(BotLines(chef).empty()) << chef << "was given no work";
    EXPECT_TRUE(BotLines("gave up").empty()) << Joined(BotLines("gave up"));
}

// Four devices, each with a bot on its own chef: they know of each other only what they see in
// the kitchen. None waits at a board, a pot or the sink another chef took until it gives up (a
// chef that could not step aside in time is no stall), and they deliver as one bot does.
TEST_F(BotTeamTest, FourBotsOfTheirOwnKeepOutOfEachOthersWayAndDeliver) {
    Load(4);
    for (int chef = 1; chef <= 4; ++chef) AddBot(play::Bot::ChefBit(chef));
    RunFor(120.0);
    EXPECT_GE(delivered.Count(), 3u);
    for (const char* chef : {"Chef1 ", "Chef2 ", "Chef3 ", "Chef4 "})
        EXPECT_FALSE(BotLines(chef).empty()) << chef << "was given no work";
    std::vector<std::string> stalls;
    for (const std::string& line : BotLines("gave up"))
        if (!line.ends_with("steps aside")) stalls.push_back(line);
    EXPECT_TRUE(stalls.empty()) << Joined(BotLines(""));
}

// Two devices' bots with an ingredient each for the two boards: a bot leaves the board the other
// chef carries an ingredient to and is nearer to (or has filled) and takes its own to the other
// one, instead of standing with it until that board is free.
TEST_F(BotTeamTest, TwoBotsOfTheirOwnTakeTheirIngredientsToBoardsOfTheirOwn) {
    Load(2);
    AddBot(play::Bot::ChefBit(1));
    AddBot(play::Bot::ChefBit(2));
    RunFor(120.0);
    EXPECT_GE(delivered.Count(), 3u);
    EXPECT_LE(waitsWithARawIngredient, 2) << Joined(BotLines(""));
}

}  // namespace
