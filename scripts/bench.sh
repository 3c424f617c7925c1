#!/usr/bin/env bash
# Builds the benchmarks and the simulator optimised (with line information, for allocation
# traces) and prints one table of the game's speed and memory figures:
#   scripts/bench.sh
# STOVENIC_BENCH_DIR sets the build folder (default build/bench), STOVENIC_BENCH_JOBS the build's
# parallel jobs (default 4). The raw benchmark output is kept
# in that folder as bench.json and bench.log. The command fails when a frame of the kitchen in its
# steady state allocates; STOVENIC_TRACE_ALLOCATIONS=1 prints where those allocations come from.
# The instructions of a kitchen frame are counted under callgrind (the same frames the timing
# measures, the bot's work included); its profile is kept as callgrind.kitchen-frame.
set -euo pipefail
cd "$(dirname "$0")/.."

build="${STOVENIC_BENCH_DIR:-build/bench}"
scripts/setup.sh base bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTOVENIC_TESTS=OFF \
    -DSTOVENIC_BENCH=ON >/dev/null
cmake --build "$build" --target stovenic-bench stovenic-sim -j "${STOVENIC_BENCH_JOBS:-4}"

"$build/stovenic-bench" \
    --benchmark_filter='^(BM_KitchenFrameWithBot|BM_KitchenLevelWithBot|BM_AdvanceFloatTweens|BM_RenderStepOfAKitchenFrame)' \
    --benchmark_out="$build/bench.json" --benchmark_out_format=json >"$build/bench.log" 2>&1 || {
    cat "$build/bench.log" >&2
    exit 1
}
valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file="$build/callgrind.kitchen-frame" \
    "$build/stovenic-bench" --benchmark_filter='^BM_KitchenFrameWithBot/' >/dev/null 2>&1 || {
    echo "bench.sh: the kitchen frame under callgrind failed" >&2
    exit 1
}
if [ -n "${STOVENIC_TRACE_ALLOCATIONS:-}" ]; then
    grep -v '^BM_\|^---\|^Benchmark' "$build/bench.log" >&2 || true
fi

python3 - "$build" <<'EOF'
import json, subprocess, sys, tempfile

build = sys.argv[1]
runs = json.load(open(f"{build}/bench.json"))["benchmarks"]

def find(prefix, aggregate=None):
    for r in runs:
        if r["name"].startswith(prefix) and r.get("aggregate_name") == aggregate:
            if r.get("error_occurred"):
                sys.exit(f"bench.sh: {prefix}: {r.get('error_message')}")
            return r
    sys.exit(f"bench.sh: no result for {prefix}")

def seconds(r, key):
    return r[key] * {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[r["time_unit"]]

frame = find("BM_KitchenFrameWithBot")
level = find("BM_KitchenLevelWithBot", "median")
tweens = find("BM_AdvanceFloatTweens/64000")
render = find("BM_RenderStepOfAKitchenFrame")
level_cpu = seconds(level, "cpu_time")

# Peak memory of a whole level in a process of its own: the simulator with the bot, headless,
# for the simulator's default run, which holds the menu, the level and the game-over menu.
# It is started by /usr/bin/time, which reports that process's own peak: a process forked from
# this Python would start out counting the Python's memory as its own.
with tempfile.NamedTemporaryFile("r") as peak:
    sim = subprocess.run(["/usr/bin/time", "-f", "%M", "-o", peak.name,
                          f"{build}/stovenic-sim", "--bot", "--summary"],
                         capture_output=True, text=True)
    if sim.returncode != 0:
        sys.exit("bench.sh: the simulator failed:\n" + sim.stderr)
    peak_mib = int(peak.read().split()[-1]) / 1024.0
summary = json.loads(sim.stdout.strip().splitlines()[-1])

allocs = frame["game_allocs_per_frame"]
frames = int(frame["iterations"])
# callgrind counted only the measured frames, as many as the timed run has.
with open(f"{build}/callgrind.kitchen-frame") as profile:
    counted = next(int(line.split()[1]) for line in profile if line.startswith("totals:"))
rows = [
    ("Kitchen frame, bot playing, %.1f orders in play: median CPU per frame"
     % frame["orders_in_play"], "%.1f us" % frame["median_us"]),
    ("Kitchen frame: instructions (callgrind)", "%.0f" % (counted / frames)),
    ("Kitchen frames simulated per second of CPU", "%.0f" % frame["frames_per_cpu_s"]),
    ("Whole level with the bot (%.0f s of real time): CPU per level" % level["level_real_s"],
     "%.3f s" % level_cpu),
    ("Whole level: real length / CPU time", "%.0fx" % (level["level_real_s"] / level_cpu)),
    ("Renderer's CPU step of a kitchen frame (%d meshes, %d UI vertices)"
     % (render["meshes"], render["ui_vertices"]), "%.1f us" % (seconds(render, "cpu_time") * 1e6)),
    ("64,000 float tweens advanced by one frame", "%.1f us" % (seconds(tweens, "cpu_time") * 1e6)),
    ("Allocations per kitchen frame, steady state (game; log at warning, no rendering)",
     "%.3g (%d of %d frames)" % (allocs, frame["game_allocating_frames"], frames)),
    ("Peak resident memory, whole headless level (%d frames, %d stars)"
     % (summary["frames"], summary["stars"]), "%.1f MiB" % peak_mib),
]
width = max(len(name) for name, _ in rows)
print("%-*s  %s" % (width, "Figure", "Value"))
print("-" * (width + 2 + max(len(v) for _, v in rows)))
for name, value in rows:
    print("%-*s  %s" % (width, name, value))
if allocs != 0:
    print("\nbench.sh: the kitchen's steady-state frames allocate; rerun with "
          "STOVENIC_TRACE_ALLOCATIONS=1 to see where", file=sys.stderr)
    sys.exit(1)
EOF
