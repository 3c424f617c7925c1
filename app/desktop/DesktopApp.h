#pragma once

#include "app/desktop/DesktopOptions.h"

namespace desktop {

// The two ways stovenic runs. Both load the kitchen from the content folder through the same
// build list as the simulator and draw it with the shared renderer.
class DesktopApp {
  public:
    // kRoomFailed: an unattended room run (--room with --seconds) could not be joined or ended
    // before its time.
    enum ExitCode {
        kOk = 0,
        kSceneFailed = 1,
        kBadInput = 2,
        kNoDisplay = 3,
        kNoGraphics = 4,
        kRoomFailed = 5
    };

    // A window on the real clock until the player quits or closes it (or, in a room, on the
    // room's frames while its game is played).
    static int Play(const DesktopOptions& options);
    // The script on the manual clock, every frame drawn, the last one written as a PNG.
    static int Screenshot(const DesktopOptions& options, const std::string& script);
};

}  // namespace desktop
