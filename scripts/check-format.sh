#!/usr/bin/env bash
# Checks that the lines a change touches follow .clang-format (whole files are not checked: the
# formatter of this Debian release lays some older lines out differently).
#   scripts/check-format.sh [BASE]
# BASE defaults to where this branch left main, or on main itself to the commit before the last
# one that landed. Uncommitted changes count too. Skips, saying why, without the formatter or the
# history (a shallow clone).
set -euo pipefail
cd "$(dirname "$0")/.."

skip() { echo "check-format: skipped ($1)"; exit 0; }
command -v clang-format-diff >/dev/null 2>&1 || skip "no clang-format-diff"
git rev-parse --git-dir >/dev/null 2>&1 || skip "not a git checkout"
[ "$(git rev-parse --is-shallow-repository)" = "false" ] || skip "a shallow clone"

base="${1:-}"
if [ -z "$base" ]; then
    branch="$(git rev-parse --abbrev-ref HEAD)"
    if [ "$branch" != "main" ] && git rev-parse -q --verify main >/dev/null; then
        base="$(git merge-base HEAD main)"
    elif git rev-parse -q --verify HEAD^1 >/dev/null; then
        base="HEAD^1"
    else
        skip "no earlier commit"
    fi
fi

out="$(git diff -U0 -M --no-color "$base" -- '*.cpp' '*.h' | clang-format-diff -p1)"
if [ -n "$out" ]; then
    echo "$out"
    echo "check-format: the lines above differ from .clang-format (since $base);" \
         "git clang-format $base fixes them" >&2
    exit 1
fi
echo "check-format: changed lines follow .clang-format (since $base)"
