// The browser game in headless Chromium: a single-player match started from the menu, a roll, a
// held die and a written category, checked on the screenshot's pixels; then a reload finds the
// coins where they were, in the page's localStorage.
'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');

const { useSiteAndBrowser } = require('./support/fixture.js');
const { GamePage } = require('./support/game_page.js');
const { boxOf, findBlobs, luminance } = require('./support/pixels.js');

const env = useSiteAndBrowser();

// Glyph-sized spots in a box that differ strongly from the box's own ground (its left edge).
function inkSpots(image, box) {
  const ground = luminance(image, box.x0 + 2, (box.y0 + box.y1) / 2);
  return findBlobs(image, box, 6, (l) => Math.abs(l - ground) > 70).length;
}

test('a match from the menu: roll, hold, write, and the coins survive a reload', async () => {
  const context = await env.browser.newContext({ viewport: { width: 540, height: 960 } });
  const game = await GamePage.open(context, env.site.url);
  try {
    assert.equal(await game.scene(), 'menu');
    const coins = (await game.state('Menu')).coins;
    assert.equal((await game.get('Menu.coins_text')).text, String(coins));

    // The classic match's pop-up, then play: the stake is taken and the table comes.
    const stake = (await game.state('Menu')).bet;
    await game.click('Menu.open_choosing');
    await game.click('Menu.play');
    await game.scene_is('game');
    // (A first match reads the unwritten balance with its own default, which may differ from
    // the menu's; either way the stake is gone and the balance is stored.)
    const left = Number(await game.page.evaluate(() => localStorage.getItem('yatzy:coins')));
    assert.ok(left <= coins - stake, `${left} coins left of ${coins} after a stake of ${stake}`);

    // A roll; the previews fill once the dice have settled.
    await game.click('GameManager.roll_button');
    await game.until(() => window.yatzy_get('GameManager.preview_texts[12]').text !== '', null,
                     'the previews after the roll');
    // (dice_values has a sixth, unused place.)
    const dice = (await game.state('GameManager')).dice_values.slice(0, 5);
    assert.ok(dice.every((v) => v >= 1 && v <= 6), `dice ${dice}`);

    // Holding the first die lights its lock.
    await game.click('GameManager.dice_list[0]');
    await game.until(() => {
      const light = window.yatzy_get('GameManager.dice_list[0].lock_light');
      return light.active_in_hierarchy && light.color[3] > 0.5;
    }, null, 'the held die\'s light');

    // The screenshot shows every die with as many pips as it was thrown, and the sheet's
    // captions.
    const rolled = await game.screenshot('match-rolled');
    for (let i = 0; i < 5; i++) {
      const r = await game.rect(`GameManager.dice_list[${i}]`);
      const pips = findBlobs(rolled, boxOf(r, 1, 0.14), 5, (l) => l < 90);
      assert.equal(pips.length, dice[i], `pips of die ${i}`);
      const face = luminance(rolled, r.x + r.width / 2, r.y + r.height * 0.14 + 2);
      assert.ok(face > 170, `die ${i} shows a light face (${face})`);
    }
    for (let c = 0; c < 13; c++) {
      const r = await game.rect(`GameManager.writers[${c}]`);
      assert.ok(inkSpots(rolled, boxOf(r)) >= 2, `caption of category ${c}`);
    }

    // Chance, then play: the dice fly to the sheet and the sum is written in the player's cell.
    await game.click('GameManager.writers[12]');
    await game.click('GameManager.play_button');
    const sum = dice.reduce((a, b) => a + b, 0);
    await game.until((s) => window.yatzy_get('GameManager.main_my_texts[12]').text === String(s),
                     sum, 'the written chance');
    await game.until(() => [0, 1, 2, 3, 4].every(
      (i) => window.yatzy_get(`GameManager.dice_list[${i}]`).scale[0] < 0.01),
    null, 'the dice to vanish into the sheet');
    const written = await game.screenshot('match-written');
    const cell = await game.rect('GameManager.main_my_texts[12]');
    assert.ok(inkSpots(written, boxOf(cell, 1, 0.05)) >= String(sum).length,
              'the written score shows in its cell');

    // The stake stays taken after a reload: the menu finds the coins where they were.
    await game.reload();
    assert.equal(await game.scene(), 'menu');
    assert.equal((await game.state('Menu')).coins, left);
    assert.equal((await game.get('Menu.coins_text')).text, String(left));
    assert.deepEqual(game.errors, []);
  } catch (error) {
    await game.screenshot('match-failure');
    throw error;
  } finally {
    await context.close();
  }
});
