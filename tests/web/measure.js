#!/usr/bin/env node
// Measures the built site (build/web/site): the size a browser transfers for the page (each file
// compressed as a web server compresses it: gzip at its usual level 6, and brotli for servers
// that offer it) and the time to the first frame in headless Chromium, from the start of the
// navigation to the end of the game's first drawn frame, and to the next animation frame after
// it, by which the browser has put that frame on screen (medians of several cold loads, each in
// a fresh browser context).
// Then the processor time of a page at rest, in the menu and mid-match (before the first roll),
// as the share of one core the whole browser (its page, GPU and other processes) spends over a
// few seconds, and the page's own main-thread time of it.
//   cd tests/web && npm ci && node measure.js [LOADS] [--against OTHER_SITE_DIR]
// With --against, the other site (an older build, say) is served beside this one and the loads
// alternate between the two (other, this, other, this, ...) in one browser, so both see the same
// machine; both medians are printed with their ratio.
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');

const { launchBrowser } = require('./support/browser.js');
const { siteDir } = require('./support/fixture.js');
const { GamePage } = require('./support/game_page.js');
const { serveSite } = require('./support/site_server.js');

function parseArgs(argv) {
  const out = { loads: 9, against: null };
  for (let i = 0; i < argv.length; i++) {
    if (argv[i] === '--against') {
      out.against = path.resolve(argv[++i] || '');
    } else {
      out.loads = Number(argv[i]);
    }
  }
  if (!Number.isInteger(out.loads) || out.loads < 1) {
    throw new Error('usage: node measure.js [LOADS] [--against OTHER_SITE_DIR]');
  }
  if (out.against && !fs.existsSync(path.join(out.against, 'index.html'))) {
    throw new Error(`${out.against} holds no site (no index.html)`);
  }
  return out;
}

function median(values) {
  const v = [...values].sort((a, b) => a - b);
  const mid = Math.floor(v.length / 2);
  return v.length % 2 ? v[mid] : (v[mid - 1] + v[mid]) / 2;
}

const kib = (n) => `${(n / 1024).toFixed(1)} KiB`;

// What the page loads: every file of the site but the licence, which nothing fetches, and the
// coach's table, which the page fetches only once the coach is first switched on (shown apart).
const later = ['coach_table.bin'];

// Prints the table of the site's files; returns the totals.
function sizes(dir) {
  const files = fs.readdirSync(dir)
    .filter((f) => f !== 'LICENSE-DejaVu.txt' && !later.includes(f)).sort();
  const total = { raw: 0, gzip: 0, brotli: 0 };
  console.log(`${dir}:\n`);
  console.log('| file | size | gzip | brotli |');
  console.log('|---|---:|---:|---:|');
  for (const f of files) {
    const body = fs.readFileSync(path.join(dir, f));
    const g = zlib.gzipSync(body, { level: 6 }).length;
    const b = zlib.brotliCompressSync(body, {
      params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 5 },
    }).length;
    total.raw += body.length;
    total.gzip += g;
    total.brotli += b;
    console.log(`| ${f} | ${kib(body.length)} | ${kib(g)} | ${kib(b)} |`);
  }
  console.log(`| all | ${kib(total.raw)} | ${kib(total.gzip)} | ${kib(total.brotli)} |`);
  for (const f of later.filter((name) => fs.existsSync(path.join(dir, name)))) {
    const body = fs.readFileSync(path.join(dir, f));
    const g = zlib.gzipSync(body, { level: 6 }).length;
    console.log(`not with the page: ${f} on the wire ${kib(g)} gzip (at most 600 KiB), ` +
                `${kib(body.length)} stored; fetched when the coach is first switched on`);
  }
  console.log(`transferred (gzip): ${kib(total.gzip)}, (brotli): ${kib(total.brotli)}, ` +
              `uncompressed ${kib(total.raw)}\n`);
  return total;
}

// Runs in the page before its own scripts: once the game says its first frame is drawn, the
// next animation frame's start is noted (the browser has presented the frame by then).
function noteShown() {
  window.addEventListener('yatzy-first-frame', () => {
    requestAnimationFrame(() => { window.yatzy_measure_shown_ms = performance.now(); });
  });
}

// One cold load of `url` in a fresh context: {drawn, shown} in ms from the navigation's start.
async function loadOnce(browser, url) {
  const context = await browser.newContext({ viewport: { width: 540, height: 960 } });
  try {
    await context.addInitScript(noteShown);
    const page = await context.newPage();
    await page.goto(url);
    await page.waitForFunction(() => window.yatzy_measure_shown_ms !== undefined, null,
                               { timeout: 60000 });
    return await page.evaluate(() => ({
      drawn: window.yatzy_first_frame_ms,
      shown: window.yatzy_measure_shown_ms,
    }));
  } finally {
    await context.close();
  }
}

