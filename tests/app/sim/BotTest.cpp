#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/sim/Simulator.h"
#include "game/managers/GameManager.h"

namespace {

std::string RunBot() {
    // The score is class-wide and outlives a scene; a run starts from a fresh launch's 0.
    Stovenic::Managers::GameManager::SetScore(0);
    sim::SimOptions options;
    std::string error;
    EXPECT_TRUE(sim::SimOptions::Parse({"--bot", "--trace", "--summary"}, options, error)) << error;
    std::ostringstream out, err;
    const auto scenes =
        sim::Simulator::GameScenes(std::filesystem::path(STOVENIC_SOURCE_DIR) / "content");
    EXPECT_EQ(sim::Simulator::Run(options, scenes, "", out, err), sim::Simulator::kOk) << err.str();
    return out.str();
}

// The whole default level, played by the bot from the main menu on, twice. Each run is about
// fifteen thousand frames of the real kitchen: the slowest test of the program.
TEST(Bot, PlaysTheWholeLevelWithBothChefsForAtLeastTwoStarsTheSameWayEveryTime) {
    const std::string out = RunBot();
    EXPECT_EQ(RunBot(), out) << "the same seed must give the same game";

    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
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
        if (line.find(" ERROR ") != std::string::npos)
            EXPECT_TRUE(line.ends_with(" ERROR Drop")) << line;
    }
    EXPECT_TRUE(usedSecondChef);
    EXPECT_TRUE(gameOver);
}

}  // namespace
