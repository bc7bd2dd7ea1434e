// The browser game at the shapes players bring: a phone's viewport (390x844 CSS pixels at twice
// the pixel ratio, touch) where the table fills the width, and a desktop's (1600x900) where the
// menu and the match stand in two columns. Each keeps its screenshots in the shots folder.
'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');

const { useSiteAndBrowser } = require('./support/fixture.js');
const { GamePage } = require('./support/game_page.js');

const env = useSiteAndBrowser();

async function withGame(options, shot, body) {
  const context = await env.browser.newContext(options);
  const game = await GamePage.open(context, env.site.url);
  try {
    await body(game);
  } catch (error) {
    await game.screenshot(`${shot}-failure`).catch(() => {});
    throw error;
  } finally {
    await context.close();
  }
}

function inside(r, viewport, what) {
  assert.ok(r.x >= 0 && r.y >= 0 && r.x + r.width <= viewport.width &&
            r.y + r.height <= viewport.height, `${what} inside the viewport: ${JSON.stringify(r)}`);
}

// From the menu to the first roll of a classic match, by `press` (a click or a tap).
async function firstRoll(game, press) {
  await press('Menu.open_choosing');
  await press('Menu.play');
  await game.scene_is('game');
  await press('GameManager.roll_button');
  await game.until(() => window.yatzy_get('GameManager.preview_texts[12]').text !== '', null,
                   'the previews after the roll');
}

test('a phone viewport: the menu and the table fill its width', async () => {
  const viewport = { width: 390, height: 844 };
  await withGame({ viewport, deviceScaleFactor: 2, isMobile: true, hasTouch: true }, 'phone',
                 async (game) => {
    // The bottom bar's six buttons reach across the width, its first and last near the edges.
    const sound = await game.reachable('Menu.sound_on_off');
    const exit = await game.reachable('Menu.open_exit');
    inside(sound, viewport, 'the sound button');
    inside(exit, viewport, 'the exit button');
    assert.ok(sound.x < 40 && exit.x + exit.width > viewport.width - 40,
              `the bar spans the width: ${sound.x} to ${exit.x + exit.width}`);
    await game.screenshot('phone-menu');

    await firstRoll(game, (name) => game.tap(name));
    for (const name of ['GameManager.roll_button', 'GameManager.play_button',
                        'GameManager.writers[0]', 'GameManager.writers[12]']) {
      inside(await game.rect(name), viewport, name);
    }
    const cell = await game.rect('GameManager.writers[12]');
    assert.ok(cell.width > viewport.width / 4, `a cell of a readable width: ${cell.width}`);
    await game.screenshot('phone-game');
  });
});

test('a desktop viewport: the menu and the match stand in two columns', async () => {
  const viewport = { width: 1600, height: 900 };
  await withGame({ viewport }, 'desktop', async (game) => {
    const middle = viewport.width / 2;
    const level = await game.rect('Menu.level_text');
    const stake = await game.rect('Menu.bet_text');
    const coins = await game.rect('Menu.coins_text');
    const classic = await game.reachable('Menu.open_choosing');
    assert.ok(level.x + level.width < middle && stake.x + stake.width < middle,
              'the level and the stake on the left');
    assert.ok(coins.x > middle && classic.x > middle, 'the coins and the match types on the right');
    inside(await game.reachable('Menu.open_exit'), viewport, 'the exit button');
    await game.screenshot('desktop-menu');

    await firstRoll(game, (name) => game.click(name));
    const sheet = await game.rect('GameManager.writers[12]');
    const roll = await game.rect('GameManager.roll_button');
    assert.ok(sheet.x + sheet.width < middle, 'the sheet on the left');
    assert.ok(roll.x > middle, 'the controls on the right');
    inside(roll, viewport, 'the roll button');
    await game.screenshot('desktop-game');
  });
});
