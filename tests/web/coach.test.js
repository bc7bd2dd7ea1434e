// The coach in the browser: the page does not load its table until the coach is switched on in
// the menu; then the table is fetched once, and after a roll in a match the coach gives one
// verdict (roll again, or write the one category marked best) and, a slice per frame while the
// page goes on, its chance to win.
'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');

const { useSiteAndBrowser } = require('./support/fixture.js');
const { GamePage } = require('./support/game_page.js');

const env = useSiteAndBrowser();

test('the coach fetches its table only once switched on, then marks the roll', async () => {
  const context = await env.browser.newContext({ viewport: { width: 540, height: 960 } });
  const fetched = [];
  context.on('request', (r) => {
    if (r.url().endsWith('/coach_table.bin')) fetched.push(r.url());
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
