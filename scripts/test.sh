#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds everything and runs every test.
#   scripts/test.sh            the debug build
#   scripts/test.sh asan       the same suite under AddressSanitizer and UBSan
set -euo pipefail
cd "$(dirname "$0")/.."

preset="${1:-debug}"
scripts/setup.sh base
# The lines this change touches keep the repository's format (checked once, with the debug suite).
if [ "$preset" = "debug" ]; then scripts/check-format.sh; fi

cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset" -j "$(nproc)"

# Further suites run when their scripts exist: the desktop screenshots and the browser test.
if [ "$preset" = "debug" ]; then
    for extra in scripts/test-*.sh; do
        [ -x "$extra" ] || continue
        echo "== $extra"
        "$extra"
    done
fi
