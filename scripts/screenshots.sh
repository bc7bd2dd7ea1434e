#!/usr/bin/env bash
# Plays one turn of the desktop game under a virtual display and writes the README's screenshots
# into docs/screenshots/ (see docs/screenshots/turn.txt). Usage: scripts/screenshots.sh [BUILD]
set -euo pipefail
build=${1:-build/release}
cd "$(dirname "$0")/.."
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
xvfb-run -a -s "-screen 0 1280x1024x24" "$build/main/yatzy" --data-dir "$data" \
    --window 405x720 --seed 21 --scene game --script docs/screenshots/turn.txt \
    --screenshot "$data/last.png" --after 11
ls -l docs/screenshots/*.png
