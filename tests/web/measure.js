#!/usr/bin/env node
// Measures the built site (build/web/site): the size a browser transfers for the page (each file
// compressed as a web server compresses it: gzip at its usual level 6, and brotli for servers
// that offer it) and the time to the first frame in headless Chromium, from the start of the
// navigation to the end of the game's first drawn frame (median of several cold loads, each in a
// fresh browser context).
//   cd tests/web && npm ci && node measure.js [LOADS]
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');

const { launchBrowser } = require('./support/browser.js');
const { siteDir } = require('./support/fixture.js');
const { serveSite } = require('./support/site_server.js');

const loads = Number(process.argv[2] || 9);

function median(values) {
  const v = [...values].sort((a, b) => a - b);
  const mid = Math.floor(v.length / 2);
  return v.length % 2 ? v[mid] : (v[mid - 1] + v[mid]) / 2;
}

const kib = (n) => `${(n / 1024).toFixed(1)} KiB`;

async function main() {
  // What the page loads: every file of the site but the licence, which nothing fetches, and the
  // coach's table, which the page fetches only once the coach is first switched on (shown apart).
  const later = ['coach_table.bin'];
  const files = fs.readdirSync(siteDir)
    .filter((f) => f !== 'LICENSE-DejaVu.txt' && !later.includes(f)).sort();
  let raw = 0;
  let gzip = 0;
  let brotli = 0;
  console.log('| file | size | gzip | brotli |');
  console.log('|---|---:|---:|---:|');
  for (const f of files) {
    const body = fs.readFileSync(path.join(siteDir, f));
    const g = zlib.gzipSync(body, { level: 6 }).length;
    const b = zlib.brotliCompressSync(body, {
      params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 5 },
    }).length;
    raw += body.length;
    gzip += g;
    brotli += b;
    console.log(`| ${f} | ${kib(body.length)} | ${kib(g)} | ${kib(b)} |`);
  }
  console.log(`| all | ${kib(raw)} | ${kib(gzip)} | ${kib(brotli)} |`);
  for (const f of later.filter((name) => fs.existsSync(path.join(siteDir, name)))) {
    const body = fs.readFileSync(path.join(siteDir, f));
    const g = zlib.gzipSync(body, { level: 6 }).length;
    console.log(`(not with the page: ${f}, ${kib(body.length)}, ${kib(g)} gzip, fetched when ` +
                'the coach is first switched on)');
  }

  const site = await serveSite(siteDir);
  const browser = await launchBrowser();
  const times = [];
  try {
    for (let i = 0; i < loads; i++) {
      const context = await browser.newContext({ viewport: { width: 540, height: 960 } });
      const page = await context.newPage();
      await page.goto(site.url);
      await page.waitForFunction(() => window.yatzy_first_frame_ms !== undefined, null,
                                 { timeout: 60000 });
      times.push(await page.evaluate(() => window.yatzy_first_frame_ms));
      await context.close();
    }
  } finally {
    await browser.close();
    await site.close();
  }
  console.log(`\nfirst frame over ${loads} loads (ms): ${times.map((t) => t.toFixed(0)).join(' ')}`);
  console.log(`median time to the first frame: ${median(times).toFixed(0)} ms`);
  console.log(`transferred (gzip): ${kib(gzip)}, (brotli): ${kib(brotli)}, uncompressed ${kib(raw)}`);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
