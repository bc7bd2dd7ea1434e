#!/usr/bin/env node
// Serves the browser game's site on localhost: `make serve`, or
//   node scripts/serve-web.js [SITE_DIR] [PORT]   (default build/web/site and $PORT or 8080)
// A plain static server (tests/web/support/site_server.js, no packages needed); Ctrl-C stops it.
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const { serveSite } = require('../tests/web/support/site_server.js');

const root = path.resolve(process.argv[2] || path.join(__dirname, '..', 'build', 'web', 'site'));
const port = Number(process.argv[3] || process.env.PORT || 8080);

if (!fs.existsSync(path.join(root, 'index.html'))) {
  console.error(`${root} holds no site; build it with: make web`);
  process.exit(1);
}
serveSite(root, port).then(
  (site) => console.log(`Serving ${root} at ${site.url} (Ctrl-C stops)`),
  (error) => {
    console.error(`cannot serve on port ${port}: ${error.message}`);
    process.exit(1);
  });
