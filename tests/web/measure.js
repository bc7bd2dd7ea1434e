#!/usr/bin/env node
// Measures the built site (build/web/site): what a browser transfers before the game's first
// frame (each file the page asks for by then, compressed as a web server compresses it: gzip at
// its usual level 6, and brotli for servers that offer it; every file of the site is listed) and
// the time to the first frame in headless Chromium, from the start of the navigation to the end
// of the game's first drawn frame, and to the next animation frame after it, by which the browser
// has put that frame on screen (medians of several cold loads, each in a fresh browser context).
// Beside it the same for the floor, tests/web/floor: the emptiest page that puts a WebGL 2 frame
// on screen, loaded in turn with the game (floor, game, floor, game, ...) so that both see the same
// machine; the game's time is printed as a multiple of the floor's.
// Then the processor time of a page at rest, in the menu and mid-match (before the first roll),
// as the share of one core the whole browser (its page, GPU and other processes) spends over a
// few seconds, and the page's own main-thread time of it.
//   cd tests/web && npm ci && node measure.js [LOADS] [--against OTHER_SITE_DIR]
// With --against, another site (an older build, say) is loaded in turn with the two as well; its
// medians are printed with the ratio between the sites.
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

// The coach's table, which the page fetches only once the coach is first switched on.
const coachFiles = ['coach_table.bin'];

// Prints the table of the site's files (and what each is for the page); returns their sizes by
// name (a path inside the site).
function sizes(dir) {
  const files = [];
  const walk = (sub) => {
    for (const entry of fs.readdirSync(path.join(dir, sub), { withFileTypes: true })) {
      const name = sub ? `${sub}/${entry.name}` : entry.name;
      if (entry.isDirectory()) {
        walk(name);
      } else {
        files.push(name);
      }
    }
  };
  walk('');
  const out = new Map();
  for (const f of files.sort()) {
    const body = fs.readFileSync(path.join(dir, f));
    out.set(f, {
      raw: body.length,
      gzip: zlib.gzipSync(body, { level: 6 }).length,
      brotli: zlib.brotliCompressSync(body, {
        params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 5 },
      }).length,
    });
  }
  return out;
}

// The first screen's pictures and their decoder (main/web/picture_decoder.js, a worker): the
// page's resource timings do not list a worker's requests, and the first frame waits for them.
const pictureFiles = (name) => name === 'picture_decoder.js' || name.startsWith('pictures/');

// The site's files that the page asked for before its first frame (from the loads' resource
// timings: the page itself and what it fetched by then, and the pictures' files), with their
// sizes added up.
function firstLoad(table, runs) {
  const names = new Set(runs.flatMap((r) => r.before));
  for (const name of table.keys()) {
    if (pictureFiles(name)) {
      names.add(name);
    }
  }
  const total = { raw: 0, gzip: 0, brotli: 0, names: [...names].sort() };
  for (const name of names) {
    const size = table.get(name);
    if (size) {
      total.raw += size.raw;
      total.gzip += size.gzip;
      total.brotli += size.brotli;
    }
  }
  return total;
}

function printSizes(dir, table, first) {
  console.log(`${dir}:\n`);
  console.log('| file | size | gzip | brotli | before the first frame |');
  console.log('|---|---:|---:|---:|:---:|');
  for (const [f, size] of table) {
    console.log(`| ${f} | ${kib(size.raw)} | ${kib(size.gzip)} | ${kib(size.brotli)} | ` +
                `${first.names.includes(f) ? 'yes' : ''} |`);
  }
  console.log(`transferred before the first frame (gzip): ${kib(first.gzip)}, (brotli): ` +
              `${kib(first.brotli)}, uncompressed ${kib(first.raw)}: ${first.names.join(', ')}`);
  for (const f of coachFiles.filter((name) => table.has(name))) {
    console.log(`not with the page: ${f} on the wire ${kib(table.get(f).gzip)} gzip (at most ` +
                `600 KiB), ${kib(table.get(f).raw)} stored; fetched when the coach is first ` +
                'switched on');
  }
  console.log('');
}

// Runs in the page before its own scripts: once the game says its first frame is drawn, the
// next animation frame's start is noted (the browser has presented the frame by then).
function noteShown() {
  window.addEventListener('yatzy-first-frame', () => {
    requestAnimationFrame(() => { window.yatzy_measure_shown_ms = performance.now(); });
  });
}

