#!/usr/bin/env bash
# Screenshots of the desktop build under a virtual X display with Mesa's software GL, checked by
# their pixels: the initial menu, the level select, gameplay with orders on screen (and the
# highlighted stations, compared with the same frame drawn without the highlight), each chef
# walked into the kitchen's four corners with the whole kitchen checked in view in every frame,
# and the game-over menu.
#   scripts/test-desktop.sh              check
#   scripts/test-desktop.sh --update-docs  also copy the gameplay picture to docs/screenshot.png
#                                          and the level select to docs/level-select.png
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh desktop
cmake --preset desktop >/dev/null
cmake --build --preset desktop --target stovenic

out=build/desktop/screenshots
mkdir -p "$out"
export LIBGL_ALWAYS_SOFTWARE=1
shoot() {
    xvfb-run -a -s "-screen 0 1280x720x24" build/desktop/stovenic --width 1280 --height 720 "$@"
}
check() { python3 tests/desktop/shotcheck.py "$@"; }

# The menu fades in over 2 s after its 1 s wait; every frame is drawn.
shoot --script tests/desktop/menu.txt --seconds 3.5 --screenshot "$out/menu.png"
# The level select, as the window's game shows it after the title's start.
shoot --level-select --script tests/desktop/levels.txt --seconds 3.0 --screenshot "$out/levels.png"
# Gameplay at 60 s with the simulator's bot cooking: orders on screen, the score changed, plates
# and pots in use, and each chef's station highlighted; the same frame again without the
# highlight, for the comparison. The last ten seconds are drawn, enough for every animation.
shoot --bot --seconds 60 --draw-from 50 --screenshot "$out/gameplay.png"
shoot --bot --seconds 60 --draw-from 57 --no-highlight --screenshot "$out/gameplay-plain.png"
# Each chef walks into the four corners; the window reports, every frame of the level, where
# every station, chef, HUD element, order card, key hint and the banner showed.
shoot --script tests/desktop/corners.txt --seconds 30 --draw-from 29.5 \
      --layout "$out/corners.layout" --screenshot "$out/corners.png"
# The level lasts 180 s; the game-over menu is up at about 190 s. The frames before 193 s are
# played but not drawn, which keeps the run short on a software rasteriser.
shoot --script tests/desktop/gameover.txt --seconds 196 --draw-from 193 \
      --screenshot "$out/gameover.png"

# Boxes in pixels of the 1280 x 720 pictures. Text is the HUD's cream fill with a dark outline
# (or the reverse); the menu title is yellow.
check "$out/menu.png" visible \
    "colour:130,140,1150,270:250,184,51:3000" "colour:130,140,1150,270:31,26,26:1500" \
    "text:250,280,1030,340" "text:470,400,810,500"
check "$out/levels.png" visible \
    "colour:190,30,1090,150:250,184,51:3000" "text:130,160,510,330"
check "$out/gameplay.png" visible \
    "text:1056,16,1266,88" "text:1056,98,1266,170" \
    "colour:16,12,400,130:255,255,255:8000" \
    "highlight:$out/gameplay-plain.png"
check "$out/corners.png" visible
python3 tests/desktop/layoutcheck.py "$out/corners.layout"
check "$out/gameover.png" visible \
    "colour:300,100,980,210:250,184,51:3000" "text:300,210,980,290" "text:280,500,1000,620"

if [ "${1:-}" = "--update-docs" ]; then
    cp "$out/gameplay.png" docs/screenshot.png
    cp "$out/levels.png" docs/level-select.png
    echo "docs/screenshot.png and docs/level-select.png updated"
fi
echo "desktop screenshots: all checks passed ($out)"
