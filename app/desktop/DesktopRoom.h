#pragma once

#include <cstdint>
#include <string>

#include "app/desktop/DesktopInput.h"
#include "play/RoomAddress.h"
#include "play/RoomGame.h"
#include "play/RoomScreen.h"

namespace engine {
class SteppedClock;
class World;
}  // namespace engine
namespace net {
class WebSocketLink;
}

namespace desktop {

struct DesktopOptions;

// The window's game with friends (stovenic --room): the room of a link joined or one made on a
// server, played as every front end plays a room (play::RoomGame), its screen drawn by the
// game's own UI (play::RoomScreen). Without --room the window's frames are the plain game's.
// With --seconds the run is unattended: it leaves and ends after that much of the room's game,
// or when the room ends before (at the level's end, or by a fault).
class DesktopRoom {
  public:
    DesktopRoom(engine::World& world, engine::SteppedClock& clock, DesktopInput& input,
                const DesktopOptions& options);
    ~DesktopRoom();
    DesktopRoom(const DesktopRoom&) = delete;
    DesktopRoom& operator=(const DesktopRoom&) = delete;

    // Connects as the options say (nothing without --room); false with a line on stderr when
    // the link names no room or this build cannot reach a server.
    bool Start();
    // Before the input: what the keys, mouse and pads go to this pass.
    DesktopInput::Mode InputMode() const;
    // The pass's world frames: the room's due ones in its game, else one on the wall clock.
    void PlayFrames();
    // Inside the world's input step.
    void BeforeInput();
    bool Lockstep() const { return room_.Lockstep(); }
    // The unattended run is over.
    bool Done() const { return done_; }
    // Leaves the room (what was sent reaches the relay first), prints the summary when asked:
    // the program's exit code.
    int Finish();

  private:
    void Poll();
    void Leave();
    void Ended();
    void LevelOver();
    void FlushLink();

    engine::World& world_;
    DesktopInput& input_;
    const DesktopOptions& options_;
    play::RoomAddress address_;
    play::RoomGame room_;
    play::RoomScreen screen_;
    net::WebSocketLink* link_ = nullptr;  // owned by room_
    std::uint32_t lastFrame_;             // the unattended run's frames
    bool screenStale_ = true;
    bool done_ = false;
    bool endPending_ = false;  // the unattended run ends once its end's screen was drawn
    bool failed_ = false;
    std::uint32_t framesPlayed_ = 0;  // the room's game, when it ended or was left
    std::uint64_t stateHash_ = 0;
};

}  // namespace desktop
