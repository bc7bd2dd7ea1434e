// The page without Web Locks: served over plain http under a host name other than this
// computer's (yatzy.test, which the browser maps to 127.0.0.1), it is no secure context, so the
// tab lock's record in localStorage keeps one tab playing. A second tab waits and writes
// nothing while the first buys a coin pack, then takes over with every coin; a tab whose record
// another tab has taken writes nothing more and says so.
'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');

const { useSiteAndBrowser } = require('./support/fixture.js');
const { GamePage } = require('./support/game_page.js');

const env = useSiteAndBrowser(['--host-resolver-rules=MAP yatzy.test 127.0.0.1']);
const insecureUrl = () => env.site.url.replace('127.0.0.1', 'yatzy.test');
const storedCoins = (game) => game.page.evaluate(() => Number(localStorage.getItem('yatzy:coins')));
const message = (game) => game.page.evaluate(() => document.getElementById('message').textContent);

test('without Web Locks a second tab waits, and a pack bought in the first keeps its coins',
     async () => {
  const context = await env.browser.newContext({ viewport: { width: 540, height: 960 } });
  try {
    const first = await GamePage.open(context, insecureUrl());
    assert.deepEqual(
      await first.page.evaluate(() => [window.isSecureContext, 'locks' in navigator]),
      [false, false], 'no secure context, no Web Locks');
    const second = new GamePage(await context.newPage());
    await second.page.goto(insecureUrl());
    await second.until(() => /open in another tab/.test(document.getElementById('message')
                                                            .textContent), null, 'the message');

    await first.click('Menu.open_gold_store');
    await first.until(() => window.yatzy_get('Purchaser.gems1_text').text === '$0.99', null,
                      'the prices');
    const before = await storedCoins(first);
    await first.click('Purchaser.buy_1');
    await first.click('Sandbox.purchase_buy');
    await first.until((c) => Number(localStorage.getItem('yatzy:coins')) === c, before + 5000,
                      'the pack saved');
    await second.page.waitForTimeout(2500); // beats of the first tab's record meanwhile
    assert.equal(await second.page.evaluate(() => Module.calledRun === true), false,
                 'the game did not start in the second tab');
    assert.equal(await storedCoins(second), before + 5000, 'nothing written over the pack');

    assert.deepEqual(await first.page.evaluate(() => [yatzyTabLock.mode(), yatzyTabLock.state()]),
                     ['record', 'held']);
    await first.page.close(); // lets go at once
    await second.firstFrame();
    assert.equal(await second.page.locator('#message').isHidden(), true);
    const shown = (await second.get('Menu.coins_text')).text.replace(/\D/g, '');
    assert.equal(Number(shown), before + 5000, 'no coins lost');
    await second.click('Menu.move_up_bet'); // and it saves as the first did
    await second.until(() => localStorage.getItem('yatzy:bet') !== null, null, 'a save');
  } finally {
    await context.close();
  }
});

test('a tab whose lock another tab took writes nothing more and says so', async () => {
  const context = await env.browser.newContext({ viewport: { width: 540, height: 960 } });
  try {
    const game = await GamePage.open(context, insecureUrl());
    await game.until(() => localStorage.getItem('yatzy:coins') !== null, null, 'a first save');
    // What another tab does once this one has not renewed its record for too long (asleep in
    // the background): it claims the record and saves its own values.
    await game.page.evaluate(() => {
      const record = JSON.parse(localStorage.getItem('yatzy-tab'));
      localStorage.setItem('yatzy-tab', JSON.stringify({ tab: 'another', beat: Date.now(),
                                                         claims: record.claims + 1 }));
      localStorage.setItem('yatzy:coins', '777');
      localStorage.setItem('yatzy:bet', '300');
    });
    await game.page.mouse.click(1, 1); // nothing: only time for this tab to find out
    const rect = await game.rect('Menu.move_up_bet');
    await game.page.mouse.click(rect.x + rect.width / 2, rect.y + rect.height / 2);
    await game.until(() => /played in another tab/.test(document.getElementById('message')
                                                            .textContent), null, 'the message');
    await game.page.waitForTimeout(1500);
    assert.deepEqual(
      await game.page.evaluate(() => [localStorage.getItem('yatzy:coins'),
                                      localStorage.getItem('yatzy:bet')]),
      ['777', '300'], 'what the other tab saved is kept');
    assert.match(await message(game), /Reload this page/);
    assert.equal(await game.page.evaluate(() => yatzyTabLock.state()), 'lost');
  } finally {
    await context.close();
  }
});
