#!/usr/bin/env bash
# The relay under load: stovenic-server (release build) on 127.0.0.1 and rooms of two simulated
# clients each sending 60 inputs a second; prints the relay latency p50/p99 and the server's CPU
# and memory, each with its goal (p99 under 5 ms, memory under 100 MB for 1,000 rooms), and what
# tells a slow relay from a slow generator or a busy machine: inputs sent against inputs due, the
# generator's CPU, and the time each process's threads waited for a CPU.
#   scripts/bench-relay.sh [rooms] [seconds]      default: 1000 rooms for 10 seconds
#   RELAY_THREADS=N scripts/bench-relay.sh         the relay on N threads (default 4)
#   LOAD_THREADS=N scripts/bench-relay.sh          the load generator on N threads (default 4)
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
trap 'kill "$server" 2>/dev/null || true; rm -f "$out" "$out.load"' EXIT
for _ in $(seq 50); do grep -q listening "$out" && break; sleep 0.1; done
port=$(sed -n 's/.*listening on .*:\([0-9]*\)$/\1/p' "$out")

ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$server/stat"; }
# Nanoseconds on a CPU and ready to run but waiting for one (a loaded machine), summed over the
# relay's threads.
sched() { cat /proc/"$server"/task/*/schedstat 2>/dev/null | awk '{ r += $1; w += $2 } END { printf "%.0f %.0f\n", r, w }'; }
loadavg() { cut -d' ' -f1-3 /proc/loadavg; }
echo "machine: $(nproc) cores, load average $(loadavg) before"
before=$(cpu_ticks)
read -r ran waited <<<"$(sched)"
started=$(date +%s.%N)
build/release/server/stovenic-relay-load --port "$port" --rooms "$rooms" --seconds "$seconds" \
    --threads "${LOAD_THREADS:-4}" | tee "$out.load"
ended=$(date +%s.%N)
after=$(cpu_ticks)
read -r ran_after waited_after <<<"$(sched)"
ran=$((ran_after - ran))
waited=$((waited_after - waited))
peak=$(awk '/VmHWM/ { print $2 }' "/proc/$server/status")
relayed=$(sed -n 's/^inputs relayed \([0-9]*\) .*/\1/p' "$out.load")
awk -v t="$((after - before))" -v hz="$ticks" -v s="$started" -v e="$ended" -v kb="$peak" \
    -v n="$threads" -v m="${relayed:-0}" -v w="$waited" -v r="$ran" 'BEGIN {
    cpu = t / hz
    printf "server (%d threads) CPU %.2f s, %.1f%% of one core over %.1f s (setup included), %.2f us a relayed input; its threads waited %.2f s for a CPU (%.0f%% of the time they had work)\n",
           n, cpu, 100 * cpu / (e - s), e - s, m ? 1e6 * cpu / m : 0, w / 1e9, r + w ? 100 * w / (r + w) : 0
    printf "server peak memory %.1f MB (goal: under 100 MB, %s)\n", kb / 1024, kb < 100 * 1024 ? "met" : "MISSED" }'
echo "machine: load average $(loadavg) after"
