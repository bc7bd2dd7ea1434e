// The coach in the browser: the page does not load its table until the coach is switched on in
// the menu; then the table is fetched once, and after a roll in a match the coach gives one
// verdict (roll again, or write the one category marked best) and, a slice per frame while the
// page goes on, its chance to win. A fetch that stalls or brings a damaged table leaves the coach
// unavailable until it is switched on again. The site's table is the one the desktop build made,
// and small on the wire.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { test } = require('node:test');
const zlib = require('node:zlib');

const { siteDir, useSiteAndBrowser } = require('./support/fixture.js');
const { GamePage } = require('./support/game_page.js');

const env = useSiteAndBrowser();
const tableFile = path.join(siteDir, 'coach_table.bin');

test('the coach fetches its table only once switched on, then marks the roll', async () => {
  const context = await env.browser.newContext({ viewport: { width: 540, height: 960 } });
  const fetched = [];
  // The page's own requests (the service worker's fetch of the same file for its cache is not
  // another one).
  context.on('request', (r) => {
    if (r.url().endsWith('/coach_table.bin') && !r.serviceWorker()) fetched.push(r.url());
  });
  const game = await GamePage.open(context, env.site.url);
  try {
    assert.equal(await game.scene(), 'menu');
    assert.deepEqual(fetched, [], 'no table with the page');
    await game.click('CoachSwitch.toggle');
    // (Stored at the end of the frame that took the click.)
    await game.until(() => localStorage.getItem('yatzy:coach') === '1', null,
                     'the switch stored');

    await game.click('Menu.open_choosing');
    await game.click('Menu.play');
    await game.scene_is('game');
    await game.until(() => window.yatzy_get('Coach.expected_text').text.includes('expected final'),
                     null, 'the coach\'s expected total');
    // The page's frames, timed from here on: the coach works its chances out a slice per frame.
    await game.page.evaluate(() => {
      window.yatzy_test_gaps = [];
      let last = performance.now();
      const tick = (now) => {
        window.yatzy_test_gaps.push(now - last);
        last = now;
        requestAnimationFrame(tick);
      };
      requestAnimationFrame(tick);
    });
    await game.click('GameManager.roll_button');
    // One verdict on the throw: roll again or write a category.
    const verdict = await game.until(() => {
      const line = window.yatzy_get('Coach.win_text').text;
      return /^(Roll again|Write )/.test(line) ? line : null;
    }, null, 'the coach\'s verdict');
    const best = await game.page.evaluate(() => [...Array(13).keys()].filter(
      (c) => window.yatzy_get(`Coach.worth_texts[${c}]`).text.includes('BEST')));
    assert.equal(best.length, verdict.startsWith('Write') ? 1 : 0, verdict);
    // The chance to win, estimated this early, once its playouts are done.
    const line = await game.until(() => {
      const text = window.yatzy_get('Coach.win_text').text;
      return /chance to win \u2248 \d+ %/.test(text) ? text : null;
    }, null, 'the chance to win', 60000);
    const gaps = await game.page.evaluate(() => window.yatzy_test_gaps);
    const sorted = [...gaps].sort((a, b) => a - b);
    console.log(`coach: ${line}; ${gaps.length} frames, median ${sorted[sorted.length >> 1].toFixed(0)} ms, the longest ${sorted[sorted.length - 1].toFixed(0)} ms`);
    assert.equal(fetched.length, 1, 'the table fetched once');
    await game.screenshot('coach-marks');
    assert.deepEqual(game.errors, []);
  } catch (error) {
    await game.screenshot('coach-failure');
    throw error;
  } finally {
    await context.close();
  }
});

test('the site\'s table is the desktop build\'s and at most 600 KiB on the wire', () => {
  const table = fs.readFileSync(tableFile);
  const wire = zlib.gzipSync(table, { level: 6 }).length;
  assert.ok(wire <= 600 * 1024, `${(wire / 1024).toFixed(1)} KiB gzip`);
  // The same bytes as the development build's (when it is built beside this one, as in make test):
  // the coach says the same in the browser as on the desktop.
  const desktop = path.join(__dirname, '..', '..', 'build', 'dev', 'main', 'assets', 'coach_table.bin');
  if (fs.existsSync(desktop)) {
    assert.ok(table.equals(fs.readFileSync(desktop)), 'the same table as build/dev\'s');
  }
});

test('a stalled or damaged fetch leaves the coach unavailable until it is switched on again',
  async () => {
    // Without the service worker, whose fetches for its cache would stand between the page's
    // requests and the routes below.
    const context = await env.browser.newContext({ viewport: { width: 540, height: 960 },
                                                   serviceWorkers: 'block' });
    await context.addInitScript(() => { window.yatzy_coach_stall_ms = 2000; });
    const good = fs.readFileSync(tableFile);
    const damaged = Buffer.from(good);
    damaged[damaged.length >> 1] ^= 0x10;
    const asked = [];
    const stalled = [];
    await context.route('**/coach_table.bin', (route) => {
      asked.push(route.request().url());
      if (asked.length === 1) {
        stalled.push(route); // never answered: the connection stalls
      } else if (asked.length === 2) {
        route.fulfill({ status: 200, contentType: 'application/octet-stream', body: damaged });
      } else {
        route.continue();
      }
    });
    const game = await GamePage.open(context, env.site.url);
    const showing = (text) => game.until((t) => window.yatzy_get('Coach.expected_text').text === t,
                                         text, `the coach to say "${text}"`);
    // Waits (in this process) until `done()` holds.
    const eventually = async (done, what) => {
      for (let i = 0; !done(); i++) {
        assert.ok(i < 300, `waited 15 s for ${what}`);
        await new Promise((resolve) => setTimeout(resolve, 50));
      }
    };
    const logged = (text) => eventually(() => game.console.some((l) => l.includes(text)),
                                        `the console to say "${text}"`);
    // Switched off and on again: the table is asked for once more.
    const switchAgain = async () => {
      const before = asked.length;
      await game.click('CoachSwitch.toggle');
      await game.click('CoachSwitch.toggle');
      await eventually(() => asked.length > before, 'the table asked for again');
    };
    try {
      // A match with the coach off; switched on in the pause panel, the fetch stalls.
      await game.click('Menu.open_choosing');
      await game.click('Menu.play');
      await game.scene_is('game');
      await game.click('PopUps.open_pause');
      await game.click('CoachSwitch.toggle');
      await showing('Coach is getting ready\u2026');
      await showing('Coach unavailable');
      await logged('coach_table.bin: nothing came for 2 s; the fetch was given up');

      await switchAgain();
      await game.until(() => window.yatzy_state('Coach').table === 'failed', null,
                       'the damaged table refused');
      await logged('the fetched table cannot be used (damaged (its checksum does not match))');

      await switchAgain();
      await game.until(() => window.yatzy_state('Coach').table === 'ready', null,
                       'the table fetched');
      await game.click('PopUps.close_pause');
      await game.until(() => window.yatzy_get('Coach.expected_text').text.includes('expected final'),
                       null, 'the coach\'s expected total');
      assert.equal(asked.length, 3, 'asked for once each time the coach was switched on');
      assert.deepEqual(game.errors, []);
    } catch (error) {
      await game.screenshot('coach-fetch-failure');
      throw error;
    } finally {
      for (const route of stalled) {
        await route.abort().catch(() => {});
      }
      await context.close();
    }
  });
