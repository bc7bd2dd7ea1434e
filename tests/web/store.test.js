// The browser's storage held by one tab and read entry by entry: a second tab of the game says
// the game is open in the other tab, writes nothing, and takes over once that tab closes; an
// entry with a lone UTF-16 surrogate is passed over on its own and the other values are read.
'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');

const { useSiteAndBrowser } = require('./support/fixture.js');
const { GamePage } = require('./support/game_page.js');

const env = useSiteAndBrowser();

const entries = (page) => page.evaluate(() => {
  const out = {};
  for (const name of Object.keys(localStorage).filter((n) => n.startsWith('yatzy:'))) {
    out[name] = localStorage.getItem(name);
  }
  return out;
});

test('a second tab writes nothing and takes over when the first one closes', async () => {
  const context = await env.browser.newContext({ viewport: { width: 540, height: 960 } });
  try {
    const first = await GamePage.open(context, env.site.url);
    await first.until(() => localStorage.getItem('yatzy:coins') !== null, null, 'a first save');
    const second = new GamePage(await context.newPage());
    await second.page.goto(env.site.url);
    await second.until(() => /open in another tab/.test(document.getElementById('message')
                                                            .textContent), null, 'the message');
    const before = await entries(second.page);
    await first.click('Menu.move_up_bet'); // the first tab goes on writing
    await first.until((b) => localStorage.getItem('yatzy:bet') !== b, before['yatzy:bet'] ?? null,
                      'the first tab to save');
    const written = await entries(second.page);
    await second.page.waitForTimeout(500);
    assert.equal(await second.page.evaluate(() => Module.calledRun === true), false,
                 'the game did not start in the second tab');
    assert.deepEqual(await entries(second.page), written, 'only the first tab wrote');

    await first.page.close();
    await second.firstFrame();
    assert.equal(await second.page.locator('#message').isHidden(), true);
    const coins = (await second.get('Menu.coins_text')).text.replace(/\D/g, '');
    assert.equal(coins, written['yatzy:coins'], 'it reads what the first tab saved');
  } finally {
    await context.close();
  }
});

test('an entry with a lone surrogate is ignored on its own and the others are read', async () => {
  const context = await env.browser.newContext({ viewport: { width: 540, height: 960 } });
  try {
    const game = new GamePage(await context.newPage());
    await game.page.goto(env.site.url + 'LICENSE-DejaVu.txt'); // the site's origin
    await game.page.evaluate(() => {
      localStorage.setItem('yatzy:coins', '43210');
      localStorage.setItem('yatzy:broken', 'x\uD800');
      localStorage.setItem('yatzy:\uDC00odd', '5');
    });
    await game.load(env.site.url);
    const ignored = game.console.filter((line) => /cannot be read; it is ignored/.test(line));
    assert.equal(ignored.length, 2, game.console.join('\n'));
    // Read (43210, not a fresh install's 1000) and saved again (the day's gift added).
    await game.until(() => Number(localStorage.getItem('yatzy:coins')) > 43210, null,
                     'the gift saved on top of the coins read');
    assert.equal(game.console.filter((line) => /cannot be used/.test(line)).length, 0);
  } finally {
    await context.close();
  }
});
