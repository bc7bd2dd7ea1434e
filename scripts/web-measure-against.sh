#!/usr/bin/env bash
# Measures the browser game's site against the site of another commit, in one run:
#   scripts/web-measure-against.sh [COMMIT] [LOADS]   (default cbfbe92, 9 loads each; JOBS=N
#   builds with N jobs)
# Builds COMMIT's site in a scratch worktree of its own (build/web-against/COMMIT, kept for the
# next run), builds this tree's site (build/web/site), then loads the two in turn in one headless
# Chromium (tests/web/measure.js --against) and prints both medians of the first frame, their
# ratio, both transferred sizes and both pages' processor time at rest.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
commit="${1:-cbfbe92}"
loads="${2:-9}"
cd "$root"
full="$(git rev-parse --verify "$commit^{commit}")"
scratch="$root/build/web-against/$full"
if [ ! -d "$scratch" ]; then
    mkdir -p "$root/build/web-against"
    git worktree add --detach "$scratch" "$full" >/dev/null
fi
jobs="${JOBS:-$(nproc)}"
(cd "$scratch" && cmake --preset web >/dev/null && cmake --build --preset web -j "$jobs")
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"
cd tests/web
npm ci --no-audit --no-fund --loglevel=error </dev/null
node measure.js "$loads" --against "$scratch/build/web/site"
