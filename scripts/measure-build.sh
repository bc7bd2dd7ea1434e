#!/usr/bin/env bash
# What a development build costs: configures the dev build's settings into a scratch folder,
# builds everything once from empty and prints the processor time (user + system) it took, and
# how many lines platform/core/engine.h preprocesses to on its own.
#
# Usage: scripts/measure-build.sh [JOBS]   (JOBS defaults to 8)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${1:-8}"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
cmake -S . -B "$scratch" -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
/usr/bin/time -f "%U %S %e" -o "$scratch/time.txt" cmake --build "$scratch" -j "$jobs" >/dev/null
read -r user sys wall <"$scratch/time.txt"
echo '#include "platform/core/engine.h"' >"$scratch/engine_only.cpp"
lines=$(g++ -std=c++20 -I. -DGLM_ENABLE_EXPERIMENTAL -E "$scratch/engine_only.cpp" | wc -l)
awk -v u="$user" -v s="$sys" -v w="$wall" -v l="$lines" -v j="$jobs" 'BEGIN {
    printf "full development build: %.0f s of processor time (%.0f user + %.0f system), %.0f s wall at -j %d\n", u + s, u, s, w, j
    printf "platform/core/engine.h alone, preprocessed: %d lines\n", l
}'
