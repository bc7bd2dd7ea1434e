#!/usr/bin/env bash
# Starts the game from a build folder. Until the desktop game is built, it plays the headless
# driver through a short scripted demo and prints each command with its answer.
set -euo pipefail
build=${1:-build/release}
cd "$(dirname "$0")/.."
if [ -x "$build/main/yatzy" ]; then
    exec "$build/main/yatzy"
fi
echo "The desktop game is not built yet; here is the headless driver on a short demo."
echo
coproc DRIVER { "$build/main/yatzy-driver"; }
while IFS= read -r line; do
    [ -z "$line" ] && continue
    printf '> %s\n' "$line"
    printf '%s\n' "$line" >&"${DRIVER[1]}"
    IFS= read -r answer <&"${DRIVER[0]}"
    printf '  %s\n' "$answer"
done <scripts/demo.txt