// Processor time (s) used so far by every process this one started (the browser's), from /proc.
function browserCpuSeconds() {
  const tick = 100; // USER_HZ on Linux
  const stats = [];
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) {
      continue;
    }
    try {
      const text = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = text.slice(text.lastIndexOf(')') + 2).split(' ');
      stats.push({ pid: Number(entry), ppid: Number(fields[1]),
                   cpu: (Number(fields[11]) + Number(fields[12])) / tick });
    } catch {
      // the process ended meanwhile
    }
  }
  const ours = new Set([process.pid]);
  let grew = true;
  while (grew) {
    grew = false;
    for (const s of stats) {
      if (!ours.has(s.pid) && ours.has(s.ppid)) {
        ours.add(s.pid);
        grew = true;
      }
    }
  }
  ours.delete(process.pid);
  return stats.filter((s) => ours.has(s.pid)).reduce((sum, s) => sum + s.cpu, 0);
}

// Cores spent over `seconds` of rest: the whole browser's, and the page's main thread's.
async function restCost(page, cdp, seconds) {
  const taskTime = async () => (await cdp.send('Performance.getMetrics')).metrics
    .find((m) => m.name === 'TaskDuration').value;
  const cpu0 = browserCpuSeconds();
  const task0 = await taskTime();
  await page.waitForTimeout(seconds * 1000);
  return { browser: (browserCpuSeconds() - cpu0) / seconds,
           page: (await taskTime() - task0) / seconds };
}

// The page at rest: in the menu once the gift is collected, and in a match before its first roll
// once the table is shown; a settling time before each.
async function restOnce(browser, url) {
  const context = await browser.newContext({ viewport: { width: 540, height: 960 } });
  try {
    const game = await GamePage.open(context, url);
    const cdp = await context.newCDPSession(game.page);
    await cdp.send('Performance.enable');
    await game.page.waitForTimeout(2000);
    const menu = await restCost(game.page, cdp, 5);
    await game.click('Menu.open_choosing');
    await game.click('Menu.play');
    await game.scene_is('game');
    await game.page.waitForTimeout(3000);
    const match = await restCost(game.page, cdp, 5);
    return { menu, match };
  } finally {
    await context.close();
  }
}

function report(name, runs) {
  const drawn = runs.map((r) => r.drawn);
  const shown = runs.map((r) => r.shown);
  console.log(`${name}: first frame drawn (ms) ${drawn.map((t) => t.toFixed(0)).join(' ')}`);
  console.log(`${name}: first frame shown (ms) ${shown.map((t) => t.toFixed(0)).join(' ')}`);
  const m = { drawn: median(drawn), shown: median(shown) };
  console.log(`${name}: median time to the first frame: ${m.drawn.toFixed(0)} ms drawn, ` +
              `${m.shown.toFixed(0)} ms shown`);
  return m;
}

async function main() {
  const { loads, against } = parseArgs(process.argv.slice(2));
  const sites = [];
  if (against) {
    sites.push({ name: 'other', dir: against });
  }
  sites.push({ name: 'this', dir: siteDir });
  for (const s of sites) {
    s.size = sizes(s.dir);
    s.runs = [];
  }

  const browser = await launchBrowser();
  try {
    for (const s of sites) {
      s.server = await serveSite(s.dir);
    }
    for (let i = 0; i < loads; i++) {
      for (const s of sites) {
        s.runs.push(await loadOnce(browser, s.server.url));
      }
    }
    for (const s of sites) {
      s.rest = await restOnce(browser, s.server.url);
    }
  } finally {
    await browser.close();
    for (const s of sites) {
      await s.server?.close();
    }
  }
  console.log(`over ${loads} loads each${against ? ', interleaved' : ''}:`);
  for (const s of sites) {
    s.median = report(`${s.name} (${s.dir})`, s.runs);
  }
  const cores = (c) => `${c.browser.toFixed(3)} core (the page's main thread ${c.page.toFixed(3)})`;
  for (const s of sites) {
    console.log(`${s.name}: at rest in the menu ${cores(s.rest.menu)}; mid-match ` +
                `${cores(s.rest.match)}`);
  }
  const mine = sites[sites.length - 1];
  console.log(`transferred (gzip): ${kib(mine.size.gzip)}, (brotli): ${kib(mine.size.brotli)}, ` +
              `uncompressed ${kib(mine.size.raw)}`);
  if (against) {
    const other = sites[0].median;
    console.log(`this site's first frame is ${(other.drawn / mine.median.drawn).toFixed(2)}x ` +
                `sooner drawn, ${(other.shown / mine.median.shown).toFixed(2)}x sooner shown ` +
                'than the other\'s');
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
