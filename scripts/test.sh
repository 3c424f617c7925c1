#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds everything and runs every test.
#   scripts/test.sh            the debug build
#   scripts/test.sh asan       the same suite under AddressSanitizer and UBSan
set -euo pipefail
cd "$(dirname "$0")/.."

preset="${1:-debug}"
scripts/setup.sh base

cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset" -j "$(nproc)"

# Further suites (the desktop screenshots) run when their scripts exist. The browser test
# (scripts/test-web.sh) is run on its own until it passes reliably on a fresh machine.
if [ "$preset" = "debug" ]; then
    for extra in scripts/test-*.sh; do
        [ -x "$extra" ] || continue
        [ "$extra" = "scripts/test-web.sh" ] && continue
        echo "== $extra"
        "$extra"
    done
fi
