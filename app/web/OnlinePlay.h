#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "app/web/BrowserRoomLink.h"

namespace engine {
class World;
}
namespace play {
class Bot;
class LockstepSession;
class Seats;
class StickFeed;
}  // namespace play

namespace web {

class GameParts;
class PageClock;

// "Play with friends": a room on the relay the page was loaded from, played in lockstep with the
// other devices (play::LockstepSession). The main menu makes a room for 2 to 4 players, or the
// page opened a room link and joins it; while the room fills,
// everyone sees which places are taken, and when it is full every device starts the room's
// kitchen afresh in the same frame: the clock at 0 moving a frame at a time, the same seed, the
// shared game of the room's players, this device's controllers on its own chef. Whatever ends it
// early (an unknown or full room, a lost connection, games that went out of step) is said in
// words and the game is back at its title. The page shows the room over the game
// (shell/index.html), told through Module.onOnline.
class OnlinePlay {
  public:
    enum class Phase { Idle, Connecting, Waiting, Playing, Failed };
    static constexpr int kFps = 60;
    // Frames played in one animation frame at most when the page fell behind the room's pace.
    static constexpr int kMostFramesAtOnce = 4;
    // The seed every device's world starts the room's kitchen with (the simulator's default).
    static constexpr unsigned long long kSeed = 1;

    OnlinePlay(engine::World& world, PageClock& clock, const GameParts& parts, play::Seats& seats,
               play::StickFeed& stick);
    ~OnlinePlay();
    OnlinePlay(const OnlinePlay&) = delete;
    OnlinePlay& operator=(const OnlinePlay&) = delete;

    void Create(int players);
    // False (and nothing happens) for a text that is not a room code.
    bool Join(std::string_view code);
    // The page was opened by a room link ("/room/CODE"): joins that room.
    void JoinByPageLink();
    // The player backs out: the link closes and the game is at its title.
    void Leave();
    // The robot plays this device's chef (the first or second) in the room's game.
    void SetRobotPlays(bool robot) { robotPlays_ = robot; }

    // Once an animation frame, before any world frame: what the relay sent, the start of the
    // room's game or its end, and whether "Play with friends" fits the screen.
    void Poll();
    // In a room's game: the world frames due now, each played only with every seat's input.
    bool Lockstep() const { return phase_ == Phase::Playing; }
    int FramesDue() const;
    bool CanPlayFrame() const;
    // Inside the world's input step, after this device's controllers gave their seat's input:
    // the robot's, then every seat's as all devices have it.
    void DeliverInputs();
    // After each world frame of the room's game.
    void FrameDone();

    Phase GetPhase() const { return phase_; }
    // The whole state for the page and for tests.
    nlohmann::ordered_json State() const;
    static const char* PhaseName(Phase phase);

  private:
    void Connect(std::string_view path);
    void StartGame();
    void Fail(std::string text);
    void BackToTitle();
    bool MenuFree() const;
    void TellPage() const;

    engine::World& world_;
    PageClock& clock_;
    const GameParts& parts_;
    play::Seats& seats_;
    play::StickFeed& stick_;
    BrowserRoomLink link_;
    std::unique_ptr<play::LockstepSession> session_;
    std::unique_ptr<play::Bot> robot_;
    bool robotPlays_ = false;
    Phase phase_ = Phase::Idle;
    std::string code_;
    std::string failure_;
    double startedAt_ = 0.0;  // wall-clock seconds of the room's frame 0
    bool menuFree_ = false;
    unsigned shownTaken_ = 0;  // the places taken the page was told of last
};

}  // namespace web
