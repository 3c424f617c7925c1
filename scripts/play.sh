#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds the game and plays it in a window:
#   scripts/play.sh [--fullscreen]
# Keys: WASD or arrows move, Space dash, E pick up / put down, F interact (chop, wash), Tab switch
# chef, Esc pause, Enter start; F11 full screen. A gamepad and the mouse work too.
# Without a display, stovenic says so in one line and names what still works.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh base desktop
cmake --preset desktop >/dev/null
cmake --build --preset desktop --target stovenic stovenic-sim
exec build/desktop/stovenic "$@"
