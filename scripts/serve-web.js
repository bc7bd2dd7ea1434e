#!/usr/bin/env node
// Serves the browser game's site on localhost: `make serve`, or
//   node scripts/serve-web.js [SITE_DIR] [PORT]   (default build/web/site and $PORT or 8080)
// A plain static server (tests/web/support/site_server.js, no packages needed) that sends what
// any static host must send for the site (printed at the start); Ctrl-C stops it.
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const { serveSite, siteHeaders, types } = require('../tests/web/support/site_server.js');

const root = path.resolve(process.argv[2] || path.join(__dirname, '..', 'build', 'web', 'site'));
const port = Number(process.argv[3] || process.env.PORT || 8080);

// What a static host must do for the site, as this server does it.
function hostNotes() {
  const lines = [
    'What a static host must send for this site (this server sends it):',
    '- Content-Type by file name:',
  ];
  for (const [ext, type] of Object.entries(types)) {
    lines.push(`    *${ext.padEnd(13)} ${type}`);
  }
  lines.push(
    `- Cache-Control: ${siteHeaders('index.html')['cache-control']} on every file, with an ETag or ` +
      'Last-Modified validator: the files keep',
    '  their names from one version to the next, so a browser must ask before using its copy',
    '  (an unchanged file costs a 304). sw.js above all: it says which version is current.',
    '- The service worker, sw.js, sits in the site\'s own folder and takes that folder as its',
    '  scope: no Service-Worker-Allowed header is needed. Serve the site over HTTPS (or from',
    '  localhost): browsers run service workers in secure contexts only.',
    '- Compression (gzip, or brotli) for everything but the PNG files: the page\'s first load is',
    '  measured gzipped at level 6 (make web-measure).',
    '- Nothing else: no cookies, no cross-origin headers; the site fetches only its own files.');
  return lines.join('\n');
}

if (!fs.existsSync(path.join(root, 'index.html'))) {
  console.error(`${root} holds no site; build it with: make web`);
  process.exit(1);
}
serveSite(root, port, '127.0.0.1', { compress: true }).then(
  (site) => {
    console.log(hostNotes());
    console.log(`\nServing ${root} at ${site.url} (Ctrl-C stops)`);
  },
  (error) => {
    console.error(`cannot serve on port ${port}: ${error.message}`);
    process.exit(1);
  });
