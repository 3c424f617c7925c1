#!/usr/bin/env bash
# The browser tests: builds the web version, serves it on this machine and plays it by touch in
# a phone-sized headless Chromium (app/web/test/browser-test.mjs), then as a shared game with the
# keyboard's two halves and a gamepad on a laptop-sized one (app/web/test/coop-test.mjs), then a
# room across devices through the relay on 127.0.0.1: the simulator and two pages in step
# (app/web/test/online-test.mjs), and a page and the desktop window in one room
# (app/web/test/desktop-room-test.mjs).
# Screenshots go to build/web-test/.
#   scripts/test-web.sh [--quick]     --quick stops after the pause menu instead of playing the
#                                     level to its end
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/build-web.sh
(cd app/web/test && npm ci --no-audit --no-fund --loglevel=error)

mkdir -p build/web-test
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
scripts/serve-web.sh "$port" >build/web-test/server.log 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
    python3 -c "import socket; socket.create_connection(('127.0.0.1', $port), 1)" 2>/dev/null && break
    sleep 0.2
done

STOVENIC_SHOTS=build/web-test node app/web/test/browser-test.mjs "http://localhost:$port/" "$@"
STOVENIC_SHOTS=build/web-test node app/web/test/coop-test.mjs "http://localhost:$port/"

# The relay and the simulator of the room are native programs of the debug build.
cmake --preset debug >/dev/null
cmake --build --preset debug --target stovenic-server stovenic-sim
STOVENIC_SHOTS=build/web-test node app/web/test/online-test.mjs build/debug/server/stovenic-server \
    build/debug/stovenic-sim build/web/site

# The page and the desktop window (its release build, under a virtual display) in one room.
scripts/setup.sh desktop
cmake --preset desktop >/dev/null
cmake --build --preset desktop --target stovenic
node app/web/test/desktop-room-test.mjs build/debug/server/stovenic-server build/desktop/stovenic \
    build/web/site
