#!/usr/bin/env bash
# The desktop build shares a room with another device: a relay on the loopback (a free port),
# the desktop window under a virtual X display with Mesa's software GL, and the simulator.
#   1. The simulator makes a room of two (the bot on chef 1); the desktop joins it by the link
#      the page shows, the bot on its chef 2. Both play 10 s of the room's game in step and end
#      with the same state hash (the relay, comparing their hashes every second, would have
#      ended the room otherwise).
#   2. The desktop makes a room itself; the simulator joins it by the relay's address. Same hash.
#   3. A code no room has: the desktop says so, in words on its screen too, and exits 5.
# Every wait is bounded; a failure says which step and shows the programs' last lines.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh base desktop
cmake --preset desktop >/dev/null
cmake --build --preset desktop --target stovenic stovenic-sim stovenic-server

bin=build/desktop
work=$(mktemp -d "${TMPDIR:-/tmp}/stovenic-desktop-room.XXXXXX")
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "desktop room test: $1" >&2
    for f in "$work"/*.out "$work"/*.err; do
        [ -s "$f" ] || continue
        echo "--- $(basename "$f") (last lines)" >&2
        tail -n 15 "$f" >&2
    done
    exit 1
}
# Waits up to $2 seconds for the pattern $3 in the file $1.
await() {
    local end=$((SECONDS + $2))
    until grep -q "$3" "$1" 2>/dev/null; do
        [ $SECONDS -lt $end ] || return 1
        sleep 0.2
    done
}
hash_of() { grep -o '"state_hash":"[0-9a-f]*"' "$1" | tail -n 1 | cut -d'"' -f4; }

export LIBGL_ALWAYS_SOFTWARE=1
# The window's settings go to the test's own folder, not the player's.
export XDG_CONFIG_HOME="$work"
desktop() {
    timeout 180 xvfb-run -a -s "-screen 0 1280x720x24" "$bin/stovenic" "$@"
}
# The room's game drawn small: a software rasteriser keeps the room's pace more easily.
small=(--width 640 --height 360)

"$bin/server/stovenic-server" --port 0 --bind 127.0.0.1 >"$work/server.out" 2>&1 &
pids+=($!)
await "$work/server.out" 20 "listening on" || fail "the relay did not start"
port=$(sed -n 's/.*listening on 127\.0\.0\.1:\([0-9]*\).*/\1/p' "$work/server.out" | head -n 1)
[ -n "$port" ] || fail "no port in the relay's line"
server="127.0.0.1:$port"
seconds=10

echo "== 1. the desktop joins the simulator's room by the page's link"
timeout 180 "$bin/stovenic-sim" --connect "ws://$server/new" --players 2 --bot --bot-chef 1 \
    --seconds "$seconds" --summary >"$work/sim1.out" 2>"$work/sim1.err" &
sim=$!
pids+=($sim)
await "$work/sim1.out" 30 "RoomCreated" || fail "the simulator made no room"
code=$(sed -n 's/.*EVENT RoomCreated \([0-9A-Z]*\).*/\1/p' "$work/sim1.out" | head -n 1)
desktop "${small[@]}" --room "http://$server/room/$code" --bot --seconds "$seconds" --summary \
    >"$work/desktop1.out" 2>"$work/desktop1.err" || fail "the desktop's run failed (exit $?)"
wait "$sim" || fail "the simulator's run failed (exit $?)"
grep -q '"seat":2' "$work/desktop1.out" || fail "the desktop did not play chef 2"
grep -q "\"frames\":$((seconds * 60))" "$work/desktop1.out" || fail "the desktop did not play every frame"
[ -n "$(hash_of "$work/sim1.out")" ] || fail "no state hash from the simulator"
[ "$(hash_of "$work/desktop1.out")" = "$(hash_of "$work/sim1.out")" ] ||
    fail "the desktop ended at another state than the simulator"
echo "  both at frame $((seconds * 60)) with the state hash $(hash_of "$work/sim1.out")"

echo "== 2. the simulator joins the desktop's room"
desktop "${small[@]}" --room "http://$server" --players 2 --bot --seconds "$seconds" --summary --log-level info \
    >"$work/desktop2.out" 2>"$work/desktop2.err" &
made=$!
pids+=($made)
await "$work/desktop2.err" 60 "\[Online\] In room" || fail "the desktop made no room"
code=$(sed -n 's/.*\[Online\] In room \([0-9A-Z]*\) as player.*/\1/p' "$work/desktop2.err" | head -n 1)
timeout 180 "$bin/stovenic-sim" --connect "ws://$server/$code" --bot --bot-chef 2 \
    --seconds "$seconds" --summary >"$work/sim2.out" 2>"$work/sim2.err" ||
    fail "the simulator's run in the desktop's room failed (exit $?)"
wait "$made" || fail "the desktop's run of its own room failed (exit $?)"
grep -q '"seat":1' "$work/desktop2.out" || fail "the desktop did not play chef 1 of its room"
[ "$(hash_of "$work/desktop2.out")" = "$(hash_of "$work/sim2.out")" ] ||
    fail "the simulator ended at another state than the desktop's room"
echo "  both at frame $((seconds * 60)) with the state hash $(hash_of "$work/sim2.out")"

echo "== 3. a code no room has"
set +e
desktop --width 1280 --height 720 --room "ws://$server/0000000000000" --seconds 5 --summary --screenshot "$work/ended.png" \
    >"$work/desktop3.out" 2>"$work/desktop3.err"
status=$?
set -e
[ "$status" -eq 5 ] || fail "the desktop's exit for an unknown room was $status, not 5"
grep -q "There is no room with that code." "$work/desktop3.err" ||
    fail "the desktop did not say that there is no such room"
# The room's end on the window's screen (1280 x 720): the yellow title, the reason in the HUD's
# text, the button back to the menu.
python3 tests/desktop/shotcheck.py "$work/ended.png" visible "colour:200,60,1080,140:250,184,51:1500" \
    "text:200,172,1080,208" "colour:480,510,800,570:199,84,46:4000" ||
    fail "the window does not show the room's end"

echo "desktop room: all checks passed"
