// Debian's Chromium, headless, through playwright-core: found on PATH (or in $YATZY_CHROMIUM),
// with software WebGL 2 (SwiftShader through ANGLE) and none of the browser's own network
// traffic, which a closed network would refuse.
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const { chromium } = require('playwright-core');

function findChromium() {
  const named = process.env.YATZY_CHROMIUM;
  if (named) {
    return named;
  }
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(dir, name);
      try {
        fs.accessSync(candidate, fs.constants.X_OK);
        return candidate;
      } catch {
        // not here
      }
    }
  }
  throw new Error('chromium is not on PATH (scripts/install-deps.sh test installs it), ' +
                  'or name it in YATZY_CHROMIUM');
}

const args = [
  '--use-gl=angle',
  '--use-angle=swiftshader',
  '--enable-unsafe-swiftshader',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--disable-quic',
  '--autoplay-policy=user-gesture-required',
];
// Chromium refuses to start as root with its sandbox; users are not root.
if (process.getuid?.() === 0) {
  args.push('--no-sandbox');
}

// `extra`: further switches for this browser (a host name mapped to this computer, ...).
function launchBrowser(extra = []) {
  return chromium.launch({ executablePath: findChromium(), headless: true,
                           args: args.concat(extra) });
}

// A browser with a profile of its own in `dir` (what Chromium offers to install only outside an
// incognito context needs one), as its one context.
function launchProfile(dir, options = {}) {
  return chromium.launchPersistentContext(dir, {
    executablePath: findChromium(), headless: true, args, ...options,
  });
}

module.exports = { launchBrowser, launchProfile, findChromium };
