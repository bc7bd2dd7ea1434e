// The coach in the browser: the page does not load its table until the coach is switched on in
// the menu; then the table is fetched once, and after a roll in a match the coach marks the dice
// to hold and the sheet (one category marked best).
'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');

const { useSiteAndBrowser } = require('./support/fixture.js');
const { GamePage } = require('./support/game_page.js');

const env = useSiteAndBrowser();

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
    await game.click('GameManager.roll_button');
    await game.until(() => [...Array(13).keys()].some(
      (c) => window.yatzy_get(`Coach.worth_texts[${c}]`).text.includes('BEST')),
    null, 'the best category marked');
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
