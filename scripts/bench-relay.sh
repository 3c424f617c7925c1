#!/usr/bin/env bash
# The relay under load: stovenic-server (release build) on 127.0.0.1 and rooms of two simulated
# clients each sending 60 inputs a second; prints the relay latency p50/p99 and the server's CPU
# and memory. Goal: p99 under 5 ms, memory under 100 MB for 1,000 rooms.
#   scripts/bench-relay.sh [rooms] [seconds]      default: 1000 rooms for 10 seconds
#   RELAY_THREADS=N scripts/bench-relay.sh         the relay on N threads (default 4)
set -euo pipefail
cd "$(dirname "$0")/.."

rooms="${1:-1000}"
seconds="${2:-10}"
threads="${RELAY_THREADS:-4}"  # the relay's threads
scripts/setup.sh base
cmake --preset release >/dev/null
cmake --build --preset release --target stovenic-server stovenic-relay-load >/dev/null

# Two sockets a client on this machine (its end and the server's): more than the default limit.
ulimit -n "$(ulimit -Hn)"

out=$(mktemp)
build/release/server/stovenic-server --port 0 --bind 127.0.0.1 --threads "$threads" >"$out" &
server=$!
trap 'kill "$server" 2>/dev/null || true; rm -f "$out"' EXIT
for _ in $(seq 50); do grep -q listening "$out" && break; sleep 0.1; done
port=$(sed -n 's/.*listening on .*:\([0-9]*\)$/\1/p' "$out")

ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$server/stat"; }
before=$(cpu_ticks)
started=$(date +%s.%N)
build/release/server/stovenic-relay-load --port "$port" --rooms "$rooms" --seconds "$seconds"
ended=$(date +%s.%N)
after=$(cpu_ticks)
peak=$(awk '/VmHWM/ { print $2 }' "/proc/$server/status")
awk -v t="$((after - before))" -v hz="$ticks" -v s="$started" -v e="$ended" -v kb="$peak" -v n="$threads" 'BEGIN {
    printf "server (%d threads) CPU %.1f%% of one core over %.1f s (setup included), peak memory %.1f MB\n",
           n, 100 * t / hz / (e - s), e - s, kb / 1024 }'
