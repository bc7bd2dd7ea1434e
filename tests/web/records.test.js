// The browser game's records screen and settings: records kept in the page's localStorage show
// on the records screen with their chart drawn (checked on pixels), and the settings switched in
// the menu survive a reload.
'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');

const { useSiteAndBrowser } = require('./support/fixture.js');
const { GamePage } = require('./support/game_page.js');

const env = useSiteAndBrowser();

// One match as a records slot holds it: the player's total, the opponent's in bits 12-23.
const slot = (my, op) => my | (op << 12);

function pixelAt(image, x, y) {
  const i = (Math.round(y) * image.width + Math.round(x)) * 4;
  return { r: image.rgba[i], g: image.rgba[i + 1], b: image.rgba[i + 2] };
}

// The pixel at a share of the height of a bar's whole rectangle, up from its foot.
function atHeight(image, rect, share) {
  return pixelAt(image, rect.x + rect.width / 2, rect.y + rect.height * (1 - share));
}

const isGold = (c) => c.r > 180 && c.g > 100 && c.g < 190 && c.b < 90;

test('records and settings in the browser, across a reload', async () => {
  const context = await env.browser.newContext({ viewport: { width: 540, height: 960 } });
  const game = await GamePage.open(context, env.site.url);
  try {
    // Two matches kept: a win 240-200 and a loss 120-260.
    await game.page.evaluate((values) => {
      for (const [key, value] of Object.entries(values)) {
        localStorage.setItem(`yatzy:${key}`, String(value));
      }
    }, {
      records_played: 2, records_won: 1, records_finished: 2, records_total_sum: 360,
      records_best: 240, records_run: 0, records_best_run: 1, records_next: 2, records_kept: 2,
      record_match_0: slot(240, 200), record_match_1: slot(120, 260),
      record_band_1: 1, record_band_3: 1,
    });
    await game.reload();
    await game.click('Stats.open');
    await game.until(() => window.yatzy_get('Stats.stats_panel').active_in_hierarchy, null,
                     'the records screen');
    assert.equal((await game.get('Stats.played_text')).text, '2');
    assert.equal((await game.get('Stats.won_text')).text, '1');
    assert.equal((await game.get('Stats.best_text')).text, '240');
    assert.equal((await game.get('Stats.mean_text')).text, '180');
    const shot = await game.screenshot('records');
    const win = await game.rect('Stats.my_bars[48]'); // 240 of 300
    assert.ok(isGold(atHeight(shot, win, 0.7)), 'the won match\'s bar');
    assert.ok(!isGold(atHeight(shot, win, 0.88)), 'paper above it');
    const loss = await game.rect('Stats.my_bars[49]'); // 120 of 300
    assert.ok(isGold(atHeight(shot, loss, 0.3)), 'the lost match\'s bar');
    assert.ok(!isGold(atHeight(shot, loss, 0.5)), 'paper above it');
    await game.click('Stats.close');

    // Fast opponent and larger text, then a reload: both are kept and shown so.
    await game.click('Settings.open');
    await game.click('Settings.switch_pace');
    await game.click('Settings.switch_large_text');
    await game.until(() => window.yatzy_get('Settings.large_text_text').text === 'ON', null,
                     'the larger-text switch');
    await game.reload();
    assert.equal(await game.page.evaluate(() => localStorage.getItem('yatzy:opponent_pace')), '1');
    await game.click('Settings.open');
    await game.until(() => window.yatzy_get('Settings.pace_text').text === 'FAST', null,
                     'the pace after a reload');
    assert.equal((await game.get('Settings.large_text_text')).text, 'ON');
    await game.screenshot('settings');
    assert.deepEqual(game.errors, []);
  } catch (error) {
    await game.screenshot('records-failure');
    throw error;
  } finally {
    await context.close();
  }
});
