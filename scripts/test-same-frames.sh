#!/usr/bin/env bash
# Same frames native and in WebAssembly: the simulator built both ways plays a recorded bot level
# and the bot itself, printing the state hash every second; every line must match.
#   scripts/test-same-frames.sh
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh base web
acorn_dir=$(dpkg -L node-acorn | grep -E '/acorn$' | head -n 1)
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}$(dirname "$acorn_dir")"

cmake --preset debug >/dev/null
cmake --build --preset debug --target stovenic-sim >/dev/null
cmake --preset web >/dev/null
cmake --build --preset web --target stovenic-sim >/dev/null

native=build/debug/stovenic-sim
wasm() { node --no-experimental-fetch build/web/stovenic-sim.js "$@"; }

out=build/same-frames
mkdir -p "$out"
"$native" --bot --record "$out/bot.script" >/dev/null

compare() {
    local name=$1; shift
    "$native" "$@" --hash --trace --summary >"$out/$name-native.txt"
    wasm "$@" --hash --trace --summary >"$out/$name-wasm.txt"
    if ! diff -u "$out/$name-native.txt" "$out/$name-wasm.txt" >"$out/$name.diff"; then
        echo "FAIL $name: the WebAssembly build played other frames (first difference below)"
        grep -m 4 '^[-+][0-9]' "$out/$name.diff" || head -n 20 "$out/$name.diff"
        return 1
    fi
    local seconds
    seconds=$(grep -c 'EVENT StateHash' "$out/$name-native.txt")
    echo "ok   $name: $seconds state hashes the same, $(tail -n 1 "$out/$name-native.txt")"
}

status=0
compare recorded-level --script "$out/bot.script" || status=1
compare bot-one-chef --bot --bot-chef 1 || status=1
exit $status
