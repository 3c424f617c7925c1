#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// Levels back to back in the kitchen scene of the content folder, headless on the manual clock
// as the simulator runs it: the bot plays the first chef from the main menu on, a seeded random
// player plays the second one (it takes the stick with the switch, presses that chef's buttons,
// dashes and drags the stick), and after each level's game over the restart button is pressed.
// The kitchen's invariants are checked at the end of every frame.
class KitchenSoak {
  public:
    struct Result {
        int levelsStarted = 0;
        int levelsEnded = 0;
        long long frames = 0;
        long long randomPresses = 0;
        long long randomTakeovers = 0;   // times the random player took the stick
        long long framesOfPlay = 0;      // frames between a level's start and its time over
        long long framesSecondChef = 0;  // ... of them with the random player's chef in control
        int deliveries = 0;
        std::vector<std::string> violations;  // broken invariants, first ones only
        std::vector<std::string> errorLines;  // error lines the game's play does not write
        std::vector<std::size_t> objectsAtLevelStart;
        std::vector<std::size_t> peakObjectsPerLevel;
        std::string stopReason;  // why the run ended early; empty when every level was played
    };

    // Error lines the game writes as part of play (the counter's "Drop" on every put-down).
    static bool IsPartOfPlay(const std::string& errorLine);

    static Result Run(int levels, std::uint64_t seed);
};

}  // namespace testsupport
