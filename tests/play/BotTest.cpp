#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/sim/Simulator.h"
#include "engine/content/SceneLoader.h"
#include "game/managers/GameManager.h"
#include "play/GameScenes.h"
#include "tests/support/TempPath.h"

namespace {

std::string RunKitchen(std::vector<std::string> args, const std::string& script = "") {
    // The score is class-wide and outlives a scene; a run starts from a fresh launch's 0.
    Stovenic::Managers::GameManager::SetScore(0);
    args.insert(args.end(), {"--trace", "--summary"});
    sim::SimOptions options;
    std::string error;
    EXPECT_TRUE(sim::SimOptions::Parse(args, options, error)) << error;
    std::ostringstream out, err;
    const auto scenes = play::GameScenes(std::filesystem::path(STOVENIC_SOURCE_DIR) / "content");
    EXPECT_EQ(sim::Simulator::Run(options, scenes, script, out, err), sim::Simulator::kOk)
        << err.str();
    return out.str();
}

std::string RunBot() { return RunKitchen({"--bot"}); }

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The whole default level, played by the bot from the main menu on, twice. Each run is about
// fifteen thousand frames of the real kitchen: the slowest test of the program.
TEST(Bot, PlaysTheWholeLevelWithBothChefsForAtLeastTwoStarsTheSameWayEveryTime) {
    const std::string out = RunBot();
    EXPECT_EQ(RunBot(), out) << "the same seed must give the same game";

    const std::vector<std::string> lines = Lines(out);
    ASSERT_FALSE(lines.empty());
    const nlohmann::json summary = nlohmann::json::parse(lines.back());
    EXPECT_GE(summary["stars"].get<int>(), 2) << out;
    // The kitchen has two plates: every delivery after the second used a washed one.
    EXPECT_GE(summary["delivered"].get<int>(), 3);
    EXPECT_EQ(summary["expired"].get<int>(), 0);

    bool usedSecondChef = false, gameOver = false;
    for (const std::string& line : lines) {
        usedSecondChef = usedSecondChef || line.ends_with(" EVENT SwitchPlayerController 2");
        gameOver = gameOver || line.find(" EVENT GameOver ") != std::string::npos;
        // The only error line the game writes in play is the counter's own "Drop".
        if (line.find(" ERROR ") != std::string::npos) {
            EXPECT_TRUE(line.ends_with(" ERROR Drop")) << line;
        }
    }
    EXPECT_TRUE(usedSecondChef);
    EXPECT_TRUE(gameOver);
}

// On one chef beside another player, the bot still plays the level to its game over and serves
// soups, and it never plays the other chef. Here the other player only takes the stick now and
// then (the script's switches): the bot lets it have a turn, takes control back, and presses its
// chef's buttons only while its chef is in control (its record has no press made through a
// chef's operation, which is how a chef out of control would be reached).
TEST(Bot, OnOneChefServesSoupsAndLeavesTheOtherChefToTheOtherPlayer) {
    const std::string takeStick =
        "30 call InputController.HandleSwitchAvater\n"
        "60 call InputController.HandleSwitchAvater\n"
        "90 call InputController.HandleSwitchAvater\n";
    const std::filesystem::path record = testsupport::TempPath("stovenic-bot-one-chef-test.txt");
    for (const char* chef : {"1", "2"}) {
        SCOPED_TRACE(std::string("chef ") + chef);
        const std::vector<std::string> lines = Lines(
            RunKitchen({"--bot", "--bot-chef", chef, "--record", record.string()}, takeStick));
        std::ifstream in(record, std::ios::binary);
        ASSERT_TRUE(in) << record;
        const std::vector<std::string> script =
            Lines(std::string(std::istreambuf_iterator<char>(in), {}));
        in.close();
        std::filesystem::remove(record);

        ASSERT_FALSE(lines.empty());
        const nlohmann::json summary = nlohmann::json::parse(lines.back());
        EXPECT_GE(summary["delivered"].get<int>(), 3);
        EXPECT_EQ(summary["expired"].get<int>(), 0);

        // Switches as "seconds chef"; the level starts with the first chef in control.
        std::vector<std::pair<double, char>> switches;
        bool gameOver = false;
        for (const std::string& line : lines) {
            if (line.find(" EVENT SwitchPlayerController ") != std::string::npos)
                switches.emplace_back(std::stod(line.substr(line.find(' ') + 1)), line.back());
            gameOver = gameOver || line.find(" EVENT GameOver ") != std::string::npos;
        }
        EXPECT_TRUE(gameOver);
        ASSERT_GE(switches.size(), 7u);
        std::size_t next = chef[0] == '1' ? 1 : 2;  // past the start (and the bot's first take)
        for (const double taken : {30.0, 60.0, 90.0}) {
            ASSERT_LT(next + 1, switches.size());
            EXPECT_NE(switches[next].second, chef[0]);
            EXPECT_NEAR(switches[next].first, taken, 0.02);
            // Back to the bot's chef after the other player's turn, long before the next one.
            EXPECT_EQ(switches[next + 1].second, chef[0]);
            EXPECT_GE(switches[next + 1].first - taken, 2.4);
            EXPECT_LT(switches[next + 1].first - taken, 20.0);
            next += 2;
        }
        EXPECT_EQ(next, switches.size()) << "a switch nobody asked for";
        for (const std::string& line : script)
            EXPECT_EQ(line.find(" call "), std::string::npos) << line;
    }
}

// The bot plays only through what a player has: written down as a script, its input plays the
// very same game again without the bot.
TEST(Bot, ItsInputReplayedAsAScriptPlaysTheSameGame) {
    const std::filesystem::path record = testsupport::TempPath("stovenic-bot-record-test.txt");
    const std::vector<std::string> played =
        Lines(RunKitchen({"--bot", "--record", record.string()}));
    std::ifstream in(record, std::ios::binary);
    ASSERT_TRUE(in) << record;
    const std::string script((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
    in.close();
    std::filesystem::remove(record);
    const std::vector<std::string> replayed = Lines(RunKitchen({}, script));

    ASSERT_FALSE(played.empty());
    ASSERT_EQ(played.size(), replayed.size());
    // Every event the same, in the same frame; the summary differs only in the bot's own lines.
    for (std::size_t i = 0; i + 1 < played.size(); ++i) EXPECT_EQ(played[i], replayed[i]);
    const nlohmann::json a = nlohmann::json::parse(played.back());
    const nlohmann::json b = nlohmann::json::parse(replayed.back());
    for (const char* key : {"score", "stars", "delivered", "expired", "frames"})
        EXPECT_EQ(a[key], b[key]) << key;
    EXPECT_GE(a["delivered"].get<int>(), 3);
}

// A record that cannot be written whole (a full disk, a folder that is not there) ends the run
// with an error that says why, and leaves no part of it under its name.
TEST(Bot, ARecordThatCannotBeWrittenWholeIsAnErrorAndLeavesNothing) {
    const std::filesystem::path missing =
        std::filesystem::temp_directory_path() / "stovenic-no-such-folder" / "bot.script";
    struct Case {
        std::string path;
        const char* why;
    };
    const Case cases[] = {
        {"/dev/full", "No space left on device"},
        {missing.string(), "cannot create"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        sim::SimOptions options;
        std::string error;
        ASSERT_TRUE(
            sim::SimOptions::Parse({"--bot", "--seconds", "2", "--record", c.path}, options, error))
            << error;
        std::ostringstream out, err;
        const auto scenes =
            play::GameScenes(std::filesystem::path(STOVENIC_SOURCE_DIR) / "content");
        EXPECT_EQ(sim::Simulator::Run(options, scenes, "", out, err), sim::Simulator::kWriteFailed);
        EXPECT_NE(err.str().find("stovenic-sim: cannot write the record " + c.path + ": "),
                  std::string::npos)
            << err.str();
        EXPECT_NE(err.str().find(c.why), std::string::npos) << err.str();
    }
    EXPECT_FALSE(std::filesystem::exists(missing.parent_path()));
}

}  // namespace

// Every kitchen of the campaign can be won: the bot, through the player's channels only, plays
// each layout once to its game over and earns two stars or more.
TEST(Bot, EarnsAtLeastTwoStarsOnEveryLevel) {
    // The default kitchen is played in full by the tests above.
    const auto scenes = engine::SceneLoader::Entries(
        std::filesystem::path(STOVENIC_SOURCE_DIR) / "content", "levels", ".kitchen");
    int levels = 0;
    for (const auto& scene : scenes) {
        ++levels;
        // The longest level lasts 180 s, after the 6 s of menu and "Ready?", "GO"; then "Time
        // Over!" for 3 s.
        const std::vector<std::string> lines =
            Lines(RunKitchen({"--scene", scene.name, "--bot", "--seconds", "192"}));
        ASSERT_FALSE(lines.empty()) << scene.name;
        bool gameOver = false;
        for (const std::string& line : lines)
            gameOver = gameOver || line.find(" EVENT GameOver ") != std::string::npos;
        EXPECT_TRUE(gameOver) << scene.name;
        const nlohmann::json summary = nlohmann::json::parse(lines.back());
        EXPECT_GE(summary["stars"].get<int>(), 2) << scene.name << ": " << lines.back();
        EXPECT_EQ(summary["log"]["error"].get<int>(), 0) << scene.name;
    }
    EXPECT_GE(levels, 5);
}
