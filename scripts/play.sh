#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds the game and plays it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh base
cmake --preset release >/dev/null
cmake --build --preset release --target stovenic-sim
# A short scripted run of the headless kitchen: start from the menu and let the bot cook.
printf '1.5 action Start@Menu\n' | build/release/stovenic-sim --seconds 30 --trace --bot --script -
