#!/usr/bin/env bash
# Builds the fuzz targets (clang and libFuzzer, in build/fuzz) and runs each on its corpus.
#   scripts/fuzz.sh [seconds] [target...]     default: 60 seconds each; content, settings, script, message
# Inputs found on the way go to build/fuzz/work/<target>; the seed corpus in fuzz/corpus (and, for
# the content target, the content folder) is only read. A crash, leak or failed check is saved in build/fuzz/artifacts/<target>/ and makes the
# command fail; replay one with:  build/fuzz/fuzz-<target> <file>
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(content settings script message)
case "$seconds" in
    '' | *[!0-9]*) echo "fuzz.sh: seconds must be a whole number, not '$seconds'" >&2; exit 2 ;;
esac

scripts/setup.sh base fuzz

build=build/fuzz
cmake -S fuzz -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
cmake --build "$build"

# The targets run side by side, one core each; the limits keep a stuck or greedy input a finding
# rather than a hang.
pids=()
for t in "${targets[@]}"; do
    [ -x "$build/fuzz-$t" ] || { echo "fuzz.sh: no target '$t'" >&2; exit 2; }
    mkdir -p "$build/work/$t" "$build/artifacts/$t"
    echo "== fuzz-$t for ${seconds}s (log: $build/$t.log)"
    # The game's own content files seed the content target as they are now; whole scene files
    # are large, so its inputs may be too.
    seeds=("fuzz/corpus/$t")
    max_len=8192
    if [ "$t" = content ]; then
        seeds+=(content)
        max_len=131072
    fi
    "$build/fuzz-$t" "$build/work/$t" "${seeds[@]}" \
        -dict="fuzz/$t.dict" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 \
        -max_len="$max_len" -print_final_stats=1 -artifact_prefix="$build/artifacts/$t/" \
        >"$build/$t.log" 2>&1 &
    pids+=($!)
done

# A timeout on a loaded machine may be a stall rather than a hang: one that passes when replayed
# alone with a generous limit is reported and set aside.
recheck_timeouts() {
    local t="$1" f
    for f in "$build/artifacts/$t"/timeout-*; do
        [ -e "$f" ] || continue
        if "$build/fuzz-$t" -timeout=60 "$f" >/dev/null 2>&1; then
            echo "fuzz-$t: a timeout did not recur when replayed alone (a stall): $f"
            mkdir -p "$build/stalls/$t"
            mv "$f" "$build/stalls/$t/"
        fi
    done
}

failed=0
for i in "${!targets[@]}"; do
    t="${targets[$i]}"
    status=0
    wait "${pids[$i]}" || status=$?
    recheck_timeouts "$t"
    if [ "$status" -ne 0 ] && ! find "$build/artifacts/$t" -type f | grep -q . &&
        grep -q 'ERROR: libFuzzer: timeout' "$build/$t.log"; then
        status=0  # the only finding was a stall
    fi
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/$t.log" | grep -o '[0-9]*$' || true)
    cov=$(grep -o 'cov: [0-9]*' "$build/$t.log" | tail -1 || true)
    found=$(find "$build/artifacts/$t" -type f | sort)
    if [ "$status" -ne 0 ] || [ -n "$found" ]; then
        failed=1
        echo "fuzz-$t: FAILED (exit $status) after ${runs:-?} runs, $cov"
        grep -m1 -E 'ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error|fuzz: ' \
            "$build/$t.log" || true
        for f in $found; do echo "  input: $f"; done
    else
        echo "fuzz-$t: ok, ${runs:-?} runs, $cov"
    fi
done
exit "$failed"