// One cold load of `url` in a fresh context: {drawn, shown} in ms from the navigation's start,
// `before`: the site's files asked for before the frame was drawn, and `steps`: when each step of
// the start came (the page's "yatzy:" marks, and the end of each file's download), by name.
async function loadOnce(browser, url) {
  const context = await browser.newContext({ viewport: { width: 540, height: 960 } });
  try {
    await context.addInitScript(noteShown);
    const page = await context.newPage();
    await page.goto(url);
    await page.waitForFunction(() => window.yatzy_measure_shown_ms !== undefined, null,
                               { timeout: 60000 });
    return await page.evaluate((base) => {
      const drawn = window.yatzy_first_frame_ms;
      const before = performance.getEntriesByType('resource')
        .filter((e) => e.startTime <= drawn && e.name.startsWith(base))
        .map((e) => decodeURIComponent(new URL(e.name).pathname.slice(new URL(base).pathname.length)));
      before.push('index.html');
      const steps = {};
      for (const m of performance.getEntriesByType('mark')) {
        if (m.name.startsWith('yatzy:')) {
          steps[m.name.slice(6)] = m.startTime;
        }
      }
      for (const e of performance.getEntriesByType('resource')) {
        const file = decodeURIComponent(new URL(e.name).pathname.split('/').pop());
        if (e.startTime <= drawn && e.name.startsWith(base) && /\.(js|wasm|data)$/.test(file)) {
          steps[`${file} downloaded`] = e.responseEnd;
        }
      }
      return { drawn, shown: window.yatzy_measure_shown_ms, before, steps };
    }, url);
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

// Where the time of the start goes: the median time of each step, in the order they come, and
// the time since the step before.
function reportSteps(name, runs) {
  const times = new Map();
  for (const r of runs) {
    for (const [step, t] of Object.entries(r.steps || {})) {
      if (!times.has(step)) {
        times.set(step, []);
      }
      times.get(step).push(t);
    }
  }
  if (times.size === 0) {
    return;
  }
  const rows = [...times].map(([step, t]) => [step, median(t)]).sort((a, b) => a[1] - b[1]);
  console.log(`${name}: the start's steps (medians, ms from the navigation's start; + since ` +
              'the step before):');
  let before = 0;
  for (const [step, t] of rows) {
    console.log(`  ${t.toFixed(1).padStart(6)}  +${(t - before).toFixed(1).padStart(5)}  ${step}`);
    before = t;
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
  const floor = { name: 'the empty WebGL 2 page', dir: path.join(__dirname, 'floor'), runs: [] };
  const sites = [];
  if (against) {
    sites.push({ name: 'other', dir: against });
  }
  sites.push({ name: 'this', dir: siteDir });
  for (const s of sites) {
    s.table = sizes(s.dir);
    s.runs = [];
  }

  const browser = await launchBrowser();
  try {
    floor.server = await serveSite(floor.dir);
    for (const s of sites) {
      s.server = await serveSite(s.dir);
    }
    for (let i = 0; i < loads; i++) {
      floor.runs.push(await loadOnce(browser, floor.server.url));
      for (const s of sites) {
        s.runs.push(await loadOnce(browser, s.server.url));
      }
    }
    for (const s of sites) {
      s.rest = await restOnce(browser, s.server.url);
    }
  } finally {
    await browser.close();
    await floor.server?.close();
    for (const s of sites) {
      await s.server?.close();
    }
  }
  for (const s of sites) {
    s.first = firstLoad(s.table, s.runs);
    printSizes(s.dir, s.table, s.first);
  }
  console.log(`over ${loads} loads each, interleaved:`);
  floor.median = report(floor.name, floor.runs);
  for (const s of sites) {
    s.median = report(`${s.name} (${s.dir})`, s.runs);
    reportSteps(s.name, s.runs);
  }
  const cores = (c) => `${c.browser.toFixed(3)} core (the page's main thread ${c.page.toFixed(3)})`;
  for (const s of sites) {
    console.log(`${s.name}: at rest in the menu ${cores(s.rest.menu)}; mid-match ` +
                `${cores(s.rest.match)}`);
  }
  const mine = sites[sites.length - 1];
  console.log(`transferred before the first frame (gzip): ${kib(mine.first.gzip)}, (brotli): ` +
              `${kib(mine.first.brotli)}, uncompressed ${kib(mine.first.raw)}`);
  console.log(`first frame: ${mine.median.drawn.toFixed(0)} ms drawn, ` +
              `${mine.median.shown.toFixed(0)} ms shown; the empty WebGL 2 page's ` +
              `${floor.median.drawn.toFixed(0)} ms drawn, ${floor.median.shown.toFixed(0)} ms ` +
              `shown: ${(mine.median.drawn / floor.median.drawn).toFixed(2)}x the floor drawn, ` +
              `${(mine.median.shown / floor.median.shown).toFixed(2)}x shown`);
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
