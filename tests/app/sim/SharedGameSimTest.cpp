/*
 * Drives games of several scripted players in two ways. The fixture loads a shipped level in its
 * own world, feeds a parsed script through a ScriptPlayer and four script seats in a hook before
 * each input step, and reads the chefs' positions directly. The plain test goes through the whole
 * simulator instead and looks at its exit code and output. The number of players is shared static
 * state, so the fixture sets it before the scene loads and clears it afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/sim/Simulator.h"
#include "game/managers/GameManager.h"
#include "game/player/InputController.h"
#include "game/player/PlayerController.h"
#include "play/GameScenes.h"
#include "play/InputScript.h"
#include "play/ScriptPlayer.h"
#include "play/Seats.h"
#include "play/StickFeed.h"
#include "tests/support/WorldFixture.h"

namespace {

using sim::SimOptions;
using sim::Simulator;
using Stovenic::Player::InputController;

// A shipped four-chef level played by four scripted players, as `--players 4 --script` does.
class FourPlayerScriptTest : public testsupport::WorldFixture {
  protected:
    FourPlayerScriptTest() {
        Stovenic::Managers::GameManager::SetScore(0);
        InputController::SetCoopPlayers(4);
        world.SetBuildList(play::GameScenes(STOVENIC_CONTENT_DIR));
        EXPECT_TRUE(world.LoadSceneNow("long-hall"));
        for (int seat = 1; seat <= 4; ++seat) seats.Seat(seat, {play::Device::Kind::Script, seat});
        // Due script lines run before the seats' frame, so a line takes effect in the frame it is
        // due. The player is null until Play has been called, and the seats run without it.
        world.AddHook(engine::World::Hook::BeforeInput, [this] {
            if (player) player->RunDue(world.Time().realTime);
            seats.Frame();
        });
        input = world.GetScene().FindFirstActive<InputController>();
    }
    // Back to 0, or the next test in this process would start with four players.
    ~FourPlayerScriptTest() override { InputController::SetCoopPlayers(0); }

    // Call it before running past the first script time, since lines run only once the player
    // exists.
    void Play(const std::string& text) {
        std::string error;
        ASSERT_TRUE(play::InputScript::Parse(text, script, error)) << error;
        player = std::make_unique<play::ScriptPlayer>(world, script, stick, &seats, 4);
        ASSERT_TRUE(player->Check(error)) << error;
    }
    engine::Vec3 At(int seat) const { return input->ChefOfSeat(seat)->transform()->Position(); }

    InputController* input = nullptr;
    play::InputScript script;
    play::StickFeed stick{world};
    play::Seats seats{world};
    // Declared last and so destroyed first, while the script, stick and seats it was built on
    // still exist.
    std::unique_ptr<play::ScriptPlayer> player;
};

// One player after the other walks, each along the hall its own way: only that player's chef
// moves in its turn.
TEST_F(FourPlayerScriptTest, EachPlayerMovesTheirOwnChef) {
    ASSERT_NE(input, nullptr);
    ASSERT_EQ(input->ChefCount(), 4);
    Play(
        "P1 1.1 action Start@Menu\n"
        "7.0 stick -1 0\n"
        "7.3 release\n"
        "P2 7.5 stick 1 0\n"
        "P2 7.8 release\n"
        "P3 8.0 stick 1 0\n"
        "P3 8.3 release\n"
        "P4 8.5 stick -1 0\n"
        "P4 8.8 release\n");
    // Stops 0.05 s before the first stick line. Each 0.5 s window then holds one player's whole
    // walk: 6.95 to 7.45 covers P1's 7.0 to 7.3, 7.45 to 7.95 covers P2's 7.5 to 7.8, and so on.
    RunFor(6.95);
    // The sign of each player's stick x in the script; multiplying by it makes a walk the right
    // way positive.
    const float directions[] = {-1.0f, 1.0f, 1.0f, -1.0f};
    for (int turn = 1; turn <= 4; ++turn) {
        // Five entries, so that seats 1 to 4 index it directly; entry 0 is unused.
        engine::Vec3 before[5];
        for (int seat = 1; seat <= 4; ++seat) before[seat] = At(seat);
        RunFor(0.5);
        for (int seat = 1; seat <= 4; ++seat) {
            const float walked = (At(seat).x - before[seat].x) * directions[seat - 1];
            if (seat == turn)
                EXPECT_GT(walked, 0.3f) << "P" << turn << "'s chef walks in its turn";
            else
                EXPECT_LT(std::fabs(At(seat).x - before[seat].x), 0.05f)
                    << "chef " << seat << " stays in P" << turn << "'s turn";
        }
    }
}

struct SimRun {
    int code;
    std::string out;
    std::string err;
};

// The arguments go through the real parser, while the script is handed over as text, so no
// --script is needed.
SimRun RunSim(std::vector<std::string> args, const std::string& script = "") {
    SimOptions options;
    std::string error;
    EXPECT_TRUE(SimOptions::Parse(args, options, error)) << error;
    std::ostringstream out, err;
    SimRun r;
    r.code = Simulator::Run(options, play::GameScenes(STOVENIC_CONTENT_DIR), script, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

// More players than the level has chefs, or a script line for a player beyond --players, stop
// the run before its first frame with one line saying why.
TEST(SharedGameSim, PlayersTheLevelHasNoChefForAreRefused) {
    struct Case {
        std::vector<std::string> args;
        const char* script;
        const char* error;
    };
    // The first case names no scene and gets the Kitchen. In the third, two players fit the level,
    // so it is the script's P3 that is refused.
    const Case cases[] = {
        {{"--players", "4"}, "", "stovenic-sim: --players 4: the level \"Kitchen\" has 2 chefs\n"},
        {{"--scene", "first-shift", "--players", "3"},
         "",
         "stovenic-sim: --players 3: the level \"first-shift\" has 2 chefs\n"},
        {{"--scene", "long-hall", "--players", "2"},
         "P3 1 action PickUp\n",
         "stovenic-sim: script line 1: P3 plays only in a game of 3 players or more (--players)\n"},
    };
    for (const Case& c : cases) {
        SimRun r = RunSim(c.args, c.script);
        EXPECT_EQ(r.code, Simulator::kBadInput) << c.error;
        EXPECT_EQ(r.err, c.error);
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
    // The accepted counterpart: a level with enough chefs, and a script line for the last player
    // allowed.
    SimRun fits = RunSim({"--scene", "two-soups", "--players", "4", "--seconds", "2"},
                         "P4 1 action PickUp\n");
    EXPECT_EQ(fits.code, Simulator::kOk) << fits.err;
}

}  // namespace
