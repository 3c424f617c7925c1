#!/usr/bin/env bash
# Builds the web version into a folder of static files: build/web/site (index.html, stovenic.js,
# stovenic.wasm and stovenic.data, the packed kitchen content). Prints what a phone downloads,
# compressed the way a static web server sends it.
#   scripts/build-web.sh
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh base web

# em++ runs its optimiser under Node, which must find Debian's acorn.
acorn_dir=$(dpkg -L node-acorn | grep -E '/acorn$' | head -n 1)
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}$(dirname "$acorn_dir")"

cmake --preset web >/dev/null
cmake --build --preset web --target stovenic-web

site=build/web/site
echo
echo "The web build is in $site. What a phone downloads:"
total_raw=0; total_gzip=0; total_brotli=0
printf '  %-16s %10s %10s %10s\n' file bytes gzip brotli
for f in "$site"/*; do
    [ -f "$f" ] || continue
    raw=$(stat -c %s "$f")
    gz=$(gzip -9 -c "$f" | wc -c)
    br=$(brotli -q 11 -c "$f" | wc -c)
    total_raw=$((total_raw + raw)); total_gzip=$((total_gzip + gz)); total_brotli=$((total_brotli + br))
    printf '  %-16s %10d %10d %10d\n' "$(basename "$f")" "$raw" "$gz" "$br"
done
printf '  %-16s %10d %10d %10d\n' total "$total_raw" "$total_gzip" "$total_brotli"
awk -v g="$total_gzip" -v b="$total_brotli" \
    'BEGIN { printf "  = %.0f KiB with gzip, %.0f KiB with brotli\n", g / 1024, b / 1024 }'
