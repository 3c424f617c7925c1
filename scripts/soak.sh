#!/usr/bin/env bash
# The long soak: the kitchen played level after level through restart, the bot on the first chef
# and a seeded random player on the second, with the kitchen's invariants checked every frame.
#   scripts/soak.sh [levels] [seed]      default: 200 levels, seed 1
# STOVENIC_SOAK_DIR sets the build folder (default build/soak). The unit tests run the same soak
# for a few levels.
set -euo pipefail
cd "$(dirname "$0")/.."

levels="${1:-200}"
seed="${2:-1}"
for n in "$levels" "$seed"; do
    case "$n" in
        '' | *[!0-9]* | 0) echo "soak.sh: levels and seed are whole numbers above 0, not '$n'" >&2
                           exit 2 ;;
    esac
done

build="${STOVENIC_SOAK_DIR:-build/soak}"
scripts/setup.sh base
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTOVENIC_BENCH=OFF >/dev/null
cmake --build "$build" --target stovenic-tests

echo "== $levels levels, seed $seed"
STOVENIC_SOAK_LEVELS="$levels" STOVENIC_SOAK_SEED="$seed" \
    "$build/stovenic-tests" --gtest_filter='KitchenSoak.*' --gtest_brief=1
