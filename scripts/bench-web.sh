#!/usr/bin/env bash
# The web build's frame rate and start in the browser test's phone setup (headless Chromium at
# 844x390, pixel ratio 2, software rasteriser), side by side with the build of another commit.
# The start is the median of several first visits (STOVENIC_BENCH_STARTS, default 7):
#   scripts/bench-web.sh [revision]        (default: the commit before HEAD)
# The other commit is built in a temporary git worktree; its site is kept in
# build/bench-web/base-<commit> for the next run. Results: build/bench-web/results.jsonl.
set -euo pipefail
cd "$(dirname "$0")/.."

base_sha=$(git rev-parse --verify "${1:-HEAD~1}^{commit}")
out=build/bench-web
export CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-4}"
mkdir -p "$out"

echo "Building this checkout for the web..."
scripts/build-web.sh >"$out/build-current.log" 2>&1 || { cat "$out/build-current.log" >&2; exit 1; }
rm -rf "$out/current"
cp -r build/web/site "$out/current"

base="$out/base-$base_sha"
if [ ! -f "$base/index.html" ]; then
    echo "Building $(git log -1 --format='%h %s' "$base_sha") for the web..."
    src=$(mktemp -d)
    trap 'git worktree remove --force "$src" 2>/dev/null || rm -rf "$src"' EXIT
    git worktree add --detach "$src" "$base_sha" >/dev/null 2>&1
    (cd "$src" && scripts/build-web.sh) >"$out/build-base.log" 2>&1 || {
        cat "$out/build-base.log" >&2
        exit 1
    }
    rm -rf "$base"
    cp -r "$src/build/web/site" "$base"
    git worktree remove --force "$src"
    trap - EXIT
fi

(cd app/web/test && npm ci --no-audit --no-fund --loglevel=error)

# One read-only static server per site, on this machine only.
free_port() {
    python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}
servers=()
trap 'for p in "${servers[@]}"; do kill "$p" 2>/dev/null || true; done' EXIT
serve() {
    python3 -m http.server --bind 127.0.0.1 --directory "$1" "$2" >/dev/null 2>&1 &
    servers+=($!)
    for _ in $(seq 50); do
        python3 -c "import socket; socket.create_connection(('127.0.0.1', $2), 1)" 2>/dev/null && return
        sleep 0.2
    done
    echo "bench-web.sh: the server for $1 did not start" >&2
    exit 1
}
base_port=$(free_port)
serve "$base" "$base_port"
current_port=$(free_port)
serve "$out/current" "$current_port"

node app/web/test/bench-web.mjs "http://127.0.0.1:$base_port/" "http://127.0.0.1:$current_port/" \
    >"$out/results.jsonl"

python3 - "$out/results.jsonl" "$(git log -1 --format='%h' "$base_sha")" <<'PY'
import json, sys

base, current = [json.loads(line) for line in open(sys.argv[1]) if line.strip()]
rows = [
    ("Frames a second in play", "%.1f" % base["fps"], "%.1f" % current["fps"],
     "%.1fx" % (current["fps"] / base["fps"]) if base["fps"] else "-"),
    ("First frame after the load event (median of %d visits)" % current["starts"],
     "%s ms" % base["firstFrameAfterLoadMs"], "%s ms" % current["firstFrameAfterLoadMs"],
     "%.2fx" % (current["firstFrameAfterLoadMs"] / base["firstFrameAfterLoadMs"])
     if base["firstFrameAfterLoadMs"] else "-"),
    ("First frame after the navigation's start", "%s ms" % base["firstFrameAfterNavigationMs"],
     "%s ms" % current["firstFrameAfterNavigationMs"],
     "%.2fx" % (current["firstFrameAfterNavigationMs"] / base["firstFrameAfterNavigationMs"])
     if base["firstFrameAfterNavigationMs"] else "-"),
] + [
    ("  " + label, "%s ms" % base.get("stagesMs", {}).get(key, "-"),
     "%s ms" % current.get("stagesMs", {}).get(key, "-"), "")
    for key, label in [("instantiated", "load event to the program instantiated"),
                       ("runtime", "then its runtime ready (static data, packed files)"),
                       ("program", "then its own start (renderer, the kitchen's load)"),
                       ("frame", "then the first frame")]
] + [
    ("Canvas (pixel ratio) while measured", "%s (%s)" % (base["canvas"], base["pixelRatio"]),
     "%s (%s)" % (current["canvas"], current["pixelRatio"]), ""),
]
header = ("Web, 844x390 at pixel ratio 2, software rasteriser", "commit " + sys.argv[2],
          "this checkout", "ratio")
widths = [max(len(r[i]) for r in rows + [header]) for i in range(4)]
for r in [header] + rows:
    print("  ".join(c.ljust(w) for c, w in zip(r, widths)).rstrip())
PY
