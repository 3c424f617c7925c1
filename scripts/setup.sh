#!/usr/bin/env bash
# Installs what the build needs on a Debian machine, only the packages that are missing.
#   scripts/setup.sh [base] [desktop] [web] [fuzz] [bench]   (default: base)
set -euo pipefail

groups=("$@")
[ ${#groups[@]} -eq 0 ] && groups=(base)

packages=()
for g in "${groups[@]}"; do
    case "$g" in
        base) packages+=(build-essential cmake ninja-build libgtest-dev libgmock-dev libbenchmark-dev
                         nlohmann-json3-dev libstb-dev python3 time libboost-dev git clang-format
                         libqrcodegencpp-dev pkg-config) ;;
        desktop) packages+=(libglfw3-dev libgles-dev libegl-dev libopenal-dev fonts-dejavu-core xvfb xauth
                            libgl1-mesa-dri mesa-utils) ;;
        web) packages+=(emscripten node-acorn chromium brotli fonttools fonts-dejavu-core)
             # Node and npm may come from elsewhere than Debian; only add them when absent.
             command -v node >/dev/null 2>&1 || packages+=(nodejs)
             command -v npm >/dev/null 2>&1 || packages+=(npm) ;;
        fuzz) packages+=(clang-14 libclang-rt-14-dev) ;;
        # Counts the instructions of a kitchen frame for scripts/bench.sh.
        bench) packages+=(valgrind) ;;
        *) echo "setup.sh: unknown group '$g' (base, desktop, web, fuzz, bench)" >&2; exit 2 ;;
    esac
done

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
