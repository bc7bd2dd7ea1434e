#!/usr/bin/env bash
# Runs the browser tests (tests/web) against the built site (build/web/site, from `make web`):
# installs playwright-core exactly as the lock file pins it, then every *.test.js in headless
# Chromium. Never downloads a browser: Debian's chromium on PATH is used.
set -euo pipefail
cd "$(dirname "$0")/../tests/web"
if [ ! -f ../../build/web/site/index.html ]; then
    echo "The web game is not built (build/web/site); run: make web" >&2
    exit 1
fi
npm ci --no-audit --no-fund --loglevel=error </dev/null
node --test *.test.js </dev/null
