#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds the game and plays it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh base
cmake --preset release >/dev/null
cmake --build --preset release --target stovenic-sim
# The headless kitchen, played by the bot from the main menu to the game-over stars: the trace
# of the level, then one line of JSON with the score and the stars.
build/release/stovenic-sim --bot --trace --summary
