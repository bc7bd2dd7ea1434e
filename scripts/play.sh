#!/usr/bin/env bash
# Starts the desktop game from a build folder. Without a display (a server, a container) it says
# so in one line and how to run the game under a virtual one instead. A build without the desktop
# game plays the headless driver through a short scripted demo.
set -euo pipefail
build=${1:-build/release}
cd "$(dirname "$0")/.."
if [ -x "$build/main/yatzy" ]; then
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
        echo "No display to open the game's window on; to run it without one: xvfb-run -a $build/main/yatzy --screenshot shot.png --after 5" >&2
        exit 1
    fi
    exec "$build/main/yatzy"
fi
echo "The desktop game is not built; here is the headless driver on a short demo."
echo
coproc DRIVER { "$build/main/yatzy-driver"; }
while IFS= read -r line; do
    [ -z "$line" ] && continue
    printf '> %s\n' "$line"
    printf '%s\n' "$line" >&"${DRIVER[1]}"
    IFS= read -r answer <&"${DRIVER[0]}"
    printf '  %s\n' "$answer"
done <scripts/demo.txt
